/*
 * Walks the heroine to a stop x, blends her into Idle and waits there before the requester acts.
 * StateBegin turns the request into stopGoalX, waitTime and runToPoint and picks the first
 * sub-state. UpdateFromController then moves her until HasReachedPoint says so, and
 * ChangeLocalState takes her through GoingToIdle to WaitAtGoal, where a routine waits and runs the
 * action's changes or the stop's callback. A growing lastDistToPoint counts as arrival, so it has
 * to go back to -1 whenever the goal changes or the state is left.
 */
#include "characters/states/MC_StateStopAtPoint.h"

#include "characters/MC_Script.h"
#include "characters/paths/MC_PathManager.h"
#include "characters/states/HeroineAnimation.h"
#include "core/input/UserInput.h"
#include "core/input/UserInputSeams.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelManager.h"
#include "core/shared/Shared.h"
#include "items/actions/SceneAction.h"
#include "items/actions/SceneActionPickUp.h"
#include "items/actions/SceneActionStop.h"
#include "items/scene/SceneItemManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"

#include <cmath>

HUSH_REGISTER_COMPONENT(MC_StateStopAtPoint);
// MC_StopStateName gets its log texts from this table, so a new State value needs an entry here
// too.
HUSH_REGISTER_ENUM(MC_StateStopAtPoint::State, {{"MoveToGoal", MC_StateStopAtPoint::State::MoveToGoal},
                                                {"GoingToIdle", MC_StateStopAtPoint::State::GoingToIdle},
                                                {"WaitAtGoal", MC_StateStopAtPoint::State::WaitAtGoal},
                                                {"None", MC_StateStopAtPoint::State::None}});

std::string MC_StopStateName(MC_StateStopAtPoint::State state) { return EnumToString(state); }

namespace {

// The speed she starts from when the mix comes from her run.
constexpr float kRunBlendStartSpeed = 6.5f;
// How far the stop x must lie behind her before she turns to walk to it.
constexpr float kTurnMargin = 0.1f;

// Null when the level, its input component or the input itself is missing; TabPointFromUser then
// skips its touch point test and still handles the tap.
UserInput* LevelUserInput(LevelManager* level)
{
    auto* inputManager = level ? level->GetComponent<ILevelUserInput>() : nullptr;
    return inputManager ? inputManager->UserInput() : nullptr;
}

// ChangeGazeXDirection takes no direction and turns her round, so it may be called only when she
// faces the other way. The direction is -1 for left or 1 for right.
void Face(MC_Script& mc, int direction)
{
    if (mc.GazeXDirection() != direction) mc.ChangeGazeXDirection();
}

} // namespace

// Null for a plain stop, for no request, and for an action request whose action can no longer be
// reached; callers have to handle all three.
SceneAction* MC_StateStopAtPoint::RequestAction() const
{
    auto* request = dynamic_cast<MC_ParametersActionItem*>(stopParameters.get());
    return request ? request->itemAction.Get() : nullptr;
}

// With a stop point x of 10 and an interval of 4 the stretch runs from 8 to 12. At the default
// minXDistStop of 0.2, a heroine at 9 stops at 9, while one at 8.1 lies outside the shrunk stretch
// and gets the nearer end, 8. Taking the absolute half keeps left below right for a negative
// interval.
void MC_StateStopAtPoint::SetStopGoalFromSceneAction(SceneAction& sceneAction)
{
    MC_Script* mc = MainCharacter();
    const float a = sceneAction.StopPoint().x;
    halfStopInterval = std::fabs(sceneAction.stopIntervalNew * 0.5f);
    const float left = a - halfStopInterval;
    const float right = a + halfStopInterval;
    const float x = mc ? mc->transform().position().x : a;
    if (x > left + minXDistStop && x < right - minXDistStop) {
        stopGoalX = x;
        if (sceneAction.alwaysStopOnEdge) stopGoalX = mc && mc->GazeXDirection() < 0 ? left : right;
        return;
    }
    stopGoalX = std::fabs(x - left) < std::fabs(x - right) ? left : right;
}

