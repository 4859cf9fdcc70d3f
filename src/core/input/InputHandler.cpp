#include "core/input/InputHandler.h"

#include "core/game/BuildSettings.h"
#include "core/input/AutoInputGenerator.h"
#include "core/shared/EngineServices.h"
#include "platform/engine/Input.h"
#include "platform/graphics/Camera.h"

namespace {

// The engine's input generator, when the chosen build settings carry one.
struct InputHandlerState {
    Handle<AutoInputGenerator> autoInput;
};

} // namespace

AutoInputGenerator* InputHandler::AutoInput()
{
    const InputHandlerState* state = ExistingEngineService<InputHandlerState>();
    return state ? state->autoInput.Get() : nullptr;
}

void InputHandler::AddBuildSettings(BuildSettings* buildSettings)
{
    if (!buildSettings) return;
    InputHandlerState* state = EngineService<InputHandlerState>();
    if (!state) return;
    state->autoInput = buildSettings->GetComponent<AutoInputGenerator>();
    if (AutoInputGenerator* generator = state->autoInput.Get()) generator->StartAutomaticPlay();
}

Vector2 InputHandler::MousePosInScreenCoordinates()
{
    if (AutoInputGenerator* generator = AutoInput()) return generator->MousePosition();
    const Vector3 p = Input::mousePosition();
    return Vector2(p.x, p.y);
}

Vector2 InputHandler::MousePosInWorldCoordinates()
{
    Vector3 screen;
    if (AutoInputGenerator* generator = AutoInput()) {
        const Vector2 p = generator->MousePosition();
        screen = Vector3(p.x, p.y, 0.0f);
    } else {
        screen = Input::mousePosition();
    }
    Camera* camera = Camera::main();
    if (!camera) return Vector2(screen.x, screen.y);
    const Vector3 world = camera->ScreenToWorldPoint(screen);
    return Vector2(world.x, world.y);
}

bool InputHandler::LeftMouseButtonDown()
{
    if (AutoInputGenerator* generator = AutoInput()) return generator->LeftMouseButtonDown();
    return Input::GetMouseButton(0);
}

bool InputHandler::RightMouseButtonDown() { return Input::GetMouseButton(1); }

bool InputHandler::EscapeKeyPressed() { return Input::GetKeyDown(KeyCode::Escape); }

