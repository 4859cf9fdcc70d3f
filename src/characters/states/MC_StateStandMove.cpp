/*
 * Moves the heroine along a floor with a small machine of sub-states. Each frame she is moved
 * first, then her tile, the analysis and the command are renewed, then the sub-state is chosen,
 * and last a stop or an approach to stairs is carried out. ChangeLocalState is where a sub-state
 * sets its animation, goal speed and stop distance, while CalcSpeed blends lastSpeed into
 * goalSpeed as the animations mix. The approach shares stairParamAfterMoveTo and lastDistToStairs
 * between frames, and its parameters go on to the stairs state.
 */
#include "characters/states/MC_StateStandMove.h"

#include "characters/MC_MoveGoal.h"
#include "characters/MC_Script.h"
#include "characters/paths/MC_AnimationFinder.h"
#include "characters/paths/MC_PathManager.h"
#include "characters/states/HeroineAnimation.h"
#include "core/game/GameManager.h"
#include "core/input/UserInput.h"
#include "core/input/UserInputSeams.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelManager.h"
#include "core/shared/Shared.h"
#include "items/scene/SceneItemManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/StairGroupScript.h"
#include "space/tiles/TileScript.h"
#include "ui/debug/FpsMeter.h"

#include <algorithm>
#include <cmath>

HUSH_REGISTER_COMPONENT(MC_StateStandMove);
HUSH_REGISTER_ENUM(MC_StateStandMove::MoveState, {{"walk", MC_StateStandMove::MoveState::walk},
                                                  {"run", MC_StateStandMove::MoveState::run},
                                                  {"toStairs", MC_StateStandMove::MoveState::toStairs},
                                                  {"toStop", MC_StateStandMove::MoveState::toStop},
                                                  {"stateCount", MC_StateStandMove::MoveState::stateCount}});

std::string MC_MoveStateName(MC_StateStandMove::MoveState state) { return EnumToString(state); }

namespace {

bool AsksFor(const MC_StateParametersPtr& p, MC_StateType state) { return p && p->state == state; }

bool IsSideways(UserCommand command) { return command == UserCommand::Left || command == UserCommand::Right; }

// The flight of a step: the stair group on the step's parent; none for none.
StairGroupScript* FlightOf(TileStairs* steps)
{
    GameObject* parent = steps ? steps->gameObject()->parent() : nullptr;
    return parent ? parent->GetComponent<StairGroupScript>() : nullptr;
}

} // namespace

bool MC_StateStandMove::CanChangeToState(MC_StateType oldState, const MC_StateParametersPtr& /*newParameters*/)
{
    lastSpeed = oldState == MC_StateType::Stairs ? runSpeed : 0.0f;
    return true;
}

void MC_StateStandMove::StateBegin(const MC_StateParametersPtr& parameters)
{
    MC_Script* mc = MainCharacter();
    MC_AnimationFinder* analyser = mc ? mc->TileMapAnalyser() : nullptr;
    if (!mc || !analyser || !tabMoveAnalyser) {
        ChangeLocalState(MoveState::walk);
        return;
    }
    analyser->UpdateDirectionsAndOutlines(MC_StateType::StandMove);
    const UserCommand command = tabMoveAnalyser->UpdatePath(MC_StateType::StandMove, analyser->stateParamArray);
    // She turns before the next check because that check goes by the direction she faces.
    if (IsSideways(command) && MoveDirectionMath::UserCommandToMoveDir(command) != mc->MoveDirForGazeDir())
        mc->TurnTowardsPoint(tabMoveAnalyser->MoveGoal().GoalPosition());
    if (AsksFor(analyser->parametersForGazeDir(), MC_StateType::StandIdle) || command == UserCommand::None) {
        ChangeLocalState(MoveState::toStop);
        return;
    }
    // Parameters of another type, or none, give a null cast and so a walk.
    auto* move = dynamic_cast<MC_ParametersStandMove*>(parameters.get());
    ChangeLocalState(move && move->startSpeedType != MoveSpeedType::walk ? MoveState::run : MoveState::walk);
}

