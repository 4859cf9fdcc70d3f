/*
 * Keeps the heroine's latest tap: UpdateGameTouchPoint takes the double-tap flag from the detector
 * found at construction and the point from the pointer, and Reset puts the undefined point back.
 */
#include "core/input/UserInput.h"

#include "core/input/InputHandler.h"
#include "core/input/TouchTapDetector.h"
#include "core/shared/Shared.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/GameObject.h"

#include <cstdio>

std::string PointText(Vector2 point)
{
    char buffer[64];
    // snprintf cuts text that does not fit the buffer, so huge coordinates are shortened.
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", point.x, point.y);
    return buffer;
}

UserInput::UserInput(Component* pScript) : mcScript(pScript)
{
    if (Engine* engine = Engine::Current())
        touchTapdetector = engine->FindFirst<TouchTapDetector>(ObjectQuery{.tag = "MainGameObject"});
    Reset();
}

// Only the point marks a pending tap; doubleTapDiscovered keeps its last value.
void UserInput::Reset() { touchPoint = Shared::Vector2UnDefined(); }

bool UserInput::IsTouchingScreen() const
{
    const TouchTapDetector* detector = touchTapdetector.Get();
    return detector && detector->isTouchingScreen;
}

void UserInput::UpdateGameTouchPoint()
{
    // Without a detector the old flag stays, but the point is still replaced.
    if (const TouchTapDetector* detector = touchTapdetector.Get()) doubleTapDiscovered = detector->doubleTapDiscovered;
    touchPoint = MousePosInWorldCoordinates();
}

Vector2 UserInput::MousePosInWorldCoordinates()
{
    const Vector2 screen = InputHandler::MousePosInScreenCoordinates();
    const Vector3 p(screen.x, screen.y, 0.0f);
    const Camera* camera = Camera::main();
    const Vector3 world = camera ? camera->ScreenToWorldPoint(p) : p;
    return Vector2(world.x, world.y);
}

std::string UserInput::ToString() const { return " TouchPoint " + PointText(touchPoint); }
