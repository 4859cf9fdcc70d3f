/*
 * Reports the screen as it is now, next to what the resolution manager keeps and what the settings
 * rows offer. The provider reads the screen and the manager itself and takes the rows from
 * Settings, which searches the engine for the display menu. Absent parts become null, an empty
 * string, an empty list or -1, so the top-level keys stay the same.
 */
#include "flow/dumps/ScreenStateDump.h"

#include "core/device/ResolutionManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/StateDump.h"
#include "platform/scene/GameObject.h"
#include "ui/menus/DisplayMenuScript.h"
#include "ui/menus/TextSelector.h"

namespace {

nlohmann::ordered_json Size(const Resolution& r) { return nlohmann::ordered_json::array({r.width, r.height}); }

nlohmann::ordered_json Settings()
{
    Engine* engine = Engine::Current();
    DisplayMenuScript* menu = engine ? engine->FindFirst<DisplayMenuScript>() : nullptr;
    if (!menu) return nlohmann::ordered_json();
    nlohmann::ordered_json out;
    TextSelector* mode = menu->displayModeSelector.Get();
    // The index is checked against the list before use: with two options, 0 and 1 give a text, -1
    // and 2 an empty string.
    out["mode"] = mode && mode->index >= 0 && mode->index < static_cast<int>(mode->options.size())
                      ? mode->options[static_cast<size_t>(mode->index)]
                      : "";
    TextSelector* full = menu->fullscreenSelector.Get();
    out["resolutions"] = full ? full->options : std::vector<std::string>();
    out["resolution"] = full ? full->index : -1;
    TextSelector* window = menu->windowedSelector.Get();
    out["windowSizes"] = window ? window->options : std::vector<std::string>();
    out["windowSize"] = window ? window->index : -1;
    // Anything but an active window row counts as the full-screen row, even when the window
    // selector is missing.
    out["shown"] = window && window->gameObject()->activeInHierarchy() ? "windowSize" : "resolution";
    return out;
}

} // namespace

void RegisterScreenStateDump()
{
    StateDump::SetProvider("screen", [] {
        nlohmann::ordered_json out;
        out["size"] = nlohmann::ordered_json::array({Screen::width(), Screen::height()});
        out["fullScreen"] = Screen::fullScreen();
        ResolutionManager* manager = ResolutionManager::Instance();
        // The cast gives null for no manager and for one of another kind.
        auto* desktop = dynamic_cast<ResolutionManagerForPC*>(manager);
        out["resolutionState"] = desktop ? ResolutionStateName(desktop->resolutionState) : "";
        out["windowed"] = manager ? Size(manager->KeptWindowedResolution()) : nlohmann::ordered_json();
        out["fullScreenResolution"] = manager ? Size(manager->FullScreenResolution()) : nlohmann::ordered_json();
        out["settings"] = Settings();
        return out;
    });
}
