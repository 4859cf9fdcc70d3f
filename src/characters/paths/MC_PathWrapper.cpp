/*
 * Passes questions about the walk on to the current path and supplies a fixed answer when there is
 * none. A path is made by CreateNewPath, started by GetFirstGoal and advanced by
 * ProgressToNextGoal, and these share the one optional path. Without it, positions come back as
 * the undefined point, so callers should check for a path before using them.
 */
#include "characters/paths/MC_PathWrapper.h"

#include "characters/MC_MoveGoal.h"
#include "core/shared/Shared.h"
#include "space/tiles/TileScript.h"

namespace {

Vector3 WithZ0(Vector2 p) { return Vector3(p.x, p.y, 0.0f); }

} // namespace

// The empty path made at construction counts as no path, so none is held.
MC_PathWrapper::MC_PathWrapper() = default;
MC_PathWrapper::MC_PathWrapper(MC_PathFinder::GuideSource guideSource) : pathFinder(std::move(guideSource)) {}

bool MC_PathWrapper::CreateNewPath(TileScript* fromTile, const MC_MoveGoal& goal, bool isOnStairs)
{
    TileScript* goalTile = goal.tile.Get();
    if (!fromTile || !goalTile || fromTile == goalTile) return false;
    // The finder's answer is assigned even when it is empty, so a failed search also removes the
    // previous path.
    path = pathFinder.CalculatePath(fromTile, goal, isOnStairs);
    return path.has_value();
}

bool MC_PathWrapper::IsPathValid() const { return path.has_value() && !path->goals.empty(); }

bool MC_PathWrapper::HasReachedEndTile(const TileScript* mcTile) const
{
    return IsPathValid() ? path->HasReachedEndTile(mcTile) : true;
}

bool MC_PathWrapper::HasReachedEndPosition(Vector2 position) const
{
    return IsPathValid() ? path->HasReachedEndPosition(position) : true;
}

bool MC_PathWrapper::ShouldProgressPath(const TileScript* mcTile) const
{
    // Only the existence of a path is tested here. One without way points answers for itself,
    // while the two end checks above count it as finished.
    return path ? path->HasReachedCurrentGoal(mcTile) : true;
}

Vector3 MC_PathWrapper::GetFirstGoal() { return WithZ0(path ? path->StartPath() : Shared::Vector2UnDefined()); }

Vector3 MC_PathWrapper::ProgressToNextGoal(const TileScript* mcTile)
{
    return WithZ0(path ? path->ProgressToNextGoal(mcTile) : Shared::Vector2UnDefined());
}

Vector3 MC_PathWrapper::GetCurrentGoal() const
{
    return WithZ0(path ? path->GetCurrentGoal() : Shared::Vector2UnDefined());
}

Vector2 MC_PathWrapper::GetEndGoal() const { return path ? path->GetEndGoal() : Shared::Vector2UnDefined(); }

UserCommand MC_PathWrapper::GetUserCommand(const TileScript* mcTile) const
{
    return path ? path->GetUserCommand(mcTile) : UserCommand::None;
}

bool MC_PathWrapper::IsFinalGoal(const TileScript* tile) const { return path && path->IsFinalGoal(tile); }