// The parameters must hold an MC_ParametersStop, since the cast result is used untested; both
// callers check the type first.
void MC_StateStopAtPoint::TakeStopRequest(const MC_StateParametersPtr& parameters)
{
    auto* stop = dynamic_cast<MC_ParametersStop*>(parameters.get());
    stopParameters = parameters;
    stopGoalX = stop->stopPoint.x;
    halfStopInterval = 0.0f;
    waitTime = 0.0f;
    runToPoint = stop->runToStop;
}

// Inside the 0.1 margin on either side of the goal she keeps her facing, so a tiny offset does not
// make her turn round.
void MC_StateStopAtPoint::TurnTowardsStopX()
{
    MC_Script* mc = MainCharacter();
    if (!mc) return;
    const float x = mc->transform().position().x;
    const int gaze = mc->GazeXDirection();
    if ((x < stopGoalX - kTurnMargin && gaze < 0) || (x > stopGoalX + kTurnMargin && gaze > 0)) mc->ChangeGazeXDirection();
}

void MC_StateStopAtPoint::StateBegin(const MC_StateParametersPtr& parameters)
{
    stopParameters = parameters;
    MC_Script* mc = MainCharacter();
    // An action request whose action is gone matches neither of the first two branches and ends as
    // a stop on the spot.
    if (SceneAction* action = RequestAction()) {
        SetStopGoalFromSceneAction(*action);
        runToPoint = false;
        if (auto* stop = dynamic_cast<SceneActionStop*>(action)) waitTime = stop->waitTime;
        else if (dynamic_cast<SceneActionPickUp*>(action)) waitTime = 0.0f;
        else waitTime = defaultWaitTime;
    } else if (dynamic_cast<MC_ParametersStop*>(parameters.get())) {
        TakeStopRequest(parameters);
    } else {
        // Without a request she stops where she is.
        stopGoalX = mc ? mc->transform().position().x : 0.0f;
        halfStopInterval = 0.0f;
        waitTime = 0.0f;
        runToPoint = false;
    }

    // A heroine already walking or running carries on unless she has arrived, so with the default
    // distances she still covers a remaining 0.3. From Idle the same 0.3 is under minXDistWalk and
    // she waits at once, with no blend needed. From another animation she passes through
    // GoingToIdle first, so that Idle is started before the wait.
    State first;
    if (mc && (HeroineAnimation::IsCurrentAnimation(*mc, MC_Animation::Walk) ||
               HeroineAnimation::IsCurrentAnimation(*mc, MC_Animation::Run)))
        first = HasReachedPoint() ? State::GoingToIdle : State::MoveToGoal;
    else if (mc && HeroineAnimation::IsCurrentAnimation(*mc, MC_Animation::Idle))
        first = CanWalkToStopPoint() ? State::MoveToGoal : State::WaitAtGoal;
    else
        first = CanWalkToStopPoint() ? State::MoveToGoal : State::GoingToIdle;
    // Her movement follows her gaze, so she must face the goal before the first step. Walking away
    // would make the distance grow, which HasReachedPoint takes for arrival.
    if (first == State::MoveToGoal) TurnTowardsStopX();
    ChangeLocalState(first);
}

bool MC_StateStopAtPoint::HasReachedPoint()
{
    MC_Script* mc = MainCharacter();
    const float d = std::fabs((mc ? mc->transform().position().x : stopGoalX) - stopGoalX);
    if (d < minXDistStop) return true;
    if (lastDistToPoint != -1.0f && d > lastDistToPoint) return true;
    lastDistToPoint = d;
    return false;
}

// HasReachedPoint runs only when she is farther than minXDistWalk, and it then stores the starting
// distance that the first walking frame is compared with.
bool MC_StateStopAtPoint::CanWalkToStopPoint()
{
    MC_Script* mc = MainCharacter();
    const float d = std::fabs((mc ? mc->transform().position().x : stopGoalX) - stopGoalX);
    return d > minXDistWalk && !HasReachedPoint();
}

