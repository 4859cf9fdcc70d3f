#pragma once

// The heroine walking along the floor to a stop x, stopping there, turning to the facing an action
// asks for, waiting, and then letting the requester act (state slot StopAtPoint). It serves a
// scene action that is done at a place (an MC_ParametersActionItem: the stop x comes from the
// action's stop point and stop stretch, and at the end the action makes its changes) and a plain
// stop from a guard or a timeline trigger (an MC_ParametersStop with its point and callback). A
// running stop takes a new plain stop request (ChangeParameters). A component on her object,
// living as long as it.

#include "characters/MC_State.h"
#include "characters/MC_StateHooks.h"
#include "platform/routine/Routine.h"

class SceneAction;

class MC_StateStopAtPoint : public MC_State, public MC_StopRetarget {
public:
    // Sub-states; None outside the state.
    enum class State { MoveToGoal = 0, GoingToIdle = 1, WaitAtGoal = 2, None = 3 };

    // Not used in play.
    float snapToTileX = 0.1f;
    // From standing she walks only to a stop x farther than this.
    float minXDistWalk = 0.5f;
    // She has arrived within this distance; also the margin inside a stop stretch.
    float minXDistStop = 0.2f;
    // Seconds she waits at the point for actions other than stop and pick-up actions.
    float defaultWaitTime = 0.0f;
    // Seconds she waits at the point for the current request.
    float waitTime = 0.0f;
    // Her x distance to the stop x in the previous reached test; -1: none yet.
    float lastDistToPoint = -1.0f;
    float halfStopInterval = 0.0f;
    State state = State::None;
    MC_StateParametersPtr stopParameters;
    float stopGoalX = 0.0f;
    // Play Run instead of Walk on the way.
    bool runToPoint = false;

    bool CanChangeToState(MC_StateType, const MC_StateParametersPtr&) override { return true; }
    // Takes the request, works out the stop x and the first sub-state from her animation.
    void StateBegin(const MC_StateParametersPtr& parameters) override;
    void UpdateFromController() override;
    // Sub-state None; a running wait is stopped, so neither the changes nor the callback happen.
    void LeaveState(MC_StateType newState) override;
    // Ignored without a last tap point, for a double tap, or while the request may not be left;
    // otherwise the tap becomes her move goal and she walks.
    void TabPointFromUser(Vector2 tabPoint, bool doubleTap, bool tileCenter) override;
    bool IsMoving() override { return state != State::WaitAtGoal; }
    bool IsMovingFast() override { return false; }

    // True without a request and for an action request; a plain stop's canLeave (logged).
    bool AllowedToLeave();
    // MC_StopRetarget: a plain stop request re-targets the walk; anything else is refused.
    void ChangeParameters(const MC_StateParametersPtr& parameters) override;
    // Starts the wait at the point unless one runs.
    virtual void DoActionAtGoalPoint();

    // The stop x for an action: her own x inside the stretch shrunk by minXDistStop (or the end she
    // faces with alwaysStopOnEdge), else the nearer end (a tie gives the right end).
    void SetStopGoalFromSceneAction(SceneAction& sceneAction);
    // Within minXDistStop of the stop x, or farther than at the previous test (she passed it).
    // Stores the distance.
    bool HasReachedPoint();
    bool CanWalkToStopPoint();
    void ChangeLocalState(State newState);
    // Moves her by this frame's speed: blended from the start speed while her animation mixes.
    // True when no mix runs.
    bool CalculateSpeedAndTranslateX(float goalSpeed);

    static void Describe(FieldTable<MC_StateStopAtPoint>& t);

private:
    // The plain stop request's data (stop x, no stretch, no wait, run flag).
    void TakeStopRequest(const MC_StateParametersPtr& parameters);
    void TurnTowardsStopX();
    SceneAction* RequestAction() const;
    Routine WaitAtPoint();

    RoutineHandle wait_;
};

std::string MC_StopStateName(MC_StateStopAtPoint::State state);
