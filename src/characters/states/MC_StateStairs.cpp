/*
 * Moves the heroine along a stair flight by deriving her position from the progress of a looping
 * animation. StateBegin finds the flight, records where she starts and sets her facing; each
 * UpdateFromController then tests for the end of the flight, places her, and looks for a command
 * to reverse. startPosition and lastAnimationTime must describe the same step, so a wrap of the
 * loop and a reversal each adjust both. The vertical direction is read from stairParam, which
 * ChangeDirection rewrites.
 */
#include "characters/states/MC_StateStairs.h"

#include "characters/MC_Script.h"
#include "characters/paths/MC_AnimationFinder.h"
#include "characters/paths/MC_PathManager.h"
#include "characters/states/HeroineAnimation.h"
#include "core/shared/Shared.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/StairGroupScript.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"

HUSH_REGISTER_COMPONENT(MC_StateStairs);

void MC_StateStairs::StateBegin(const MC_StateParametersPtr& parameters)
{
    MC_Script* mc = MainCharacter();
    stairParam = std::dynamic_pointer_cast<MC_ParametersStairs>(parameters);
    TileStairs* steps = stairParam ? stairParam->mcSteps.Get() : nullptr;
    GameObject* parent = steps ? steps->gameObject()->parent() : nullptr;
    stairGroup = parent ? parent->GetComponent<StairGroupScript>() : nullptr;
    if (!mc || !stairGroup) {
        // Without a flight there is nothing to climb; she stands where she is.
        ChangeToNewState(MC_StateType::StandIdle, nullptr);
        return;
    }
    startPosition = mc->transform().position();
    lastAnimationTime = 0.0f;
    if (MC_AnimationFinder* analyser = mc->TileMapAnalyser()) analyser->UpdateDirectionsAndOutlines(MC_StateType::Stairs);
    // The horizontal movement later follows her facing, so it has to match the flight here: with
    // xDirDownUp 1 she climbs with gaze 1 and descends with gaze -1.
    const int up = stairGroup->xDirDownUp;
    if (MoveDirectionMath::IsUp(stairParam->mcDirection)) {
        if (mc->GazeXDirection() != up) mc->ChangeGazeXDirection();
        HeroineAnimation::Start(*mc, MC_Animation::StairsUp, 1.0f);
    } else {
        if (mc->GazeXDirection() == up) mc->ChangeGazeXDirection();
        HeroineAnimation::Start(*mc, MC_Animation::StairsDown, 1.0f);
    }
    if (!steps->IsInTileLayer(mc->zLayer)) mc->MoveToTileLayer(steps->minTileLayer);
}

