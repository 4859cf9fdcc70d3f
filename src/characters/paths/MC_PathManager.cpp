/*
 * The current state asks UpdatePath for a command, and the state type picks a handler that asks
 * the wrapper whether to make a path, step to the next way point or go on as before. Between way
 * points the remembered mcMoveDir is simply repeated. The move goal changes its meaning on the
 * way: it holds the requested tile until a path starts and the current way point after that, so
 * from then on the destination is read from the path.
 */
#include "characters/paths/MC_PathManager.h"

#include "characters/MC_Script.h"
#include "characters/paths/MoveTargetPointer.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelManager.h"
#include "items/scene/SceneItemManager.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/StairGroupScript.h"
#include "space/tiles/TileGroupScript.h"
#include "space/tiles/TileScript.h"

#include <string>

namespace {

std::string NameOf(const Component* c) { return c ? c->name() : std::string("null"); }

} // namespace

MC_PathManager::MC_PathManager(MC_Script* mc, UserInput* /*user*/)
    : mainCharacter(mc),
      pathMoveController([this]() -> TileMapGuide* {
          // The heroine is resolved on each call, so the finder gets the tile map she has at that
          // moment. The lambda holds this manager's address, so the manager must stay where it was
          // constructed.
          MC_Script* heroine = mainCharacter.Get();
          return heroine ? heroine->TileMapGuide() : nullptr;
      }),
      moveGoal(mc)
{
    if (mc) levelManager = mc->LevelManager();
}

::LevelManager* MC_PathManager::Level()
{
    // Looked up again while the handle is empty, which covers a heroine who had no level manager
    // yet at construction.
    if (!levelManager) {
        if (MC_Script* heroine = mainCharacter.Get()) levelManager = heroine->LevelManager();
    }
    return levelManager.Get();
}

TileScript* MC_PathManager::CurrentTile()
{
    MC_Script* heroine = mainCharacter.Get();
    return heroine ? heroine->GetCurrentTile() : nullptr;
}

void MC_PathManager::UpdateMoveGoal(Vector3 goal, bool moveToTileCenter)
{
    const Vector2 point(goal.x, goal.y);
    if (moveToTileCenter)
        moveGoal.UpdateMoveGoalToTileCenter(point);
    else
        moveGoal.UpdateMoveGoal(point);
    MC_PathWrapper& wrapper = pathMoveController;
    // A repeated request for the tile the path was made for keeps the path and the walk goes on. A
    // path without a goalTile counts as different and is dropped, and the next standing update
    // then computes a new one.
    if (wrapper.path && wrapper.path->goalTile && wrapper.path->goalTile.Get() == moveGoal.tile.Get()) return;
    wrapper.Reset();
}

UserCommand MC_PathManager::UpdatePath(MC_StateType stateType, const std::array<MC_StateParametersPtr, 5>& /*parameters*/)
{
    return UpdatePath(stateType);
}

UserCommand MC_PathManager::UpdatePath(MC_StateType stateType)
{
    if (!moveGoal.DoesGoalExist()) return UserCommand::None;
    switch (stateType) {
    case MC_StateType::StandIdle: return FindCommandForStandIdleState();
    case MC_StateType::StandMove: return FindCommandForStandMove();
    case MC_StateType::Stairs: return FindDirectionForStairState();
    // States without a handler of their own use no path: the command points straight from her to
    // the move goal.
    default: return MoveDirectionMath::MoveDirToCommand(moveGoal.FindDirectionFromMC());
    }
}

UserCommand MC_PathManager::FindCommandForStandIdleState()
{
    MC_Script* heroine = mainCharacter.Get();
    if (heroine) {
        ILayerController* layers = heroine->GameLayerController();
        // No path is made while a layer shift runs or an item holds her. The move goal stays set,
        // so a later call tries again.
        if (layers && layers->LayerShiftInProgress()) return UserCommand::None;
        SceneItemManager* items = heroine->ItemManager();
        if (items && items->MustStayOnItem()) return UserCommand::None;
    }
    return CreatePathAndStart(false);
}

UserCommand MC_PathManager::CreatePathAndStart(bool onStairs)
{
    // This also fails when she already stands on the goal's tile. Clearing the direction keeps an
    // old one from being repeated.
    if (!pathMoveController.CreateNewPath(CurrentTile(), moveGoal, onStairs)) {
        mcMoveDir = MoveDirection::None;
        return UserCommand::None;
    }
    return StartPath(false);
}

UserCommand MC_PathManager::FindCommandForStandMove()
{
    TileScript* tile = CurrentTile();
    // The end check comes first because it is also true without a valid path, so one branch covers
    // both a finished path and a dropped one. If her tile is the move goal's tile by then,
    // CreateNewPath refuses and the result is None.
    if (pathMoveController.HasReachedEndTile(tile)) return CreatePathAndStart(false);
    if (!pathMoveController.ShouldProgressPath(tile)) return MoveDirectionMath::MoveDirToCommand(mcMoveDir);
    return ProgressPath();
}