// The old goal speed becomes the start of the blend, so lastSpeed has to be taken before a case
// sets a new goal. Asking for the current sub-state must do nothing, or the animation would
// restart and the blend would lose its starting speed.
void MC_StateStandMove::ChangeLocalState(MoveState newState)
{
    if (newState == localState) return;
    MC_Script* mc = MainCharacter();
    lastSpeed = goalSpeed;
    switch (newState) {
    case MoveState::walk:
        if (mc) HeroineAnimation::Start(*mc, MC_Animation::Walk, 1.0f);
        goalSpeed = walkSpeed;
        snapToTileX = 0.2f;
        break;
    case MoveState::run:
        if (mc) HeroineAnimation::Start(*mc, MC_Animation::Run, 1.0f);
        goalSpeed = runSpeed;
        snapToTileX = 0.4f;
        break;
    case MoveState::toStairs:
        // From walk or run she keeps her animation and speed on the way to the flight. From toStop
        // she may already be idling, so the walk has to be started again.
        if (localState == MoveState::toStop) {
            if (mc) HeroineAnimation::Start(*mc, MC_Animation::Walk, 1.0f);
            goalSpeed = walkSpeed;
        }
        SetDirectionToStairs();
        break;
    case MoveState::toStop:
        // The goal speed is left alone when stopping from walk or run: she goes on at full speed
        // until UpdateStop finds her close enough to the tile centre. Entering the state directly
        // into toStop starts a walk first, which gives UpdateStop a movement to end.
        if (localState == MoveState::walk) {
            snapToTileX = StopDistance(MC_Animation::Walk, walkSpeed);
        } else if (localState == MoveState::run) {
            snapToTileX = StopDistance(MC_Animation::Run, runSpeed);
        } else if (localState == MoveState::stateCount) {
            if (mc) HeroineAnimation::Start(*mc, MC_Animation::Walk, 1.0f);
            goalSpeed = walkSpeed;
            snapToTileX = StopDistance(MC_Animation::Walk, walkSpeed);
        }
        break;
    case MoveState::stateCount:
        break;
    }
    // Assigned last, since the toStairs and toStop cases choose by the sub-state she is coming
    // from.
    localState = newState;
}

float MC_StateStandMove::StopDistance(MC_Animation from, float speed)
{
    MC_Script* mc = MainCharacter();
    const float mix = mc ? HeroineAnimation::GetMixTime(*mc, from, MC_Animation::Idle) : 0.0f;
    const float fps = std::max(1.0f, FpsMeter::GetInstance()->GetFPS());
    // While the speed falls evenly to 0 over the mix she covers half of speed times mix time; the
    // second term adds one frame of travel, as the distance is tested once a frame. At speed 2, a
    // mix of 0.2 s and 60 frames a second this gives 0.2 + 0.033, about 0.233.
    return std::fabs(0.5f * speed * mix + speed / fps);
}

float MC_StateStandMove::CalcSpeed()
{
    MC_Script* mc = MainCharacter();
    // With the default speeds, halfway through the mix from walk to run she moves at 2 + 4.5 * 0.5
    // = 4.25. Once no mix is running the goal speed applies in full.
    if (mc && HeroineAnimation::IsMixing(*mc) && goalSpeed != lastSpeed)
        return lastSpeed + (goalSpeed - lastSpeed) * HeroineAnimation::NormalizedMixTime(*mc);
    return goalSpeed;
}

bool MC_StateStandMove::HasPassedCurrentTileCenter()
{
    MC_Script* mc = MainCharacter();
    TileScript* tile = mc ? mc->GetCurrentTile() : nullptr;
    if (!tile) return false;
    return (mc->transform().position().x - tile->transform().position().x) * static_cast<float>(mc->GazeXDirection()) > 0.0f;
}

