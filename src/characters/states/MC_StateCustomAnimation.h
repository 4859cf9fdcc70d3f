#pragma once

// The heroine playing a scene action's own animation (state slot Custom). She turns toward the
// action's goal (or to its facing), plays the action's custom animation, which may move her by
// whole tiles at its start and end while her camera point follows the body, and the action makes
// its changes at the animation's start, at its custom time or at its end. At the end she stands
// idle; an end move also re-enters her room. An animation with an after-loop never ends on its
// own: another request takes her out. A component on her object, living as long as it.

#include "characters/MC_State.h"
#include "platform/routine/Routine.h"

class AnimationCustom;
class MC_CameraTarget;
class SceneAction;

class MC_StateCustomAnimation : public MC_State {
public:
    // How far the goal must lie behind her eyes before she turns.
    float minTurnMargin = 0.2f;
    Handle<SceneAction> action;
    Handle<AnimationCustom> customAnimation;
    Handle<MC_CameraTarget> _cameraTarget;

    bool CanChangeToState(MC_StateType, const MC_StateParametersPtr&) override { return true; }
    void StateBegin(const MC_StateParametersPtr& parameters) override;
    // The camera point follows the animation; her tile and tint follow her.
    void UpdateFromController() override;
    // The changes when they wait for the end, the camera point back, the action told, an end move
    // re-enters her room, then StandIdle.
    void AnimDone() override;
    // Forgets the action; a running custom-time wait still makes its action's changes.
    void LeaveState(MC_StateType newState) override;
    // Ignored.
    void TabPointFromUser(Vector2, bool, bool) override {}

    // The camera point on her child "CameraTarget", found on first use.
    MC_CameraTarget* CameraTarget();
    // A custom-time wait runs.
    bool ChangesPending() const { return wait_.IsRunning(); }

    static void Describe(FieldTable<MC_StateCustomAnimation>& t);

private:
    void AdjustViewDirection();
    void StartCustomAnimation();
    static void MakeChanges(SceneAction* a);
    Routine ChangesAfter(Handle<SceneAction> a, float seconds);

    RoutineHandle wait_;
};