// Asking for the current sub-state does nothing, so neither its animation nor its arrival action
// is started twice.
void MC_StateStopAtPoint::ChangeLocalState(State newState)
{
    if (newState == state) return;
    Console::Log("MC_state", TypeName() + " ChangeLocalState " + MC_StopStateName(newState) + " currentState " +
                                 MC_StopStateName(state));
    // Stored before the switch because DoActionAtGoalPoint starts the wait only while state is
    // already WaitAtGoal.
    state = newState;
    MC_Script* mc = MainCharacter();
    switch (newState) {
    case State::MoveToGoal:
        if (mc) HeroineAnimation::Start(*mc, runToPoint ? MC_Animation::Run : MC_Animation::Walk, 1.0f);
        break;
    case State::GoingToIdle:
        if (mc) HeroineAnimation::Start(*mc, MC_Animation::Idle, 1.0f);
        break;
    case State::WaitAtGoal:
        DoActionAtGoalPoint();
        break;
    case State::None:
        break;
    }
}

// While a mix runs, the speed goes in a straight line from the start speed to the goal speed.
// Coming from Run with a goal of 0, half way through the mix gives 6.5 + (0 - 6.5) * 0.5 = 3.25;
// from other animations the start is 0. Without a heroine it returns true, so no caller waits for
// a mix.
bool MC_StateStopAtPoint::CalculateSpeedAndTranslateX(float goalSpeed)
{
    MC_Script* mc = MainCharacter();
    if (!mc) return true;
    MC_SkeletonController* skeleton = mc->Skeleton();
    const bool mixing = skeleton && skeleton->IsMixing();
    float speed = goalSpeed;
    if (mixing) {
        const float start = skeleton->IsMixingFromAnimation(MC_Animation::Run) ? kRunBlendStartSpeed : 0.0f;
        speed = start + (goalSpeed - start) * skeleton->NormalizedMixTime();
    }
    mc->TranslateMC({Time::deltaTime() * speed * static_cast<float>(mc->GazeXDirection()), 0.0f});
    return !mixing;
}

void MC_StateStopAtPoint::UpdateFromController()
{
    MC_Script* mc = MainCharacter();
    if (!mc) return;
    if (state == State::GoingToIdle) {
        // A goal speed of 0 lets her slide to rest out of a run, and the wait begins only once the
        // blend to Idle is over.
        if (CalculateSpeedAndTranslateX(0.0f)) ChangeLocalState(State::WaitAtGoal);
        return;
    }
    if (state != State::MoveToGoal) return;

    CalculateSpeedAndTranslateX(mc->GetWalkSpeed());
    // Her tile is brought up to date after the move, so that the item selection and the triggers
    // below work with the tile she is on now.
    mc->UpdateCurrentTile();
    ::LevelManager* level = game.Get() ? game.Get() : mc->LevelManager();
    // Without a level manager nothing but the player drives her.
    if (!level || level->state == ::LevelManager::InputState::GameUserInput) {
        const int tileIndex = mc->GetCurrentTileIndex();
        if (SceneItemManager* items = mc->ItemManager()) items->UpdateCurrentIndexBeginSelected(tileIndex, false);
        if (ILayerTriggers* triggers = mc->TriggerManager()) triggers->ActivateTriggersAtTileIndex(tileIndex);
    }
    // Tested after the move and the triggers, so the decision uses this frame's position and any
    // goal a trigger has just set.
    if (HasReachedPoint()) {
        ChangeLocalState(State::GoingToIdle);
        mc->SetMoveGoalToCurrentPos();
    } else {
        mc->UpdateCurrentTile();
    }
}

// The stored distance is cleared so that the next request does not compare its first distance with
// one measured to an old goal.
void MC_StateStopAtPoint::LeaveState(MC_StateType /*newState*/)
{
    state = State::None;
    if (wait_) StopRoutine(wait_);
    wait_.Reset();
    lastDistToPoint = -1.0f;
}

// Only a plain stop can hold her here, through canLeave.
bool MC_StateStopAtPoint::AllowedToLeave()
{
    auto* stop = dynamic_cast<MC_ParametersStop*>(stopParameters.get());
    if (!stop) return true;
    Debug::Log(std::string("AllowedToLeave ") + (stop->canLeave ? "True" : "False"));
    return stop->canLeave;
}

void MC_StateStopAtPoint::TabPointFromUser(Vector2 tabPoint, bool doubleTap, bool tileCenter)
{
    MC_Script* mc = MainCharacter();
    if (!mc) return;
    UserInput* input = LevelUserInput(game.Get() ? game.Get() : mc->LevelManager());
    if ((input && input->touchPoint == Shared::Vector2UnDefined()) || doubleTap || !AllowedToLeave()) return;
    // StandMove gets no parameters, so the tap has to be stored as her move goal before the state
    // changes.
    mc->TabToMoveAnalyser()->UpdateMoveGoal(Vector3(tabPoint.x, tabPoint.y, 0.0f), tileCenter);
    ChangeToNewState(MC_StateType::StandMove, nullptr);
}