// Takes the level from the game handle and otherwise from the heroine. A missing link on the way
// to the input counts as no double tap, which leaves her walking.
bool MC_StateStandMove::DoubleTapDiscovered()
{
    ::LevelManager* level = game.Get();
    if (!level) level = MainCharacter() ? MainCharacter()->LevelManager() : nullptr;
    auto* inputManager = level ? level->GetComponent<ILevelUserInput>() : nullptr;
    UserInput* input = inputManager ? inputManager->UserInput() : nullptr;
    return input && input->doubleTapDiscovered;
}

bool MC_StateStandMove::StopOnTrigger()
{
    MC_Script* mc = MainCharacter();
    ::GameLayer* layer = mc ? mc->GetGameLayer() : nullptr;
    return layer && layer->McStopOnTrigger();
}

void MC_StateStandMove::UpdateFromController()
{
    MC_Script* mc = MainCharacter();
    MC_AnimationFinder* analyser = mc ? mc->TileMapAnalyser() : nullptr;
    if (!mc || !analyser || !tabMoveAnalyser) return;

    // Moving comes first so that the tile, the analysis, the items and the triggers below all work
    // with her new position. The speed is still that of the sub-state chosen in the last frame.
    mc->TranslateMC({Time::deltaTime() * CalcSpeed() * static_cast<float>(mc->GazeXDirection()), 0.0f});
    mc->UpdateCurrentTile();
    analyser->UpdateDirectionsAndOutlines(MC_StateType::StandMove);
    const int tileIndex = mc->GetCurrentTileIndex();
    if (SceneItemManager* items = mc->ItemManager()) items->UpdateCurrentIndexBeginSelected(tileIndex, false);
    if (ILayerTriggers* triggers = mc->TriggerManager()) triggers->ActivateTriggersAtTileIndex(tileIndex);

    const UserCommand command = tabMoveAnalyser->UpdatePath(MC_StateType::StandMove, analyser->stateParamArray);
    const MC_StateParametersPtr p = analyser->ParametersForComand(command);
    const bool walking = localState == MoveState::walk || localState == MoveState::run;

    // Losing the command stops a walk or run only; an approach to stairs goes on to the flight,
    // and a stop already begun runs to its end.
    if (command == UserCommand::None) {
        if (walking) ChangeLocalState(MoveState::toStop);
    } else if (localState != MoveState::stateCount) {
        bool decided = false;
        if (IsSideways(command) && MoveDirectionMath::UserCommandToMoveDir(command) != mc->MoveDirForGazeDir())
            mc->TurnTowardsPoint(tabMoveAnalyser->MoveGoal().GoalPosition());
        if (AsksFor(p, MC_StateType::StandIdle)) {
            if (walking) ChangeLocalState(MoveState::toStop);
            // Marking this as decided matters during a stop: the last branch below would otherwise
            // turn toStop back into a walk although the way is closed.
            decided = true;
        } else if (AsksFor(p, MC_StateType::Stairs)) {
            if (localState != MoveState::toStairs) {
                if (auto stairs = std::dynamic_pointer_cast<MC_ParametersStairs>(p)) {
                    stairParamAfterMoveTo = stairs;
                    // The speed is noted before the sub-state changes, because entering toStairs
                    // from toStop resets the goal speed to walking. The stairs state hands this
                    // value back when the flight ends.
                    stairs->lastStandMoveState = goalSpeed == runSpeed ? MoveSpeedType::run : MoveSpeedType::walk;
                    ChangeLocalState(MoveState::toStairs);
                }
            }
            decided = true;
        }
        if (!decided) {
            if (walking) {
                // The first match wins: a flight in the direction she faces, then a stop on a
                // trigger, then running, then walking. The flight is taken even though the
                // command's own parameters did not ask for stairs.
                auto ahead = std::dynamic_pointer_cast<MC_ParametersStairs>(analyser->parametersForGazeDir());
                if (ahead && ahead->state == MC_StateType::Stairs) {
                    stairParamAfterMoveTo = ahead;
                    ChangeLocalState(MoveState::toStairs);
                } else if (StopOnTrigger()) {
                    ChangeLocalState(MoveState::toStop);
                } else if (DoubleTapDiscovered()) {
                    // The run is counted only on the change into it, not in each frame that she
                    // keeps running.
                    if (localState != MoveState::run) {
                        if (::GameManager* gm = mc->GameManager()) gm->UpdateRunCount();
                        ChangeLocalState(MoveState::run);
                    }
                } else if (localState != MoveState::walk) {
                    ChangeLocalState(MoveState::walk);
                }
            } else if (localState == MoveState::toStairs) {
                TileScript* tile = mc->GetCurrentTile();
                Console::Log("MC_state", "MoveState toStairs parameters " + (p ? p->ToString() : std::string(" null ")) +
                                             " currentTile " + (tile ? tile->name() : std::string()) + " command " +
                                             UserCommandName(command));
                // She gives up the approach only when the command now leads along the floor, for
                // instance after a new goal; otherwise she keeps heading for the flight.
                if (AsksFor(p, MC_StateType::StandMove))
                    ChangeLocalState(DoubleTapDiscovered() ? MoveState::run : MoveState::walk);
            } else if (localState == MoveState::toStop) {
                // A stop is always broken off into a walk. A double tap is considered in the next
                // frame, when she counts as walking again.
                ChangeLocalState(MoveState::walk);
            }
        }
    }

    // Runs after the choice above, so a stop or an approach chosen in this frame takes effect at
    // once.
    if (localState == MoveState::toStop) UpdateStop();
    else if (localState == MoveState::toStairs) UpdateMoveToStairs();
}

