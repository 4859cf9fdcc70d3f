#pragma once

// The script of the warning overlay scene (menu kind WarningOverlay): shows one warning of a kind
// and closes again. This is the part the menu manager relies on: the loading flag that lets
// only one overlay load at a time, the kind to show and the device-data hook. The texts,
// layout presets and fades come with the overlay's own screen. Lives with its scene; the flag is
// kept by the engine, for the whole run.

#include "core/device/DeviceManager.h"
#include "core/game/IGameMenus.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string>

class MessageOverlay : public Behaviour {
public:
    using MessageType = WarningMessageType;

    MessageType alertType = MessageType::DefaultError;

    // Whether an overlay scene is loading, for the current engine (false without one).
    static bool LoadingInProgress();
    static void StartLoadingOverlay();
    static void FinishLoadingOverlay();

    // Logs "MessageOverlaySetTextFromType <kind>" and keeps the kind.
    void SetTextFromType(MessageType type);
    // New device data; the layout comes with the overlay's presets.
    void DeviceDatasHasChanged(const DeviceManager::DeviceData* newDeviceData);

    int deviceDataUpdates = 0;

    static void Describe(FieldTable<MessageOverlay>& t);
};

// "MemoryFull", "AchievementsNotAvailable", ...
std::string MessageTypeName(MessageOverlay::MessageType type);
