#include "ui/menus/MessageOverlay.h"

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

std::string MessageTypeName(MessageOverlay::MessageType type) { return EnumToString(type); }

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
