#pragma once

// The script of the warning overlay scene (menu kind WarningOverlay): a headline, a description and
// one button that closes the overlay. It picks the texts for the kind of warning, lays itself out
// from a device preset and fades in and out. Only one overlay loads at a time: the loading flag
// is kept by the engine for the whole run. Lives with its scene.

#include "core/device/DeviceManager.h"
#include "core/game/IGameMenus.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "ui/settings/MenuUISettings.h"

#include <string>

class Button;
class Text;
class TextManager;

class MessageOverlay : public Behaviour, public IUISettings<SettingsMessageOverlay> {
public:
    using MessageType = WarningMessageType;

    // Authored.
    Handle<Text> headline;
    Handle<Text> description;
    Handle<Button> cancelButton;
    Handle<GameObject> uiSettingsParent;

    bool isFading = false;
    MessageType alertType = MessageType::DefaultError;
    Handle<SettingsMessageOverlay> currentMessageSettings;

    // Whether an overlay scene is loading, for the current engine (false without one).
    static bool LoadingInProgress();
    static void StartLoadingOverlay();
    static void FinishLoadingOverlay();

    // Logs "start <kind>", fades every fade tool below from its minimum to its maximum over the
    // menu fade time, and fills the texts.
    void Start() override;
    // Logs "MessageOverlaySetTextFromType <kind>", keeps the kind and fills both texts.
    void SetTextFromType(MessageType type);
    // Bound to the cancel button: fades out, then the menu manager removes the overlay's scene.
    // Ignored while that close runs.
    void RemoveAlert();
    // The first fitting preset under uiSettingsParent, applied when it differs from the current.
    void DeviceDatasHasChanged(const DeviceManager::DeviceData* newDeviceData);
    // Stacks the headline, the description and the button from the top.
    void UpdateDeviceUISettings(SettingsMessageOverlay* settings) override;
    // Fills the texts for alertType and lays out with the current preset again.
    void TestAlertType();

    // The headline and description tags of a kind on this build.
    static std::pair<std::string, std::string> TagsForType(MessageType type);

    static void Describe(FieldTable<MessageOverlay>& t);

private:
    ::TextManager* Texts();
    float FadeTime();

    Handle<::TextManager> texts_;
};

// "MemoryFull", "AchievementsNotAvailable", ...
std::string MessageTypeName(MessageOverlay::MessageType type);