// Stops her in two phases over several frames. While a moving animation is current it waits for
// the tile centre to come within snapToTileX, then starts the idle mix, during which CalcSpeed
// slows her to 0. When the idle animation is current and no longer mixing, the goal is reported as
// reached and StandIdle follows. It uses the heroine without a null check, relying on
// UpdateFromController having made one.
void MC_StateStandMove::UpdateStop()
{
    MC_Script* mc = MainCharacter();
    const bool moving = HeroineAnimation::IsCurrentAnimation(*mc, MC_Animation::Walk) ||
                        HeroineAnimation::IsCurrentAnimation(*mc, MC_Animation::Run) ||
                        HeroineAnimation::IsCurrentAnimation(*mc, MC_Animation::StairsUp) ||
                        HeroineAnimation::IsCurrentAnimation(*mc, MC_Animation::StairsDown);
    if (moving) {
        TileScript* tile = mc->GetCurrentTile();
        if (tile && std::fabs(mc->transform().position().x - tile->transform().position().x) < snapToTileX) {
            HeroineAnimation::Start(*mc, MC_Animation::Idle, 1.0f);
            // lastSpeed must take the old goal before it is cleared, or there would be nothing to
            // slow down from.
            lastSpeed = goalSpeed;
            goalSpeed = 0.0f;
        }
        return;
    }
    if (HeroineAnimation::IsCurrentAnimation(*mc, MC_Animation::Idle) && !HeroineAnimation::IsMixing(*mc)) {
        mc->HasReachedGoal();
        ChangeToNewState(MC_StateType::StandIdle, nullptr);
    }
}

