#include "ui/settings/DeviceUISettings.h"

#include <algorithm>

// The comparison only, so presets can be made and laid out from; the rest of the preset code
// (fitting rule, text forms, content tables) lives with the preset work.
bool DeviceUISettings::Equals(DeviceUISettings* other)
{
    if (!other) return false;
    if (allScreenSizes) {
        if (!other->allScreenSizes) return false;
    } else if (screenHeightCm != other->screenHeightCm) {
        return false;
    }
    if (allAspectRatios || other->allAspectRatios) return true;
    if (aspectRatios.size() != other->aspectRatios.size()) return false;
    std::sort(aspectRatios.begin(), aspectRatios.end());
    std::sort(other->aspectRatios.begin(), other->aspectRatios.end());
    return aspectRatios == other->aspectRatios;
}
