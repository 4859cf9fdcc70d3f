/*
 * Keeps the way points of one walk together with an index into them. The index is -1 before the
 * start and then counts up through the points; when it equals the number of points, the path is
 * used up. StartPath is the step from -1 to 0, ProgressToNextGoal moves on one point when the
 * given tile is centred on the current one, and GetUserCommand turns the way to the current point
 * into a command without moving the index. Missing points are reported as the shared undefined
 * point, so callers must compare results with it.
 */
#include "characters/paths/MC_Path.h"

#include "core/shared/MoveDirection.h"
#include "core/shared/Shared.h"
#include "platform/log/Console.h"
#include "space/tiles/TileGroupScript.h"
#include "space/tiles/TileScript.h"

#include <cmath>
#include <string>

namespace {

Vector2 TileCentre(const TileScript* tile) { return Vector2(tile->transform().position()); }

} // namespace

MC_Path::MC_Path(TileScript* goalTile_, TileGroupScript* stairs_) : goalTile(goalTile_), stairs(stairs_) {}

void MC_Path::AddGoal(Vector2 goal) { goals.push_back(goal); }

Vector2 MC_Path::StartPath()
{
    if (currentStep != -1) return Shared::Vector2UnDefined();
    currentStep = 0;
    return goals.empty() ? Shared::Vector2UnDefined() : goals.front();
}

Vector2 MC_Path::GetCurrentGoal() const
{
    // Reading -1 as step 0 lets GetUserCommand steer towards the first point before the path has
    // been started.
    const int step = currentStep < 0 ? 0 : currentStep;
    if (step >= static_cast<int>(goals.size())) return Shared::Vector2UnDefined();
    return goals[static_cast<std::size_t>(step)];
}

Vector2 MC_Path::ProgressToNextGoal(const TileScript* mcTile)
{
    if (currentStep == -1) return StartPath();
    if (!mcTile || currentStep >= static_cast<int>(goals.size())) return Shared::Vector2UnDefined();
    // The tile centre must compare equal to the way point. A point that is no tile centre would
    // never be passed, and the path would stay on it.
    if (TileCentre(mcTile) != goals[static_cast<std::size_t>(currentStep)]) return Shared::Vector2UnDefined();
    ++currentStep;
    return GetCurrentGoal();
}

bool MC_Path::HasReachedCurrentGoal(const TileScript* mcTile) const
{
    if (currentStep == -1) return true;
    if (currentStep >= static_cast<int>(goals.size())) {
        Debug::LogError("Exception in MC_Path.HasReachedCurrentGoal: way point " + std::to_string(currentStep) +
                        " of " + std::to_string(goals.size()) + " is out of range");
        return false;
    }
    return mcTile && TileCentre(mcTile) == goals[static_cast<std::size_t>(currentStep)];
}

bool MC_Path::HasReachedEndPosition(Vector2 position) const
{
    if (goals.empty()) return false;
    return (position - goals.back()).sqrMagnitude() < 0.01f;
}

bool MC_Path::HasReachedEndTile(const TileScript* mcTile) const
{
    return mcTile && HasReachedEndPosition(TileCentre(mcTile));
}

Vector2 MC_Path::GetEndGoal() const { return goals.empty() ? Shared::Vector2UnDefined() : goals.back(); }

UserCommand MC_Path::GetUserCommand(const TileScript* mcTile) const
{
    if (!mcTile || HasReachedEndTile(mcTile)) return UserCommand::None;
    const Vector2 g = GetCurrentGoal();
    if (g == Shared::Vector2UnDefined()) return UserCommand::None;
    const Vector2 t = TileCentre(mcTile);
    // Height comes before the sideways direction: a goal at (6, 3) seen from (2, 1) gives Up, and
    // Left or Right follows only once the rows match within 0.01.
    if (std::fabs(t.y - g.y) < 0.01f) return t.x > g.x ? UserCommand::Left : UserCommand::Right;
    return t.y > g.y ? UserCommand::Down : UserCommand::Up;
}

bool MC_Path::IsFinalGoal(const TileScript* newGoalTile) const { return newGoalTile && goalTile.Get() == newGoalTile; }

void MC_Path::UpdateForNewGameLayer(TileScript* tile) { goalTile = tile; }