void MC_StateStandMove::SetDirectionToStairs()
{
    MC_Script* mc = MainCharacter();
    MC_ParametersStairs* stairs = stairParamAfterMoveTo.get();
    TileStairs* steps = stairs ? stairs->mcSteps.Get() : nullptr;
    StairGroupScript* group = FlightOf(steps);
    if (!mc || !group) return;
    const int d = steps->downToUpXDir;
    const int g = mc->GazeXDirection();
    const float x = mc->transform().position().x;
    const float s = stairs->mcIsAtBottom ? group->mcStartXBottom : group->mcStartXTop;
    lastDistToStairs = x - s;
    // Positive when the start point lies in the flight's upward direction from her, whichever way
    // the flight rises. Together with her facing it tells whether the point is ahead or behind.
    const float v = (s - x) * static_cast<float>(d);
    // To climb she must face the upward direction at the start point. With d = 1, the point at 5
    // and her at 6 facing right, v is -1: she turns now to walk left and turns again at 5.
    if (stairs->mcIsAtBottom) {
        if (g == d) {
            if (v < 0.0f) {
                mc->ChangeGazeXDirection();
                stairs->mcShouldTurnBeforeStairs = true;
            }
        } else if (v > 0.0f) {
            mc->ChangeGazeXDirection();
        } else {
            stairs->mcShouldTurnBeforeStairs = true;
        }
    } else if (g != d) {
        // From the top the facing needed at the start point is the opposite one. If she already
        // faces downward and the point is behind her, she turns twice; if she faces upward, she
        // turns once, either now or on arrival.
        if (v > 0.0f) {
            mc->ChangeGazeXDirection();
            stairs->mcShouldTurnBeforeStairs = true;
        }
    } else if (v <= 0.0f) {
        mc->ChangeGazeXDirection();
    } else {
        stairs->mcShouldTurnBeforeStairs = true;
    }
}

void MC_StateStandMove::UpdateMoveToStairs()
{
    MC_Script* mc = MainCharacter();
    std::shared_ptr<MC_ParametersStairs> stairs = stairParamAfterMoveTo;
    StairGroupScript* group = FlightOf(stairs ? stairs->mcSteps.Get() : nullptr);
    if (!mc || !group) return;
    // The start point is picked by mcDirection here but by mcIsAtBottom in SetDirectionToStairs,
    // so the two have to name the same end of the flight.
    const float s = MoveDirectionMath::IsUp(stairs->mcDirection) ? group->mcStartXBottom : group->mcStartXTop;
    const Vector3 position = mc->transform().position();
    const float diff = position.x - s;
    // Arrival is a change of sign between two frames, because a frame's movement rarely lands
    // exactly on the point. With the point at 5, going from 4.98 to 5.01 changes the distance from
    // -0.02 to 0.01 and counts as arrived.
    if ((lastDistToStairs < 0.0f && diff > 0.0f) || (lastDistToStairs > 0.0f && diff < 0.0f)) {
        // She is put exactly on the point, since the stairs state takes her position on entry as
        // the origin of its first step.
        mc->SetPosition({s, position.y, position.z});
        if (stairs->mcShouldTurnBeforeStairs) mc->ChangeGazeXDirection();
        ChangeToNewState(MC_StateType::Stairs, stairs);
        return;
    }
    lastDistToStairs = diff;
}

void MC_StateStandMove::LeaveState(MC_StateType /*newState*/)
{
    // Without this reset, re-entering with the same sub-state would look like no change to
    // ChangeLocalState, and neither animation nor speed would be set.
    localState = MoveState::stateCount;
    goalSpeed = 0.0f;
}

void MC_StateStandMove::TabPointFromUser(Vector2 tabPoint, bool doubleTap, bool tileCenter)
{
    // A double tap leaves the goal as it is; its effect comes through DoubleTapDiscovered, which
    // turns a walk into a run.
    if (tabPoint == Shared::Vector2UnDefined() || doubleTap) return;
    if (MC_Script* mc = MainCharacter()) mc->TabToMoveAnalyser()->UpdateMoveGoal(Vector3(tabPoint.x, tabPoint.y, 0.0f), tileCenter);
}

void MC_StateStandMove::Describe(FieldTable<MC_StateStandMove>& t)
{
    t.Field("walkSpeed", &MC_StateStandMove::walkSpeed);
    t.Field("runSpeed", &MC_StateStandMove::runSpeed);
    // This value does not last: entering walk, run or toStop from outside the state replaces it.
    t.Field("snapToTileX", &MC_StateStandMove::snapToTileX);
}
