#pragma once

// Layout presets. Every screen part of the game lays itself out from a preset chosen for the device
// it runs on: the presets are components on authored objects below a screen part's settings parent,
// one object per device class, and the first active one in hierarchy order that fits the device
// data wins (DeviceManager::FindSettingsForDevice). DeviceUISettings is the base of every kind and
// holds the fitting rule; the kinds add the sizes their screens read. A screen part that lays itself
// out from a kind T implements IUISettings<T>. Presets live with their objects.

#include "core/device/DeviceManager.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

// Insets of a screen part from its parent's edges, in the part's local units; 24 each when made.
struct Margins {
    float top = 24.0f;
    float left = 24.0f;
    float right = 24.0f;
    float bottom = 24.0f;

    // Takes all four from m.
    void Copy(const Margins& m) { *this = m; }
    void SetToZero() { top = left = right = bottom = 0.0f; }
    // "Margins top <t> right <r> bottom <b> left <l>".
    std::string ToString() const;
    bool operator==(const Margins&) const = default;

    // Authored as a record {top, left, right, bottom}; an edge left out keeps its 24.
    static void Describe(FieldTable<Margins>& t);
};

class DeviceUISettings : public Behaviour {
public:
    std::string settingsName;
    int type = 3;                 // device type: 0 unknown (fits any), 1 handheld, 2 console, 3 desktop
    bool allScreenSizes = true;
    Vector2 screenHeightCm;       // x least, y greatest (excluded) screen height in cm
    bool allAspectRatios = false;
    std::vector<int> aspectRatios; // 0 = 4:3, 1 = 16:9, 2 = 19:9

    // No data: false. Then the device type (a 0 on either side matches any), the screen height and
    // the aspect ratio class, in this order.
    bool FitsDeviceData(const DeviceManager::DeviceData* deviceData) const;
    // True with allAspectRatios; otherwise when the nearest class of aspectRatio is in the list.
    bool IsAspectRatioValid(float aspectRatio) const;
    // True with allScreenSizes; otherwise screenHeightCm.x <= height < screenHeightCm.y.
    bool ScreenSizeWithinLimits(float screenHeightcm) const;
    // 0, 1 and 2 stay; any other value is 3, which no screen has.
    static int AspectRatioValueToEnum(int aspectRatio);

    // Same screen sizes and the same aspect classes (sorted in place; their order means nothing).
    // The device type is not compared. Null is different.
    virtual bool Equals(DeviceUISettings* other);

    template <class D>
    static void Describe(FieldTable<D>& t)
    {
        t.Field("settingsName", &DeviceUISettings::settingsName);
        t.Field("type", &DeviceUISettings::type);
        t.Field("allScreenSizes", &DeviceUISettings::allScreenSizes);
        t.Field("screenHeightCm", &DeviceUISettings::screenHeightCm);
        t.Field("allAspectRatios", &DeviceUISettings::allAspectRatios);
        t.Field("aspectRatios", &DeviceUISettings::aspectRatios);
    }
};

// A screen part that lays itself out from a preset of kind T.
template <class T>
class IUISettings {
public:
    virtual ~IUISettings() = default;
    virtual void UpdateDeviceUISettings(T* settings) = 0;
};
