/*
 * Connects the heroine to her path manager, which holds the move goal, and to the analyser that
 * works out directions and outlines around her. Both are fetched on first use and then kept, so
 * callers go through the accessors rather than the fields. Goal changes go to the path manager
 * alone, while turning or entering a layer also refreshes the analyser. The analyser may be
 * missing and is checked at each use; the path manager is created on demand and used unchecked.
 */
#include "characters/MC_Script.h"

// The heroine's operations that go through her path manager and her neighbourhood analyser.

#include "characters/MC_MoveGoal.h"
#include "characters/MC_StateController.h"
#include "characters/paths/MC_AnimationFinder.h"
#include "characters/paths/MC_PathManager.h"
#include "characters/skeleton/MC_SkeletonController.h"
#include "core/input/UserInput.h"
#include "core/input/UserInputSeams.h"
#include "core/layer/GameLayer.h"
#include "items/scene/SceneItemManager.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"

namespace {

// The level's user input record, through the user input manager on the level manager's object.
UserInput* LevelUserInput(LevelManager* level)
{
    auto* inputManager = level ? level->GetComponent<ILevelUserInput>() : nullptr;
    return inputManager ? inputManager->UserInput() : nullptr;
}

} // namespace

// The leading :: picks the file's helper; without it the name would resolve to this method, which
// takes no argument.
UserInput* MC_Script::LevelUserInput() { return ::LevelUserInput(LevelManager()); }

MC_PathManager* MC_Script::TabToMoveAnalyser()
{
    // The input record is looked up once, at creation, and is null when the level has no input
    // manager at that moment.
    if (!tabToMoveAnalyser) tabToMoveAnalyser = std::make_shared<MC_PathManager>(this, LevelUserInput());
    return tabToMoveAnalyser.get();
}

MC_AnimationFinder* MC_Script::TileMapAnalyser()
{
    if (!tileMapAnalyser) tileMapAnalyser = GetComponent<MC_AnimationFinder>();
    return tileMapAnalyser.Get();
}

SceneItemManager* MC_Script::ItemManager()
{
    ::GameLayer* layer = GetGameLayer();
    // The cached manager belongs to one layer, so a change of layer or an emptied handle fetches
    // it again. With no layer at all, the last manager found is returned.
    if (layer && (layer != itemLayer_.Get() || !itemManager)) {
        itemManager = layer->ItemManager<SceneItemManager>();
        itemLayer_ = layer;
    }
    return itemManager.Get();
}

void MC_Script::SetMoveGoal(Vector2 point) { TabToMoveAnalyser()->UpdateMoveGoal(Vector3(point), true); }

// Passing false for tileCenter asks for her own position as the goal, not the centre of her tile.
void MC_Script::SetMoveGoalToCurrentPos() { TabToMoveAnalyser()->UpdateMoveGoal(CameraTargetPos(), false); }

void MC_Script::HasReachedGoal()
{
    TileScript* goalTile = TabToMoveAnalyser()->MoveGoal().tile.Get();
    // The currentTile check comes first because a goal without a tile is null too, and two nulls
    // would otherwise compare equal and report an arrival.
    if (currentTile && currentTile.Get() == goalTile && onMoveGoalReached.subscriberCount() > 0) onMoveGoalReached.Raise();
}

void MC_Script::UpdateMoveGoal(Vector2 goal, bool tileCenter) { TabToMoveAnalyser()->UpdateMoveGoal(Vector3(goal), tileCenter); }

Subscription MC_Script::SubscribeMoveGoalReached(std::function<void()> handler)
{
    return onMoveGoalReached.Subscribe(std::move(handler));
}

void MC_Script::ChangeToWalkingState()
{
    // She may be walking already, and a second request would serve no purpose.
    if (CurrentStateType() != MC_StateType::StandMove) RequestState(MC_StateType::StandMove);
}

void MC_Script::ResetMoveGoal() { TabToMoveAnalyser()->MoveGoal().Reset(); }

void MC_Script::ForceUpdateDirectionsAndOutlines()
{
    if (MC_AnimationFinder* analyser = TileMapAnalyser()) analyser->ForceUpdateDirectionsAndOutlines(CurrentStateType());
}

void MC_Script::RefreshDirectionsForNewTiles()
{
    // Analyses as if she stood idle, whatever her state, unlike the method above, which passes the
    // current one.
    if (MC_AnimationFinder* analyser = TileMapAnalyser()) analyser->ForceUpdateDirectionsAndOutlines(MC_StateType::StandIdle);
}

void MC_Script::AnalyseForCurrentState()
{
    if (MC_AnimationFinder* analyser = TileMapAnalyser()) analyser->UpdateDirectionsAndOutlines(CurrentStateType());
}

void MC_Script::InsertIntoNewLayer()
{
    // zLayer is -1 only before her first tile-layer move; she then enters at the front-most floor.
    if (::GameLayer* layer = GetGameLayer())
        layer->SetZInTileLayer(&transform(), zLayer < 0 ? 0 : zLayer, static_cast<int>(ZKeyinZLayer::MainCharacter));
    // The tile is updated after she is placed in the layer and before the analyser and the path
    // manager run, so that neither starts from the tile she stood on in the previous layer.
    UpdateCurrentTile();
    if (MC_AnimationFinder* analyser = TileMapAnalyser())
        analyser->ForceUpdateDirectionsAndOutlines(MC_StateType::StandIdle);
    TabToMoveAnalyser()->UpdateForNewGameLayer();
}

void MC_Script::TurnTowardsPoint(Vector2 point)
{
    if (!IsXBehind(point.x, turnSensitivity)) return;
    ChangeGazeXDirection();
    // The directions were worked out for her old facing, so they are renewed once she has turned.
    if (MC_AnimationFinder* analyser = TileMapAnalyser()) analyser->UpdateDirectionsAndOutlines(CurrentStateType());
}

void MC_Script::RespawnWhenDiscovered()
{
    RequestState(MC_StateType::Falling);
    // The path manager and the input record are reset whether or not the fall was accepted, so
    // that movement asked for before the discovery is not carried on.
    TabToMoveAnalyser()->Reset();
    if (UserInput* input = LevelUserInput()) input->Reset();
}

void MC_Script::AnimationSpeed(float speed)
{
    if (MC_SkeletonController* s = Skeleton()) s->AnimationSpeed(speed);
}

// The state passed in makes no difference: a call always resets the path manager.
void MC_Script::ChangeGameState(::LevelManager::InputState /*gameState*/) { TabToMoveAnalyser()->Reset(); }
