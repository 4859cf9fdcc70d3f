/*
 * Holds the built-in device profiles and the screen state that follows from the chosen one.
 * SetProfile copies size and mode from a profile; after that the size changes in two directions:
 * SetSize records what the back end reports, and SetResolution records a request and passes it on
 * through onModeChange. The safe area is computed from the current size on demand, so it follows
 * both.
 */
#include "platform/device/ScreenState.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <tuple>

const char* PlatformFamilyName(PlatformFamily family)
{
    switch (family) {
    case PlatformFamily::Linux: return "Linux";
    case PlatformFamily::Windows: return "Windows";
    case PlatformFamily::MacOS: return "MacOS";
    case PlatformFamily::Android: return "Android";
    case PlatformFamily::IPhone: return "IPhone";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

const char* DeviceTypeName(DeviceType type)
{
    switch (type) {
    case DeviceType::Unknown: return "Unknown";
    case DeviceType::Handheld: return "Handheld";
    case DeviceType::Console: return "Console";
    case DeviceType::Desktop: return "Desktop";
    }
    return "Unknown";
}

namespace {

// A full-screen touch device of the given size and density.
DeviceProfile Handheld(const char* name, const char* model, int width, int height, float dpi, float insetLeft)
{
    // Starts from the desktop defaults, so the insets other than the left one stay 0.
    DeviceProfile p;
    p.name = name;
    p.model = model;
    p.type = DeviceType::Handheld;
    p.family = PlatformFamily::Android;
    p.touch = true;
    p.width = width;
    p.height = height;
    p.dpi = dpi;
    p.insetLeft = insetLeft;
    p.display = {width, height, 60};
    p.resolutions = {p.display};
    p.fullScreen = true;
    return p;
}

} // namespace

bool DeviceProfile::Named(const std::string& name, DeviceProfile& out)
{
    if (name == "desktop") {
        // Full assignment replaces whatever out held; an unknown name leaves it untouched.
        out = DeviceProfile();
    } else if (name == "phone") {
        out = Handheld("phone", "Phone", 2400, 1080, 400.0f, 90.0f);
    } else if (name == "tablet") {
        out = Handheld("tablet", "Tablet", 2048, 1536, 264.0f, 0.0f);
    } else {
        return false;
    }
    return true;
}

void DeviceProfile::UseDisplayModes(std::vector<Resolution> modes, Resolution desktop)
{
    // Modes without a size are dropped first, so a list of nothing else counts as empty and the
    // current modes stay.
    std::erase_if(modes, [](const Resolution& r) { return r.width <= 0 || r.height <= 0; });
    if (modes.empty() || desktop.width <= 0 || desktop.height <= 0) return;
    const auto key = [](const Resolution& r) { return std::tuple(r.width, r.height, r.refreshRate); };
    std::sort(modes.begin(), modes.end(), [&](const Resolution& a, const Resolution& b) { return key(a) < key(b); });
    // unique removes only neighbouring repeats, so the sort must come first; its key covers the
    // same three fields that equality compares.
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    resolutions = std::move(modes);
    display = desktop;
}

void ScreenState::SetProfile(const DeviceProfile& profile)
{
    profile_ = profile;
    width_ = profile.width;
    height_ = profile.height;
    fullScreen_ = profile.fullScreen;
}

void ScreenState::SetSize(int width, int height)
{
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

Rect ScreenState::safeArea() const
{
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const float left = Mathf::Clamp(profile_.insetLeft, 0.0f, w);
    const float bottom = Mathf::Clamp(profile_.insetBottom, 0.0f, h);
    // The right inset may take only what the left one leaves, so the width cannot go negative:
    // with a width of 100, left 70 and right 50, right becomes 30 and the width 0.
    const float right = Mathf::Clamp(profile_.insetRight, 0.0f, w - left);
    const float top = Mathf::Clamp(profile_.insetTop, 0.0f, h - bottom);
    return {left, bottom, w - left - right, h - bottom - top};
}

void ScreenState::SetResolution(int width, int height, bool fullScreen)
{
    if (width <= 0 || height <= 0) return;
    fullScreen_ = fullScreen;
    width_ = width;
    height_ = height;
    // Called after the fields are set, so the handler already sees the new size and mode.
    if (onModeChange) onModeChange(width, height, fullScreen);
}
