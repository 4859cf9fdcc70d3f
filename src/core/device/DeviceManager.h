#pragma once

// Measures the device the game runs on (screen height in cm, aspect ratio, device kind, safe area)
// into a DeviceData record, re-measures when the safe area changes, and hands changed data through
// the game manager to the in-level interface and the menus. A component on the persistent
// "GameManager" object; the first measurement is asked for by the resolution manager once the
// screen has settled. Each screen part picks its layout preset with FindSettingsForDevice.

#include "platform/base/Handle.h"
#include "platform/math/Rect.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <optional>
#include <string>
#include <vector>

class GameManager;

class DeviceManager : public Behaviour {
public:
    struct DeviceData {
        float screenInches = 0.0f;    // information only; not compared
        float screenHeight_cm = 0.0f; // screen height in pixels / DPI * 2.54
        float screenRatio = 0.0f;     // long side / short side
        int type = 0;                 // 0 unknown, 1 handheld, 2 console, 3 desktop
        Rect safeArea;                // pixels, bottom-left origin

        // Zeros, the current device kind and an empty safe area.
        static DeviceData Unmeasured();
        // Equal when height, ratio, kind and the safe area are exactly equal (inches ignored).
        bool operator==(const DeviceData& o) const;
        // "DeviceData type <kind> screenRatio <r> screen height cm <h> Inches <i>".
        std::string ToString() const;
    };
    enum class DeviceState { WaitingForResolution = 0, WaitingForSimulator = 1, IsReady = 2 };

    std::optional<DeviceData> CurrentData; // none until the first measurement
    DeviceState deviceState = DeviceState::WaitingForResolution;

    // Measures; when the data changed, tells the game manager; then IsReady.
    void UpdateDeviceData();
    // Measures into CurrentData. False (nothing measured) without a resolution manager or before its
    // ratio is known, or while the screen has no size; otherwise true when the data differ from the
    // previous ones or there were none. A DPI of 0 or less counts as 96 (with a "Screen" warning).
    bool CalculateScreenData();
    // Re-measures when the platform's safe area differs from the measured one.
    void Update() override;

    // Development hook for a device simulator: waits 0.5 s (WaitingForSimulator meanwhile), then
    // measures again and sets the audio configuration up again. Nothing in play calls it.
    void SimulatorDeviceHasChanged();
    // Writes the platform, device, DPI, physical sizes, ratio, resolution and safe area to the
    // platform log. Nothing in play calls it.
    void PrintInfo() const;

    // The first enabled component of kind T on settingsParent and its active descendants (depth
    // first, hierarchy order) whose FitsDeviceData(deviceData) is true; null when none fits (logs
    // "Did not find any settings"). The authored order is therefore a priority order.
    template <class T>
    static T* FindSettingsForDevice(const DeviceData* deviceData, GameObject* settingsParent);
    // The same lookup without the log line, for the screen parts that keep quiet about a miss.
    template <class T>
    static T* FirstFittingSettings(const DeviceData* deviceData, GameObject* settingsParent);

private:
    static void LogNoSettingsFound();
    // The platform's DPI, 96 when it reports none.
    static float PlatformDpi();
    Routine WaitForSimulator();
    ::GameManager* Manager();

    Handle<::GameManager> _gm;
};

// "Unknown", "Handheld", "Console", "Desktop" (other values as their number).
std::string DeviceKindName(int type);

template <class T>
T* DeviceManager::FirstFittingSettings(const DeviceData* deviceData, GameObject* settingsParent)
{
    if (!settingsParent) return nullptr;
    // Inactive objects are skipped by the walk; a switched-off preset component is skipped here.
    for (T* settings : settingsParent->GetComponentsInChildren<T>(false))
        if (settings->enabled() && settings->FitsDeviceData(deviceData)) return settings;
    return nullptr;
}

template <class T>
T* DeviceManager::FindSettingsForDevice(const DeviceData* deviceData, GameObject* settingsParent)
{
    T* settings = FirstFittingSettings<T>(deviceData, settingsParent);
    if (!settings) LogNoSettingsFound();
    return settings;
}
