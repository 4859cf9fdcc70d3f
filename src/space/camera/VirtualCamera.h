#pragma once

// The virtual camera is the engine's (platform/camera/VirtualCamera.h); the level code names it here.
#include "platform/camera/VirtualCamera.h"
