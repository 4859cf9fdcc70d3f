#pragma once

// The base of every heroine state: a component on her object, kept in one slot of the state
// controller's table. The controller calls the virtual operations below; a state overrides those it
// needs. At its start a state takes the heroine's path manager and the level manager, then runs
// StartSubClass. Lives as long as the heroine's object.

#include "characters/MC_StateParameters.h"
#include "characters/skeleton/MC_SkeletonController.h"
#include "core/shared/MC_StateType.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

class LevelManager;
class MC_PathManager;
class MC_Script;

class MC_State : public Behaviour {
public:
    // The heroine's path manager; owned by her component, which lives on the same object.
    MC_PathManager* tabMoveAnalyser = nullptr;
    Handle<MC_Script> mcScript;
    Handle<::LevelManager> game;

    // Takes the path manager and the level manager (tagged "MainGameObject"), then StartSubClass.
    void Start() override;

    // Called at the end of the state's start.
    virtual void StartSubClass() {}
    // Each frame while the state is current.
    virtual void UpdateFromController() {}
    // Asked of the new state before a change; false refuses it. parameters may be none.
    virtual bool CanChangeToState(MC_StateType oldState, const MC_StateParametersPtr& newParameters);
    // The state becomes current; parameters may be none.
    virtual void StateBegin(const MC_StateParametersPtr& parameters);
    // The state stops being current, for newState.
    virtual void LeaveState(MC_StateType newState);
    // The skeleton's awaited animation has finished.
    virtual void AnimDone() {}
    // Never called.
    virtual void AnimStart() {}
    // The skeleton's animation reached its "ActionChange" event.
    virtual void AnimMakeActionChanges() {}
    // A tap for the current state.
    virtual void TabPointFromUser(Vector2 tabPoint, bool doubleTap, bool tileCenter);
    virtual bool IsMovingFast() { return false; }
    virtual bool IsMoving() { return false; }
    virtual void IsSwitchingModels() {}

    // The heroine component on the same object, found on first use.
    MC_Script* MainCharacter();
    // ChangeStateTo on the controller of the same object; nothing without one.
    void ChangeToNewState(MC_StateType newState, MC_StateParametersPtr parameters);
    // After a tap that may take her away from what she does: she walks off (StandMove) when the
    // path to her move goal begins with a walk or a flight.
    void WalkOffWhenPathLeads();
    // Plays that animation kind on her skeleton (no wait, no delay); nothing without a skeleton.
    void StartAnimation(MC_Animation animation, float animationSpeed);
    // Moves her object by moveTiles x 1.2 world units.
    void MoveTileVec(Vector2 moveTiles);
    void MoveTileY(int tileYDir);
    void MoveTileXDir(int tileXDir);

    static void Describe(FieldTable<MC_State>& t);
};
