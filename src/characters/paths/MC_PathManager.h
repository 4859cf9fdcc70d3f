#pragma once

// Turns the heroine's move goal into one user command per frame. It keeps the move goal (a tap
// sets it; once a path starts it holds the current way point), has the path finder compute a path
// when the current state needs one, walks the path way point by way point and hands the current
// state the command towards the next one. Made on first use by the heroine's component, which owns
// it; lives as long as she does and holds at most one path.

#include "characters/MC_MoveGoal.h"
#include "characters/MC_StateParameters.h"
#include "characters/paths/MC_PathWrapper.h"
#include "core/shared/MC_StateType.h"
#include "core/shared/MoveDirection.h"
#include "platform/base/Handle.h"
#include "platform/math/Vector.h"

#include <array>

class LevelManager;
class MC_Script;
class MoveTargetPointer;
class UserInput;

class MC_PathManager {
public:
    Handle<MC_Script> mainCharacter;
    MoveDirection mcMoveDir = MoveDirection::None;
    MC_PathWrapper pathMoveController;
    Handle<::LevelManager> levelManager;

    // For the heroine mc; the user input is not kept.
    MC_PathManager(MC_Script* mc, UserInput* user);

    MC_MoveGoal& MoveGoal() { return moveGoal; }
    // The goal from goal.x, goal.y (z ignored): the centre of the tile under it when
    // moveToTileCenter, else the point itself. A path made for another tile is dropped.
    void UpdateMoveGoal(Vector3 goal, bool moveToTileCenter);
    // The command of this frame for a state of stateType; None without a move goal. parameters is
    // not consulted.
    UserCommand UpdatePath(MC_StateType stateType, const std::array<MC_StateParametersPtr, 5>& parameters);
    UserCommand UpdatePath(MC_StateType stateType);
    // The move goal's tile is found again in the heroine's current tile map (after a layer change).
    void UpdateForNewGameLayer();
    // No move goal and no path.
    void Reset();

private:
    UserCommand FindCommandForStandIdleState();
    UserCommand FindCommandForStandMove();
    UserCommand FindDirectionForStairState();
    // Computes a path from her tile; None (and no direction) when none comes back.
    UserCommand CreatePathAndStart(bool onStairs);
    // Starts the new path: the move goal onto its first way point, the command towards it, the pointer.
    UserCommand StartPath(bool adjustOnStairs);
    // The next way point once she stands on the current one.
    UserCommand ProgressPath();
    TileScript* CurrentTile();
    ::LevelManager* Level();
    void ShowPointer();

    MC_MoveGoal moveGoal;
};
