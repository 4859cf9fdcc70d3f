#pragma once

// The heroine's developer teleport (state slot Manual), switched on and off from the cheat panel's
// teleport button. While it is on, every press on the world that is not on the interface puts her
// at the pressed point; the rooms stay uncovered and the camera at its widest view. Switching it off
// drops her to the ground below and brings the rooms and her room's camera back. The button's
// caption ("Stop Teleport" / "Teleport") tells which way it switches. A component on her object,
// living as long as it.

#include "characters/MC_State.h"
#include "platform/routine/Routine.h"

class GameObject;

class MC_StateManual : public MC_State {
public:
    // The cheat panel's teleport button, found on first use; none without one.
    Handle<GameObject> manualButton;

    // The heroine component is taken from her object.
    void Awake() override;
    bool CanChangeToState(MC_StateType, const MC_StateParametersPtr&) override { return true; }
    // Logs "changeToState Playerstate Manuel ", captions the button "Stop Teleport" and (re)starts
    // the move routine.
    void StateBegin(const MC_StateParametersPtr& parameters) override;
    // Logs "LeaveState", captions the button "Teleport" and stops the move routine.
    void LeaveState(MC_StateType newState) override;
    // Ignored: the move routine reads the pointer itself.
    void TabPointFromUser(Vector2, bool, bool) override {}
    bool IsMoving() override { return true; }
    bool IsMovingFast() override { return true; }

    // The toggle. Off: Manual, every room of the current layer uncovered, the camera at its widest
    // view. On: she falls; with rooms on the layer, they are covered, her room entered with the room
    // fade time and its camera used.
    void GoToManualState();
    // Stops the move routine, if it runs.
    void StopMoveRoutine();
    bool MoveRoutineRunning() const { return move_.IsRunning(); }

    static void Describe(FieldTable<MC_StateManual>& t);

private:
    GameObject* ManualButton();
    void SetCaption(const char* caption);
    Routine TranslateMcToMouse();

    RoutineHandle move_;
};
