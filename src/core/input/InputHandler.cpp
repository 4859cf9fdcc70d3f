/*
 * Answers pointer and button queries from one shared source chosen by AddBuildSettings: a
 * generator while autoInput holds one, otherwise the device. The right button and Escape come from
 * the device in both cases.
 */
#include "core/input/InputHandler.h"

#include "core/game/BuildSettings.h"
#include "core/input/AutoInputGenerator.h"
#include "platform/engine/Input.h"
#include "platform/graphics/Camera.h"

Handle<AutoInputGenerator> InputHandler::autoInput;

void InputHandler::AddBuildSettings(BuildSettings* buildSettings)
{
    // Null settings keep the source chosen before, while settings without a generator switch back
    // to the device.
    if (!buildSettings) return;
    autoInput = buildSettings->GetComponent<AutoInputGenerator>();
    if (AutoInputGenerator* generator = autoInput.Get()) generator->StartAutomaticPlay();
}

Vector2 InputHandler::MousePosInScreenCoordinates()
{
    if (autoInput) return autoInput->MousePosition();
    const Vector3 p = Input::mousePosition();
    return Vector2(p.x, p.y);
}

Vector2 InputHandler::MousePosInWorldCoordinates()
{
    Vector3 screen;
    if (autoInput) {
        const Vector2 p = autoInput->MousePosition();
        screen = Vector3(p.x, p.y, 0.0f);
    } else {
        screen = Input::mousePosition();
    }
    Camera* camera = Camera::main();
    // With no main camera the result stays in screen pixels, not world units.
    if (!camera) return Vector2(screen.x, screen.y);
    const Vector3 world = camera->ScreenToWorldPoint(screen);
    return Vector2(world.x, world.y);
}

bool InputHandler::LeftMouseButtonDown()
{
    if (AutoInputGenerator* generator = autoInput.Get()) return generator->LeftMouseButtonDown();
    return Input::GetMouseButton(0);
}

bool InputHandler::RightMouseButtonDown() { return Input::GetMouseButton(1); }

bool InputHandler::EscapeKeyPressed() { return Input::GetKeyDown(KeyCode::Escape); }

void InputHandler::ResetForTests() { autoInput.Reset(); }
