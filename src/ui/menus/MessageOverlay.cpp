#include "ui/menus/MessageOverlay.h"

#include "core/shared/EngineServices.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"

HUSH_REGISTER_COMPONENT(MessageOverlay);
HUSH_REGISTER_ENUM(MessageOverlay::MessageType,
                   {{"MemoryFull", MessageOverlay::MessageType::MemoryFull},
                    {"AchievementsNotAvailable", MessageOverlay::MessageType::AchievementsNotAvailable},
                    {"AchievementsNotSignedIn", MessageOverlay::MessageType::AchievementsNotSignedIn},
                    {"AchievementsOfflineError", MessageOverlay::MessageType::AchievementsOfflineError},
                    {"SteamOverlayDisabled", MessageOverlay::MessageType::SteamOverlayDisabled},
                    {"DefaultError", MessageOverlay::MessageType::DefaultError}});

namespace {

// The engine's overlay loading flag.
struct OverlayLoadingState {
    bool loadingInProgress = false;
};

void SetLoading(bool loading)
{
    if (OverlayLoadingState* state = EngineService<OverlayLoadingState>()) state->loadingInProgress = loading;
}

} // namespace

std::string MessageTypeName(MessageOverlay::MessageType type) { return EnumToString(type); }

bool MessageOverlay::LoadingInProgress()
{
    const OverlayLoadingState* state = ExistingEngineService<OverlayLoadingState>();
    return state && state->loadingInProgress;
}

void MessageOverlay::StartLoadingOverlay() { SetLoading(true); }

void MessageOverlay::FinishLoadingOverlay() { SetLoading(false); }

void MessageOverlay::SetTextFromType(MessageType type)
{
    Console::Log("Menu", "MessageOverlaySetTextFromType " + MessageTypeName(type));
    alertType = type;
}

void MessageOverlay::DeviceDatasHasChanged(const DeviceManager::DeviceData* /*newDeviceData*/) { ++deviceDataUpdates; }

void MessageOverlay::Describe(FieldTable<MessageOverlay>& t)
{
    t.Field("alertType", &MessageOverlay::alertType);
    t.Method("SetTextFromType", &MessageOverlay::SetTextFromType);
}
