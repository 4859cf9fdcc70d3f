#pragma once

// The heroine looking at a scene action's goal point (state slot ItemLookAt). She turns toward the
// goal (or to the action's facing when it has none) and plays a look up, down or straight ahead by
// the height of the goal against her eyes; 0.4 s after the look starts the action makes its
// changes, and when the look is done she stands idle and the action hears of it. A look that ends
// before the changes makes them at its end, once. A component on her object, living as long as it.

#include "characters/MC_State.h"
#include "platform/routine/Routine.h"

class SceneAction;

class MC_StateLookAtItem : public MC_State {
public:
    // Sub-states; None outside the state.
    enum class LookAtState { LookAt = 0, AnimationDone = 1, None = 2 };

    // Seconds from the start of the look to the action's changes.
    float actionDoneTime = 0.4f;
    // How far the goal must lie behind her eyes before she turns.
    float minTurnMargin = 0.1f;
    Handle<SceneAction> action;
    float animationDelay = 0.0f;
    LookAtState state = LookAtState::None;

    bool CanChangeToState(MC_StateType, const MC_StateParametersPtr&) override { return true; }
    void StateBegin(const MC_StateParametersPtr& parameters) override;
    // Sub-state None, which stops the wait for the changes.
    void LeaveState(MC_StateType newState) override;
    // In LookAt: the pending changes, StandIdle, then MC_AnimationDone(ItemLookAt) for the action.
    void AnimDone() override;
    // Ignored when undefined, double, without an action or while it may not be left; otherwise she
    // walks when the way to her current goal starts with a walk or a flight (the goal is not changed).
    void TabPointFromUser(Vector2 tabPoint, bool doubleTap, bool tileCenter) override;

    void ChangeLocalState(LookAtState newState);
    // Toward the goal by her eyes' x beyond minTurnMargin; without a goal the action's facing.
    void AdjustViewDirection();
    // The look kind for an eye height against a goal height: up when the eyes are more than 0.4
    // below it, down when more than 0.4 above, else straight ahead.
    static MC_Animation LookKindFor(float eyeY, float goalY);
    // The wait for the changes runs.
    bool ChangesPending() const { return wait_.IsRunning(); }

    static void Describe(FieldTable<MC_StateLookAtItem>& t);

private:
    void StopWait();
    Routine WaitForActionDone();

    RoutineHandle wait_;
};

std::string MC_LookAtStateName(MC_StateLookAtItem::LookAtState state);
