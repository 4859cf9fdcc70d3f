#pragma once

// The script of the warning overlay scene (menu kind WarningOverlay): shows one warning of a kind
// and closes again. This is the part the menu manager relies on: the static loading flag that
// lets only one overlay load at a time, the kind to show and the device-data hook. The texts,
// layout presets and fades come with the overlay's own screen. Lives with its scene; the flag is
// process-wide.

#include "core/device/DeviceManager.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string>

class MessageOverlay : public Behaviour {
public:
    enum class MessageType {
        MemoryFull = 4,
        AchievementsNotAvailable = 5,
        AchievementsNotSignedIn = 6,
        AchievementsOfflineError = 7,
        SteamOverlayDisabled = 8,
        DefaultError = 9,
    };

    MessageType alertType = MessageType::DefaultError;

    static bool LoadingInProgress() { return loadingInProgress; }
    static void StartLoadingOverlay() { loadingInProgress = true; }
    static void FinishLoadingOverlay() { loadingInProgress = false; }
    static void ResetForTests() { loadingInProgress = false; }

    // Logs "MessageOverlaySetTextFromType <kind>" and keeps the kind.
    void SetTextFromType(MessageType type);
    // New device data; the layout comes with the overlay's presets.
    void DeviceDatasHasChanged(const DeviceManager::DeviceData* newDeviceData);

    int deviceDataUpdates = 0;

    static void Describe(FieldTable<MessageOverlay>& t);

private:
    static inline bool loadingInProgress = false;
};

// "MemoryFull", "AchievementsNotAvailable", ...
std::string MessageTypeName(MessageOverlay::MessageType type);