// A request is taken only before she has arrived. While she walks, a new goal and facing are
// enough; from GoingToIdle the sub-state must also go back to MoveToGoal, which starts the way
// animation again. Both paths clear the stored distance, because a farther new goal would
// otherwise look like a point already passed.
void MC_StateStopAtPoint::ChangeParameters(const MC_StateParametersPtr& parameters)
{
    const bool isStop = dynamic_cast<MC_ParametersStop*>(parameters.get()) != nullptr;
    switch (state) {
    case State::MoveToGoal:
        if (!isStop) {
            Debug::LogWarning("ChangeParameters only implemented for MC_ParametersStop");
            return;
        }
        TakeStopRequest(parameters);
        lastDistToPoint = -1.0f;
        TurnTowardsStopX();
        return;
    case State::GoingToIdle:
        if (!isStop) return;
        TakeStopRequest(parameters);
        lastDistToPoint = -1.0f;
        TurnTowardsStopX();
        ChangeLocalState(State::MoveToGoal);
        return;
    case State::WaitAtGoal:
    case State::None:
        Debug::LogWarning("Cannot Change goalpoint when alreasy arrived " + MC_StopStateName(state));
        return;
    }
}

// She turns first, then the action hears of her arrival, and only then does the wait begin. A view
// direction other than Left or Right leaves her facing as it is.
void MC_StateStopAtPoint::DoActionAtGoalPoint()
{
    if (wait_ && wait_.IsRunning()) return;
    MC_Script* mc = MainCharacter();
    if (SceneAction* action = RequestAction()) {
        if (mc && action->viewDirection == LookDirection::Left) Face(*mc, -1);
        else if (mc && action->viewDirection == LookDirection::Right) Face(*mc, 1);
        action->ArrivedAtPoint();
    }
    // ArrivedAtPoint may have moved her on already.
    if (state != State::WaitAtGoal) return;
    wait_ = StartRoutine(WaitAtPoint());
}

Routine MC_StateStopAtPoint::WaitAtPoint()
{
    co_await Wait::Seconds{waitTime};
    // Forgotten before the changes, so a state change they make does not stop this routine
    // while it runs.
    wait_.Reset();
    // This copy keeps the routine on the request it waited for, even if the changes or the
    // callback put another one into stopParameters.
    const MC_StateParametersPtr request = stopParameters;
    auto* actionRequest = dynamic_cast<MC_ParametersActionItem*>(request.get());
    if (actionRequest) {
        if (SceneAction* action = actionRequest->itemAction.Get()) action->MakeActionChanges();
    } else if (auto* stop = dynamic_cast<MC_ParametersStop*>(request.get())) {
        if (stop->onStopped) stop->onStopped();
    }
    // The changes or the callback may have led her into another state, and LeaveState then set
    // state to None. The action is fetched again below instead of being kept across its own
    // changes.
    if (state != State::WaitAtGoal) co_return;
    if (actionRequest)
        if (SceneAction* action = actionRequest->itemAction.Get()) action->MC_AnimationDone(MC_StateType::StopAtPoint);
    // Tested once more because MC_AnimationDone may itself have changed her state, which StandIdle
    // must not override.
    if (state == State::WaitAtGoal) ChangeToNewState(MC_StateType::StandIdle, nullptr);
}

// Only the tuning values are listed; goal, wait time and sub-state are worked out anew for each
// request.
void MC_StateStopAtPoint::Describe(FieldTable<MC_StateStopAtPoint>& t)
{
    t.Field("snapToTileX", &MC_StateStopAtPoint::snapToTileX);
    t.Field("minXDistWalk", &MC_StateStopAtPoint::minXDistWalk);
    t.Field("minXDistStop", &MC_StateStopAtPoint::minXDistStop);
    t.Field("defaultWaitTime", &MC_StateStopAtPoint::defaultWaitTime, ContentRanges::kSeconds);
}
