/*
 * Decides whether a preset suits a device, by type, screen height and aspect ratio, and whether
 * two presets cover the same screens. FitsDeviceData needs all three tests to pass, and the
 * allScreenSizes and allAspectRatios flags each switch one of them off.
 */
#include "ui/settings/DeviceUISettings.h"

#include "core/game/LogText.h"
#include "core/shared/RatioClasses.h"
#include "platform/content/ComponentRegistry.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(DeviceUISettings);

std::string Margins::ToString() const
{
    return "Margins top " + FloatText(top) + " right " + FloatText(right) + " bottom " + FloatText(bottom) + " left " +
           FloatText(left);
}

void Margins::Describe(FieldTable<Margins>& t)
{
    t.Field("top", &Margins::top, ContentRanges::kInterfaceSize);
    t.Field("left", &Margins::left, ContentRanges::kInterfaceSize);
    t.Field("right", &Margins::right, ContentRanges::kInterfaceSize);
    t.Field("bottom", &Margins::bottom, ContentRanges::kInterfaceSize);
}

bool DeviceUISettings::FitsDeviceData(const DeviceManager::DeviceData* deviceData) const
{
    if (!deviceData) return false;
    // A type of 0 on either side skips this test; otherwise the two must match.
    if (deviceData->type != 0 && type != 0 && deviceData->type != type) return false;
    if (!ScreenSizeWithinLimits(deviceData->screenHeight_cm)) return false;
    return IsAspectRatioValid(deviceData->screenRatio);
}

bool DeviceUISettings::IsAspectRatioValid(float aspectRatio) const
{
    if (allAspectRatios) return true;
    const int aspectClass = FindClosestAspectRatio(aspectRatio);
    // An empty list fits no ratio.
    return std::any_of(aspectRatios.begin(), aspectRatios.end(),
                       [aspectClass](int entry) { return AspectRatioValueToEnum(entry) == aspectClass; });
}

bool DeviceUISettings::ScreenSizeWithinLimits(float screenHeightcm) const
{
    if (allScreenSizes) return true;
    // The upper limit is excluded, so presets for 10 to 20 and 20 to 30 do not both claim a height
    // of 20.
    return screenHeightcm >= screenHeightCm.x && screenHeightcm < screenHeightCm.y;
}

int DeviceUISettings::AspectRatioValueToEnum(int aspectRatio)
{
    // Values 0 to 2 stay as they are; others, negative ones included, become 3.
    return aspectRatio >= 0 && aspectRatio <= 2 ? aspectRatio : 3;
}

bool DeviceUISettings::Equals(DeviceUISettings* other)
{
    // No preset equals none, so a first preset counts as a change.
    if (!other) return false;
    if (allScreenSizes) {
        if (!other->allScreenSizes) return false;
    } else if (!(screenHeightCm == other->screenHeightCm)) {
        return false;
    }
    if (allAspectRatios || other->allAspectRatios) return true;
    if (aspectRatios.size() != other->aspectRatios.size()) return false;
    // Sorting makes the order of entries irrelevant, but it reorders the lists of both presets in
    // place. Duplicates still count: 1, 1, 2 differs from 1, 2.
    std::sort(aspectRatios.begin(), aspectRatios.end());
    std::sort(other->aspectRatios.begin(), other->aspectRatios.end());
    return aspectRatios == other->aspectRatios;
}
