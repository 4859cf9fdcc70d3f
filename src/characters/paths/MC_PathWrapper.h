#pragma once

// The holder of the heroine's path finder and her current path, owned by her path manager. It asks
// the finder for a new path and answers the path manager's questions about the current one; where
// there is no valid path (none, or one without way points) it answers as if the walk were over.

#include "characters/paths/MC_Path.h"
#include "characters/paths/MC_PathFinder.h"
#include "core/shared/MoveDirection.h"
#include "platform/math/Vector.h"

#include <optional>
#include <string>

class MC_MoveGoal;
class TileScript;

class MC_PathWrapper {
public:
    MC_PathFinder pathFinder;
    std::optional<MC_Path> path;

    MC_PathWrapper();
    explicit MC_PathWrapper(MC_PathFinder::GuideSource guideSource);

    // False, leaving the path alone, when either tile is none or fromTile is the goal's tile; else
    // the path becomes the finder's answer and the result is whether one came back.
    bool CreateNewPath(TileScript* fromTile, const MC_MoveGoal& goal, bool isOnStairs);
    // A path exists and holds at least one way point.
    bool IsPathValid() const;
    // True without a valid path.
    bool HasReachedEndTile(const TileScript* mcTile) const;
    bool HasReachedEndPosition(Vector2 position) const;
    // The path's HasReachedCurrentGoal; true without a path (nothing left to walk to).
    bool ShouldProgressPath(const TileScript* mcTile) const;
    // Starts the path: its first way point, z 0 (the undefined point without a path).
    Vector3 GetFirstGoal();
    Vector3 ProgressToNextGoal(const TileScript* mcTile);
    Vector3 GetCurrentGoal() const;
    Vector2 GetEndGoal() const;
    // None without a path.
    UserCommand GetUserCommand(const TileScript* mcTile) const;
    // False without a path.
    bool IsFinalGoal(const TileScript* tile) const;
    // Drops the path.
    void Reset() { path.reset(); }
    std::string GetDebuggerDisplay() const { return "MC_PathWrapper"; }
};
