#pragma once

// The screen and the device the game runs on. A device profile (desktop, phone, tablet) gives
// the DPI, the safe area insets, the device kind, the platform family, the display's own mode and
// the modes it offers, so the phone branches of the game run and are tested on a desktop. A window
// run replaces the display's mode and modes by those SDL reports; a headless run keeps the
// profile's stand-ins, so it lists the same resolutions on every machine. The size in pixels
// follows the window (or the headless surface). One screen state per engine; the game reads the
// current engine's through Screen:: (platform/engine/Screen.h).

#include "platform/math/Rect.h"

#include <functional>
#include <string>
#include <vector>

enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };
enum class PlatformFamily { Linux, Windows, MacOS, Android, IPhone };

const char* DeviceTypeName(DeviceType type);
// "Linux", "Windows", "MacOS", "Android", "IPhone".
const char* PlatformFamilyName(PlatformFamily family);

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    bool operator==(const Resolution&) const = default;
};

struct DeviceProfile {
    std::string name = "desktop";
    std::string model = "PC";
    DeviceType type = DeviceType::Desktop;
    PlatformFamily family = PlatformFamily::Linux;
    bool touch = false;
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    // Insets of the safe area from the screen edges, pixels.
    float insetLeft = 0, insetRight = 0, insetTop = 0, insetBottom = 0;
    // The display's own mode (its desktop) and the modes it offers, smallest first. The desktop
    // stand-in is a 16:10 laptop display, on which a 16:9 game's largest window is 1280 x 720.
    Resolution display{1440, 900, 60};
    std::vector<Resolution> resolutions{{1024, 640, 60}, {1280, 800, 60}, {1440, 900, 60}};
    bool fullScreen = false;

    // "desktop", "phone" or "tablet"; false for another name.
    static bool Named(const std::string& name, DeviceProfile& out);
    // Takes the display's mode and modes as a back end reports them: sorted smallest first (by
    // width, height, then refresh rate), each repeated mode once. Nothing changes when modes is
    // empty or the desktop mode has no size.
    void UseDisplayModes(std::vector<Resolution> modes, Resolution desktop);
};

class ScreenState {
public:
    void SetProfile(const DeviceProfile& profile);
    const DeviceProfile& profile() const { return profile_; }

    int width() const { return width_; }
    int height() const { return height_; }
    // The back end reports the real size after a resize.
    void SetSize(int width, int height);
    // The safe area, bottom-left origin, clamped to the screen.
    Rect safeArea() const;
    bool fullScreen() const { return fullScreen_; }
    // The display's current mode: the screen's size in full screen, the display's own mode (the
    // desktop's) in a window.
    Resolution currentResolution() const
    {
        return fullScreen_ ? Resolution{width_, height_, profile_.display.refreshRate} : profile_.display;
    }
    // The display's own mode, whatever the game's mode.
    Resolution displayResolution() const { return profile_.display; }
    // Asks for a new size and mode; the window follows (the back end is told through onModeChange).
    void SetResolution(int width, int height, bool fullScreen);
    void SetFullScreen(bool fullScreen) { SetResolution(width_, height_, fullScreen); }

    std::function<void(int width, int height, bool fullScreen)> onModeChange;

private:
    DeviceProfile profile_;
    int width_ = 1280;
    int height_ = 720;
    bool fullScreen_ = false;
};
