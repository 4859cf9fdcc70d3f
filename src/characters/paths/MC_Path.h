#pragma once

// One walk of the heroine: the tile of the move goal it was made for, its way points in walking
// order (one to three tile centres: the entry landing of a flight, its exit landing, the end goal
// last), the flight it uses and the index of the way point she walks to. The path finder makes it;
// the path manager's wrapper owns it until a new tap on another tile, a reset or a new path
// replaces it. A path with no way points counts as no path.

#include "platform/base/Handle.h"
#include "platform/math/Vector.h"

#include <vector>

class TileGroupScript;
class TileScript;
enum class UserCommand;

class MC_Path {
public:
    Handle<TileScript> goalTile;
    std::vector<Vector2> goals;
    Handle<TileGroupScript> stairs;
    int currentStep = -1;

    // An empty path for goalTile using stairs (either may be none), not yet started.
    MC_Path(TileScript* goalTile, TileGroupScript* stairs);

    // Appends a way point.
    void AddGoal(Vector2 goal);
    // Before the start: step 0 and the first way point (the undefined point when there is none).
    // Once started: the undefined point, nothing changes.
    Vector2 StartPath();
    // Before the start the first way point, else the one at currentStep; the undefined point when
    // there is none.
    Vector2 GetCurrentGoal() const;
    // Before the start: StartPath(). On the current way point: the next one (the undefined point
    // past the last, the step still advancing). Elsewhere: the undefined point, no change.
    Vector2 ProgressToNextGoal(const TileScript* mcTile);
    // True before the start; else whether mcTile's centre is on the current way point. A step past
    // the last way point logs the failure and answers false.
    bool HasReachedCurrentGoal(const TileScript* mcTile) const;
    // Within 0.1 of the last way point; false for a path without way points.
    bool HasReachedEndPosition(Vector2 position) const;
    bool HasReachedEndTile(const TileScript* mcTile) const;
    // The last way point; the undefined point when there is none.
    Vector2 GetEndGoal() const;
    // None at the end tile; on the current way point's row Left or Right (equal x: Right); else
    // Up or Down towards it.
    UserCommand GetUserCommand(const TileScript* mcTile) const;
    // Whether the tile is the path's goal tile (a new tap there keeps the path).
    bool IsFinalGoal(const TileScript* newGoalTile) const;
    bool ShouldRecalculatePath(const TileScript* currentTouchTile) const { return IsFinalGoal(currentTouchTile); }
    // The goal tile becomes tile (after a layer change).
    void UpdateForNewGameLayer(TileScript* tile);
};
