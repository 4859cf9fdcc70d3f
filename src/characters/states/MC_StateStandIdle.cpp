/*
 * Keeps the heroine in her idle animation until a move goal exists, then turns the path manager's
 * command into a request for another state. A tap stores the goal and turns her;
 * UpdateFromController picks the goal up and repeats its request each frame until she can leave.
 * Stairs are never requested from here directly, because the walking state must first bring her to
 * the flight's start point.
 */
#include "characters/states/MC_StateStandIdle.h"

#include "characters/MC_Script.h"
#include "characters/paths/MC_AnimationFinder.h"
#include "characters/paths/MC_PathManager.h"
#include "characters/states/HeroineAnimation.h"
#include "core/layer/GameLayerSeams.h"
#include "core/shared/Shared.h"
#include "items/scene/SceneItemManager.h"
#include "platform/content/ComponentRegistry.h"
#include "space/tiles/TileScript.h"

HUSH_REGISTER_COMPONENT(MC_StateStandIdle);

void MC_StateStandIdle::StateBegin(const MC_StateParametersPtr& /*parameters*/)
{
    MC_Script* mc = MainCharacter();
    if (!mc) return;
    HeroineAnimation::Start(*mc, MC_Animation::Idle, 1.0f);
    ILayerController* layers = mc->GameLayerController();
    // The idle animation has already been started, so a layer shift holds back only the tile, the
    // analysis and the item manager's update.
    if (layers && layers->LayerShiftInProgress()) return;
    mc->UpdateCurrentTile();
    if (MC_AnimationFinder* analyser = mc->TileMapAnalyser()) analyser->UpdateDirectionsAndOutlines(MC_StateType::StandIdle);
    if (SceneItemManager* items = mc->ItemManager()) items->UpdateCurrentIndexBeginSelected(mc->GetCurrentTileIndex(), false);
}

void MC_StateStandIdle::UpdateFromController()
{
    MC_Script* mc = MainCharacter();
    MC_AnimationFinder* analyser = mc ? mc->TileMapAnalyser() : nullptr;
    if (!mc || !tabMoveAnalyser || !analyser || !tabMoveAnalyser->MoveGoal().DoesGoalExist()) return;
    const UserCommand command = tabMoveAnalyser->UpdatePath(MC_StateType::StandIdle, analyser->stateParamArray);
    MC_StateParametersPtr p = analyser->ParametersForComand(command);
    if (p && p->state == MC_StateType::Stairs) {
        if (auto* stairs = dynamic_cast<MC_ParametersStairs*>(p.get())) {
            const int behind = -mc->GazeXDirection();
            TileScript* steps = stairs->mcSteps.Get();
            // Which side counts depends on the end she stands at: at the bottom a flight going up
            // behind her makes her turn, at the top one going down.
            const bool flightBehind = steps && (stairs->mcIsAtBottom ? steps->IsStairsUpInDir(behind)
                                                                     : steps->IsStairsDownInDir(behind));
            if (flightBehind) mc->ChangeGazeXDirection();
        }
        // From standing she always starts walking; the walking state takes her onto the flight.
        p = std::make_shared<MC_ParametersStandMove>(MC_MoveSpeedType::walk);
    }
    // While another animation is still current the request is dropped, but the goal remains, so
    // the next frame works it out again.
    if (p && HeroineAnimation::IsCurrentAnimation(*mc, MC_Animation::Idle)) ChangeToNewState(p->state, p);
}

void MC_StateStandIdle::TabPointFromUser(Vector2 tabPoint, bool /*doubleTap*/, bool /*tileCenter*/)
{
    MC_Script* mc = MainCharacter();
    if (!mc || tabPoint == Shared::Vector2UnDefined()) return;
    // Unlike the moving states, this one accepts a double tap as a goal too, and it passes the
    // point on without tile centring.
    mc->TurnTowardsPoint(tabPoint);
    mc->TabToMoveAnalyser()->UpdateMoveGoal(Vector3(tabPoint.x, tabPoint.y, 0.0f), false);
}

void MC_StateStandIdle::Describe(FieldTable<MC_StateStandIdle>& /*t*/) {}
