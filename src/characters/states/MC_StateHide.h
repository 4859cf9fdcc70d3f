#pragma once

// The heroine hiding at a hide action's place and coming out again (state slot ItemHide). She
// steps to the action's hiding x and plays its hide-in animation toward its hidden tint; at the
// animation's change moment the action makes its changes and she is hidden. A tap (or the action)
// brings her out with the come-out animation toward her room's tint, unless a guard keeps her in
// (canUnhide false); a tapped point becomes her goal, snapped to its tile centre, so she walks there
// once out. Refused from the Discovered state. A component on her object, living as long as it.

#include "characters/MC_State.h"
#include "characters/MC_StateHooks.h"
#include "platform/math/Color.h"
#include "platform/routine/Routine.h"

class AnimationCustom;
class SceneActionHide;

class MC_StateHide : public MC_State, public MC_HideControl {
public:
    enum class HideState { HideInProgress = 0, Hiding = 1, UnhideInProgress = 2, UnHidden = 3 };

    Handle<SceneActionHide> hideAction;
    HideState mcHideState = HideState::UnHidden;
    // False keeps her hidden on a tap (StayHidden).
    bool canUnhide = true;

    // Refused from Discovered.
    bool CanChangeToState(MC_StateType oldState, const MC_StateParametersPtr& newParameters) override;
    // Takes the hide action, steps to its hiding x and starts hiding.
    void StateBegin(const MC_StateParametersPtr& parameters) override;
    // Forgets the action; a hide in progress counts as not hidden; the wait stops.
    void LeaveState(MC_StateType newState) override;
    void OnDisable() override;
    // The changes of an animation whose moment is its end.
    void AnimDone() override;
    // Ignored without a tap point or while she goes in; hidden, she turns toward it and comes out
    // (unless kept in). The point, snapped to its tile centre, becomes her goal.
    void TabPointFromUser(Vector2 tabPoint, bool doubleTap, bool tileCenter) override;

    // In Hiding, the come-out starts (unless kept in); else nothing.
    void StartToUnhide();
    // False when refused (the same phase, or coming out while she may not).
    bool ChangeLocalState(HideState newState);

    // MC_HideControl.
    void SetCanUnhide(bool value) override { canUnhide = value; }
    bool IsInHidingPhase() const override { return mcHideState == HideState::Hiding; }
    void StartUnhideInProgress() override { StartToUnhide(); }

    static void Describe(FieldTable<MC_StateHide>& t);

private:
    void Progress(AnimationCustom* animation, Color toColor);
    // The action's changes; then out of hiding: UnHidden and StandIdle; going in: Hiding.
    void ChangesNow();
    void StopWait();
    Routine ChangesAfter(float seconds);
    AnimationCustom* CurrentAnimation() const;
    Color RoomColor();

    RoutineHandle wait_;
};

std::string MC_HideStateName(MC_StateHide::HideState state);
