#pragma once

// The one place where the game reads the pointer position, the mouse buttons and the Escape key.
// When the chosen build settings carry an AutoInputGenerator, the pointer position and the left
// button come from it instead of the device. Static members only; the generator is set when the game
// manager applies its build settings and stays with the engine for the run.

#include "platform/base/Handle.h"
#include "platform/math/Vector.h"

class AutoInputGenerator;
class BuildSettings;

class InputHandler {
public:
    // The current engine's generator; null without one.
    static AutoInputGenerator* AutoInput();
    // The generator becomes the one on the settings object (none when it carries none) and its
    // automatic play starts; nothing happens without a settings object.
    static void AddBuildSettings(BuildSettings* buildSettings);
    static Vector2 MousePosInScreenCoordinates();
    // That screen position as a world point of the main camera (depth 0 for a generated position,
    // the pointer's own depth otherwise); the screen position itself without a main camera.
    static Vector2 MousePosInWorldCoordinates();
    static bool LeftMouseButtonDown();
    static bool RightMouseButtonDown();
    // Read from the device, generator or not.
    static bool EscapeKeyPressed();
};
