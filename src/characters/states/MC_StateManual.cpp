/*
 * Toggles a mode in which a coroutine polls the pointer and moves the heroine to it.
 * GoToManualState picks the direction from the controller's current state; StateBegin and
 * LeaveState start and stop the coroutine and set the button caption. Room covers and cameras are
 * handled in the toggle alone, so entering or leaving the state by another way does not touch
 * them.
 */
#include "characters/states/MC_StateManual.h"

#include "characters/MC_Script.h"
#include "characters/MC_StateController.h"
#include "core/input/InputHandler.h"
#include "core/input/UserInput.h"
#include "core/level/LevelContext.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "space/camera/CameraController.h"
#include "space/rooms/RoomManager.h"
#include "ui/level/CheatMenu.h"
#include "ui/level/LevelUIManager.h"

HUSH_REGISTER_COMPONENT(MC_StateManual);

namespace {

constexpr const char* kLog = "MC_state";

// Whether a press at this frame counts as a teleport: on a desktop the held left button away from
// the interface, or (on a phone or not) a first touch away from the interface.
bool PressCounts(bool overInterface)
{
    if (!Application::isMobilePlatform() && InputHandler::LeftMouseButtonDown() && !overInterface) return true;
    // The touch is tested by its own raycast at its position; the pointer result passed in serves
    // the mouse only.
    return Input::touchCount() > 0 && !EventSystem::RaycastTop(Input::GetTouch(0).position);
}

} // namespace

void MC_StateManual::Awake() { MainCharacter(); }

GameObject* MC_StateManual::ManualButton()
{
    // Looked up again on each call while the handle is empty, so a button that appears later is
    // still found.
    if (!manualButton) {
        LevelContext* context = LevelContext::Current();
        LevelUIManager* ui = context ? context->Interface<LevelUIManager>() : nullptr;
        ::CheatMenu* cheat = ui ? ui->CheatMenu() : nullptr;
        manualButton = cheat ? cheat->TeleportButton() : nullptr;
    }
    return manualButton.Get();
}

// Does nothing when the button, its "Text" child or the text component is absent, so the mode also
// works without the panel.
void MC_StateManual::SetCaption(const char* caption)
{
    GameObject* button = ManualButton();
    GameObject* child = button ? button->FindChild("Text") : nullptr;
    if (Text* text = child ? child->GetComponent<Text>() : nullptr) text->text = caption;
}

void MC_StateManual::GoToManualState()
{
    MC_Script* mc = MainCharacter();
    MC_StateController* controller = mc ? mc->StateController() : nullptr;
    if (!controller) return;
    RoomManager* rooms = mc->CurrentRoomManager();
    if (controller->CurrentStateType() != MC_StateType::Manual) {
        ChangeToNewState(MC_StateType::Manual, nullptr);
        if (rooms) rooms->RemoveAllCovers();
        LevelContext* context = LevelContext::Current();
        // The widest-view camera is passed for both arguments.
        if (CameraController* cameras = context ? context->Camera<CameraController>() : nullptr)
            cameras->SwitchCameras(cameras->maxZoomOutCamera.Get(), cameras->maxZoomOutCamera.Get());
        return;
    }
    // She drops to the ground below the last teleport point.
    ChangeToNewState(MC_StateType::Falling, nullptr);
    if (!rooms) return;
    const float f = mc->RoomFadeTime();
    // All rooms are covered before hers is entered; the other way round, the covering would take
    // in the room she has just entered.
    rooms->CoverAllRooms();
    rooms->EnterRoom(f, f, f);
    rooms->StartUsingRoomCamera();
}

void MC_StateManual::StateBegin(const MC_StateParametersPtr& /*parameters*/)
{
    Console::Log(kLog, "changeToState Playerstate Manuel ");
    SetCaption("Stop Teleport");
    // A routine from an earlier start is stopped first, so that only one moves her.
    StopMoveRoutine();
    move_ = StartRoutine(TranslateMcToMouse());
}

void MC_StateManual::LeaveState(MC_StateType /*newState*/)
{
    Console::Log(kLog, "LeaveState");
    SetCaption("Teleport");
    StopMoveRoutine();
}

void MC_StateManual::StopMoveRoutine()
{
    if (move_.IsRunning()) StopRoutine(move_);
}

Routine MC_StateManual::TranslateMcToMouse()
{
    Console::Log(kLog, "TranslateMcToMouse");
    // The loop has no exit of its own and ends when StopMoveRoutine stops it. Each path through it
    // must wait at least once, or the frame would never finish.
    while (true) {
        // Fetched anew on each pass, because the heroine or her input may be absent for a while.
        MC_Script* mc = MainCharacter();
        UserInput* input = mc ? mc->LevelUserInput() : nullptr;
        if (!input || !input->IsTouchingScreen()) {
            co_await Wait::NextFrame{};
            continue;
        }
        const EventSystem* events = EventSystem::current();
        const bool overInterface = events && events->IsPointerOverGameObject();
        Console::Log(kLog, std::string("TranslateMcToMouse over the interface ") + (overInterface ? "true" : "false"));
        if (!PressCounts(overInterface)) {
            co_await Wait::NextFrame{};
            continue;
        }
        const Vector2 screen = InputHandler::MousePosInScreenCoordinates();
        const Vector2 world = UserInput::MousePosInWorldCoordinates();
        Console::Log(kLog, "TranslateMcToMouse screen " + PointText(screen) + " world " + PointText(world));
        mc->SetXYPosition(world);
        // White replaces the tint she had before the jump.
        mc->SetShaderColor(Color::white());
        // Limits a held press to about one jump a second: held for 2.5 s, it moves her at roughly
        // 0, 1 and 2 s. The pointer is not read in between.
        co_await Wait::Seconds{1.0f};
    }
}

void MC_StateManual::Describe(FieldTable<MC_StateManual>& t)
{
    t.Method("GoToManualState", &MC_StateManual::GoToManualState);
}