void MC_StateStairs::UpdateFromController()
{
    MC_Script* mc = MainCharacter();
    StairGroupScript* group = stairGroup.Get();
    MC_AnimationFinder* analyser = mc ? mc->TileMapAnalyser() : nullptr;
    if (!mc || !group || !stairParam || !analyser || !tabMoveAnalyser) return;
    mc->UpdateCurrentTile();
    analyser->UpdateDirectionsAndOutlines(MC_StateType::Stairs);
    const UserCommand command = tabMoveAnalyser->UpdatePath(MC_StateType::Stairs, analyser->stateParamArray);
    const int yDir = MoveDirectionMath::IsDown(stairParam->mcDirection) ? -1 : 1;

    // The end counts as reached when her feet are level with it or past it. Going up to an end at
    // 3.0, a foot height of 3.1 ends the climb; going down to 0.0, a height of -0.1 does.
    const float e = group->endYPos(yDir);
    const float h = HeroineAnimation::FeetTouchYPos(*mc);
    GameObject* landing = nullptr;
    if (yDir > 0 && e <= h) {
        landing = group->topSteps.Get();
    } else if (yDir < 0 && e >= h) {
        // Going down, she lands on the tile one row below the bottom step, not on the step itself.
        GameObject* bottom = group->bottomSteps.Get();
        ::TileMapGuide* guide = mc->TileMapGuide();
        auto* bottomTile = bottom ? bottom->GetComponent<TileScript>() : nullptr;
        landing = guide && bottomTile ? guide->GetTileGameObjecAtIndex(bottomTile->ResolvedIndex(), {0.0f, -1.0f}) : nullptr;
    }
    // A flight without a landing object still ends here; only SetOnGround is left out. Returning
    // keeps the code below from moving her beyond the end.
    if (landing || (yDir > 0 && e <= h) || (yDir < 0 && e >= h)) {
        if (landing) mc->SetOnGround(landing);
        ChangeToNewState(MC_StateType::StandMove, std::make_shared<MC_ParametersStandMove>(stairParam->lastStandMoveState));
        return;
    }

    const float facing = static_cast<float>(mc->GazeXDirection());
    const float t = HeroineAnimation::NormalizedAnimTime(*mc);
    // A smaller time than in the last frame means the loop has wrapped, so the step's origin
    // advances one tile both ways. From 0.95 to 0.05 she goes from 0.95 to 1.05 tiles past the old
    // origin, without a jump back.
    if (t < lastAnimationTime) {
        startPosition.x += Shared::tileSize * facing;
        startPosition.y += Shared::tileSize * static_cast<float>(yDir);
    }
    lastAnimationTime = t;
    mc->SetPosition({startPosition.x + t * facing * Shared::tileSize,
                     startPosition.y + t * static_cast<float>(yDir) * Shared::tileSize, mc->transform().position().z});

    const bool facesUp = mc->GazeXDirection() == group->xDirDownUp;
    const bool reverse = (command == UserCommand::Up && !facesUp) || (command == UserCommand::Down && facesUp) ||
                         (command == UserCommand::Left && facing > 0.0f) || (command == UserCommand::Right && facing < 0.0f);
    if (reverse) ChangeDirection(command);
}

void MC_StateStairs::ChangeDirection(UserCommand command)
{
    MC_Script* mc = MainCharacter();
    if (!mc || !stairParam) return;
    // The turn comes first because the origin shift below uses the new facing. Reversing at t =
    // 0.3 on a climb to the right puts the origin one tile further right and up and restarts at
    // 0.7; one tile minus 0.7 is again 0.3, so she stays in place. Storing 0.7 as the last time
    // keeps the next frame from seeing a false wrap.
    mc->ChangeGazeXDirection();
    stairParam->mcDirection = MoveDirectionMath::UserCommandToMoveDir(command);
    const float t = HeroineAnimation::NormalizedAnimTime(*mc);
    lastAnimationTime = 1.0f - t;
    const bool down = command == UserCommand::Down;
    HeroineAnimation::StartLoopAnimationAtTime(*mc, down ? MC_Animation::StairsDown : MC_Animation::StairsUp, 1.0f - t);
    startPosition.x -= Shared::tileSize * static_cast<float>(mc->GazeXDirection());
    startPosition.y += down ? Shared::tileSize : -Shared::tileSize;
}

bool MC_StateStairs::ShouldChangeXDirection(Vector2 userMove)
{
    MC_Script* mc = MainCharacter();
    return mc && userMove.x * static_cast<float>(mc->GazeXDirection()) < 0.0f;
}

// The parameters and the flight stay set until the next StateBegin replaces them.
void MC_StateStairs::LeaveState(MC_StateType /*newState*/) { lastAnimationTime = 0.0f; }

void MC_StateStairs::TabPointFromUser(Vector2 tabPoint, bool doubleTap, bool tileCenter)
{
    if (tabPoint == Shared::Vector2UnDefined() || doubleTap) return;
    if (MC_Script* mc = MainCharacter()) mc->TabToMoveAnalyser()->UpdateMoveGoal(Vector3(tabPoint.x, tabPoint.y, 0.0f), tileCenter);
}

void MC_StateStairs::Describe(FieldTable<MC_StateStairs>& /*t*/) {}
