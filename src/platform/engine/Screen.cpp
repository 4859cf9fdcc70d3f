/*
 * Reads and changes the current engine's screen, so an engine must exist. Sizes and modes come
 * from the screen state itself, while the dpi, resolution list and device details come from its
 * device profile.
 */
#include "platform/engine/Screen.h"

#include "platform/engine/Engine.h"

namespace Screen {
namespace {
ScreenState& S() { return Engine::Current()->screen(); }
} // namespace
int width() { return S().width(); }
int height() { return S().height(); }
float dpi() { return S().profile().dpi; }
Rect safeArea() { return S().safeArea(); }
bool fullScreen() { return S().fullScreen(); }
void SetFullScreen(bool fullScreen) { S().SetFullScreen(fullScreen); }
Resolution currentResolution() { return S().currentResolution(); }
Resolution displayResolution() { return S().displayResolution(); }
// Returned by reference, so copy the list if it has to outlast the engine.
const std::vector<Resolution>& resolutions() { return S().profile().resolutions; }
void SetResolution(int width, int height, bool fullScreen) { S().SetResolution(width, height, fullScreen); }
DeviceType deviceType() { return S().profile().type; }
std::string deviceModel() { return S().profile().model; }
PlatformFamily platform() { return S().profile().family; }
} // namespace Screen
