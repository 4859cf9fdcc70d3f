#pragma once

// The game's view of the current engine's screen and device (see ScreenState for the rules).

#include "platform/device/ScreenState.h"

#include <string>
#include <vector>

namespace Screen {
int width();
int height();
float dpi();
Rect safeArea();
bool fullScreen();
void SetFullScreen(bool fullScreen);
Resolution currentResolution();
Resolution displayResolution();
const std::vector<Resolution>& resolutions();
void SetResolution(int width, int height, bool fullScreen);
DeviceType deviceType();
std::string deviceModel();
PlatformFamily platform();
} // namespace Screen
