#pragma once

// The heroine walking or running along a floor (state slot StandMove): each frame she moves at the
// speed of her sub-state, follows the path manager's command, stops at edges and at the end of her
// goal, switches between walk and run with the double tap, and walks to the start point of a
// flight before the stairs state takes her onto it. The speed blends between sub-states over the
// skeleton's animation mix. A component on her object, living as long as it.

#include "characters/MC_State.h"
#include "characters/MC_StateHooks.h"

#include <memory>

class MC_StateStandMove : public MC_State, public MC_MoveSpeeds {
public:
    using MoveSpeedType = MC_MoveSpeedType;
    // Sub-states; stateCount before the first and after leaving.
    enum class MoveState { walk = 0, run = 1, toStairs = 2, toStop = 3, stateCount = 4 };

    float walkSpeed = 2.0f;
    float runSpeed = 6.5f;
    // Distance from the tile centre at which a stop begins: walk 0.2, run 0.4, stopping computed.
    float snapToTileX = 0.1f;
    MoveState localState = MoveState::stateCount;
    float goalSpeed = 0.0f;
    std::shared_ptr<MC_ParametersStairs> stairParamAfterMoveTo;
    // The speed the current animation blend starts from.
    float lastSpeed = 0.0f;
    // Her signed x distance to the flight's start point in the previous frame.
    float lastDistToStairs = 0.0f;

    // Always true; from Stairs the speed blends from the run speed, from anything else from 0.
    bool CanChangeToState(MC_StateType oldState, const MC_StateParametersPtr& newParameters) override;
    // Analysis, command, a turn towards the goal, and the first sub-state (toStop at an edge or
    // without a command; run or walk from MC_ParametersStandMove; walk without parameters).
    void StateBegin(const MC_StateParametersPtr& parameters) override;
    void UpdateFromController() override;
    // Back to no sub-state, goal speed 0.
    void LeaveState(MC_StateType newState) override;
    // An undefined point or a double tap is ignored; otherwise the goal, at the tile centre when tileCenter.
    void TabPointFromUser(Vector2 tabPoint, bool doubleTap, bool tileCenter) override;
    bool IsMoving() override { return true; }
    bool IsMovingFast() override { return goalSpeed == runSpeed; }

    // MC_MoveSpeeds.
    float WalkSpeed() const override { return walkSpeed; }
    float RunSpeed() const override { return runSpeed; }

    // Nothing when equal to the sub-state; otherwise its animation, goal speed and stop distance.
    void ChangeLocalState(MoveState newState);
    // |0.5 v m + v / f| for the mix m between the two kinds and the frame rate f; f is taken as
    // at least 1, so a stalled frame-rate meter cannot make the distance endless.
    float StopDistance(MC_Animation from, float speed);
    // The speed of this frame: blended from lastSpeed towards goalSpeed during the animation mix.
    float CalcSpeed();
    // Her x has passed the centre of her tile in the direction she faces. No caller.
    bool HasPassedCurrentTileCenter();

    static void Describe(FieldTable<MC_StateStandMove>& t);

private:
    void UpdateStop();
    void UpdateMoveToStairs();
    // On entering toStairs: she turns so that she walks towards the flight's start point, and
    // notes whether she must turn there.
    void SetDirectionToStairs();
    bool DoubleTapDiscovered();
    // The layer asks her to stop on an active trigger (no trigger does today).
    bool StopOnTrigger();
};

std::string MC_MoveStateName(MC_StateStandMove::MoveState state);