UserCommand MC_PathManager::ProgressPath()
{
    TileScript* tile = CurrentTile();
    // The path must advance before the command is asked for, otherwise the command would still
    // belong to the way point she has just reached.
    const Vector3 p = pathMoveController.ProgressToNextGoal(tile);
    moveGoal.UpdateMoveGoalToTileCenter(Vector2(p.x, p.y));
    const UserCommand command = pathMoveController.GetUserCommand(tile);
    mcMoveDir = MoveDirectionMath::UserCommandToMoveDir(command);
    return command;
}

UserCommand MC_PathManager::FindDirectionForStairState()
{
    TileScript* tile = CurrentTile();
    if (pathMoveController.IsPathValid()) {
        if (!pathMoveController.ShouldProgressPath(tile)) return MoveDirectionMath::MoveDirToCommand(mcMoveDir);
        if (!pathMoveController.HasReachedEndTile(tile)) return ProgressPath();
        // At the end of the path the stairs state gets None, where the walking state would try to
        // make a new path.
        return UserCommand::None;
    }
    // Unlike the other states a failed path leaves the remembered direction as it was.
    if (!pathMoveController.CreateNewPath(tile, moveGoal, true)) return UserCommand::None;
    return StartPath(true);
}

UserCommand MC_PathManager::StartPath(bool adjustOnStairs)
{
    TileScript* tile = CurrentTile();
    // GetFirstGoal starts the path as well as returning a point, so it has to run before
    // GetUserCommand.
    const Vector3 first = pathMoveController.GetFirstGoal();
    moveGoal.UpdateMoveGoalToTileCenter(Vector2(first.x, first.y));
    UserCommand command = pathMoveController.GetUserCommand(tile);
    if (adjustOnStairs && (command == UserCommand::Left || command == UserCommand::Right)) {
        MC_Script* heroine = mainCharacter.Get();
        TileScript* ground = heroine ? heroine->GetCurrentGoundTile() : nullptr;
        auto* flight = tile ? dynamic_cast<StairGroupScript*>(tile->GetTileGroup()) : nullptr;
        Console::Log("Path", "Stairs pathCommand " + UserCommandName(command) + " mcTile " + NameOf(tile) +
                                 " groundtile " + NameOf(ground) + " stairs " + NameOf(flight));
        if (flight) {
            TileScript* bottom = flight->BottomStep();
            TileScript* top = flight->TopStep();
            // At the ends of a flight a sideways command becomes a vertical one. The bottom is
            // tested with her own tile and the top with her ground tile: if she got Left with tile
            // index 40 and the bottom step is also 40, the command becomes Down. Between the ends
            // the sideways command stands and is only logged.
            if (bottom && tile && bottom->tileIndex == tile->tileIndex) {
                command = UserCommand::Down;
                Console::Log("Path", "pathCommand changed to Down " + flight->name());
            } else if (top && ground && top->tileIndex == ground->tileIndex) {
                command = UserCommand::Up;
                Console::Log("Path", "pathCommand changed to Up");
            } else {
                Console::LogWarning("Path", "Stairs received command " + UserCommandName(command) + " mcTile " +
                                                NameOf(tile) + " stairs " + flight->name());
            }
        }
    }
    // Stored after the stairs correction, so the following updates repeat Up or Down and not the
    // sideways command it replaced.
    mcMoveDir = MoveDirectionMath::UserCommandToMoveDir(command);
    ShowPointer();
    return command;
}

void MC_PathManager::ShowPointer()
{
    ::LevelManager* level = Level();
    MoveTargetPointer* pointer = level ? MoveTargetPointer::OfLevel(level) : nullptr;
    if (!pointer) return;
    MC_Script* heroine = mainCharacter.Get();
    const float z = heroine ? heroine->transform().position().z : 0.0f;
    // The marker takes the path's end goal because the move goal already holds the first way
    // point.
    pointer->ShowAtPosition(pathMoveController.GetEndGoal(), MoveTargetPointer::ShowType::SolenneMoveTarget, z);
}

void MC_PathManager::UpdateForNewGameLayer()
{
    MC_Script* heroine = mainCharacter.Get();
    moveGoal.UpdateForNewGameLayer(heroine ? heroine->TileMapGuide() : nullptr);
}

void MC_PathManager::Reset()
{
    // mcMoveDir keeps its value, but without a move goal UpdatePath returns None before reading
    // it.
    moveGoal.Reset();
    pathMoveController.Reset();
}
