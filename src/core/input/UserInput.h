#pragma once

// The level's one record of the player's latest tap for the heroine: the tap point in world units
// (the undefined point (10000, 10000) while no tap is pending) and whether it was a double tap.
// Owned by the user input manager, created for the heroine on first use, lives with the level.

#include "platform/base/Handle.h"
#include "platform/math/Vector.h"

#include <string>

class Component;
class TouchTapDetector;

class UserInput {
public:
    bool doubleTapDiscovered = false;
    Vector2 touchPoint;
    Handle<TouchTapDetector> touchTapdetector;
    Handle<Component> mcScript;

    // Keeps the heroine's component and finds the detector on the level manager's object (the one
    // tagged "MainGameObject"); starts with no pending tap.
    explicit UserInput(Component* pScript);

    // No pending tap. The heroine's respawn calls it.
    void Reset();
    Vector2 TouchPoint() const { return touchPoint; }
    // The detector's isTouchingScreen; false without a detector.
    bool IsTouchingScreen() const;
    // Copies the detector's double-tap flag and stores the pointer's world point as the tap point.
    void UpdateGameTouchPoint();
    // The pointer (InputHandler) as a world point of the main camera at depth 0.
    static Vector2 MousePosInWorldCoordinates();
    // " TouchPoint (x, y)".
    std::string ToString() const;
};

// "(x, y)" with two decimals, for log lines.
std::string PointText(Vector2 point);
