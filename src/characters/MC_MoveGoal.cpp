/*
 * Keeps the heroine's goal point with its tile, and turns the offset from her to that point into a
 * move direction. The update methods look the tile up in the map of her current layer, which is
 * fetched anew on each call. The direction tests choose the axis with the larger distance, then
 * apply that axis's dead zone. The two project methods straighten a goal onto her row or column.
 */
#include "characters/MC_MoveGoal.h"

#include "characters/MC_Script.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "core/shared/Shared.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"

#include <cmath>

namespace {

constexpr float kHorizontalDeadZone = 0.5f;
constexpr float kVerticalDeadZone = 0.6f;

// Accepts a null cell, so map lookups can be passed in directly; the result is then null too.
TileScript* TileOf(GameObject* cell) { return cell ? cell->GetComponent<TileScript>() : nullptr; }

LevelManager* LevelOfContext()
{
    LevelContext* context = LevelContext::Current();
    return context ? context->Level<LevelManager>() : nullptr;
}

} // namespace

// game is looked up once, here, and stays null when no level context exists at that moment.
MC_MoveGoal::MC_MoveGoal(MC_Script* mc)
    : mainCharacter(mc), game(LevelOfContext()), _goalPosition(Shared::Vector2UnDefined())
{
}

// An exact comparison works because the undefined point is stored as it is, never computed.
bool MC_MoveGoal::DoesGoalExist() const { return _goalPosition != Shared::Vector2UnDefined(); }

void MC_MoveGoal::Reset() { _goalPosition = Shared::Vector2UnDefined(); }

Vector2 MC_MoveGoal::MCPosition() const
{
    MC_Script* mc = mainCharacter.Get();
    return mc ? mc->CameraTargetPos().xy() : Vector2::zero();
}

TileMapGuide* MC_MoveGoal::CurrentGuide() const
{
    MC_Script* mc = mainCharacter.Get();
    return mc ? MC_Script::TileMapGuideOf(mc->GetGameLayer()) : nullptr;
}

void MC_MoveGoal::UpdateMoveGoal(Vector2 touchPoint)
{
    if (TileMapGuide* guide = CurrentGuide()) tile = TileOf(guide->GetTileGameObjecAtPosition(Vector3(touchPoint)));
    _goalPosition = touchPoint;
}

void MC_MoveGoal::UpdateMoveGoalToTileCenter(Vector2 touchPoint)
{
    TileMapGuide* guide = CurrentGuide();
    if (!guide) {
        _goalPosition = touchPoint;
        return;
    }
    // The tile and the centre must come from the same touch point; the goal is overwritten only
    // after both lookups have used it.
    tile = TileOf(guide->GetTileGameObjecAtPosition(Vector3(touchPoint)));
    _goalPosition = guide->GetTilePositionAt(Vector3(touchPoint), {0.0f, 0.0f}).xy();
}

void MC_MoveGoal::UpdateForNewGameLayer(TileMapGuide* tg)
{
    TileScript* old = tile.Get();
    if (!old || !tg) return;
    // The old tile's position is used, not the goal point. If the new map gives no tile there, the
    // handle becomes empty.
    tile = TileOf(tg->GetTileGameObjecAtPosition(old->transform().position()));
}

MoveDirection MC_MoveGoal::GetHorizontalDirection(Vector2 mcPosition) const
{
    if (!DoesGoalExist()) return MoveDirection::None;
    const float dx = _goalPosition.x - mcPosition.x;
    if (dx > kHorizontalDeadZone) return MoveDirection::Right;
    if (dx < -kHorizontalDeadZone) return MoveDirection::Left;
    return MoveDirection::None;
}

MoveDirection MC_MoveGoal::GetHorizontalDirection() const { return GetHorizontalDirection(MCPosition()); }

MoveDirection MC_MoveGoal::GetVerticalDirection(Vector2 mcPosition) const
{
    if (!DoesGoalExist()) return MoveDirection::None;
    const float dy = _goalPosition.y - mcPosition.y;
    if (dy > kVerticalDeadZone) return MoveDirection::Up;
    if (dy < -kVerticalDeadZone) return MoveDirection::Down;
    return MoveDirection::None;
}

MoveDirection MC_MoveGoal::GetVerticalDirection() const { return GetVerticalDirection(MCPosition()); }

bool MC_MoveGoal::ShouldMoveHorizontal() const
{
    const Vector2 mc = MCPosition();
    // A tie counts as vertical. There is no test for a goal here; FindDirectionFromMC still gives
    // None without one, as both direction methods test for it.
    return std::fabs(_goalPosition.x - mc.x) > std::fabs(_goalPosition.y - mc.y);
}

MoveDirection MC_MoveGoal::FindDirectionFromMC(Vector2 mcPosition) const
{
    // The other axis is not tried when the chosen one is inside its dead zone. With her at (0, 0),
    // a goal at (3, 1) gives Right, while (0.4, 0.3) picks horizontal and gives None.
    return ShouldMoveHorizontal() ? GetHorizontalDirection(mcPosition) : GetVerticalDirection(mcPosition);
}

MoveDirection MC_MoveGoal::FindDirectionFromMC() const { return FindDirectionFromMC(MCPosition()); }

// Only x counts, so a goal on another floor straight above her is reached. The limit is wider than
// the horizontal dead zone: at a distance of 0.55 the goal is reached although
// GetHorizontalDirection still gives a side.
bool MC_MoveGoal::MCHasReachedGoal() const { return std::fabs(_goalPosition.x - MCPosition().x) < 0.6f; }

// Needs a goal to be set: the tile test below does not prove there is one, because Reset keeps the
// tile.
void MC_MoveGoal::ProjectTouchPointToHorizontalDir()
{
    MC_Script* mc = mainCharacter.Get();
    TileScript* own = mc ? mc->GetCurrentTile() : nullptr;
    TileScript* goalTile = tile.Get();
    TileMapGuide* guide = CurrentGuide();
    if (!own || !goalTile || !guide) return;
    // Rows are compared by the height of the tile centres, with a small tolerance for float error.
    // On the same row the goal keeps its exact point and is not moved to a centre.
    if (std::fabs(own->transform().position().y - goalTile->transform().position().y) < 1e-5f) return;
    const Vector3 p(_goalPosition.x, MCPosition().y, 0.0f);
    // Only the point changes; tile still refers to the tile found before the projection.
    _goalPosition = guide->GetTilePositionAt(p, {0.0f, 0.0f}).xy();
}

void MC_MoveGoal::ProjectTouchPointToVerticalDir()
{
    MC_Script* mc = mainCharacter.Get();
    TileScript* own = mc ? mc->GetCurrentTile() : nullptr;
    TileScript* goalTile = tile.Get();
    TileMapGuide* guide = CurrentGuide();
    if (!own || !goalTile || !guide) return;
    // The same test for columns, by the x of the tile centres: a goal in her own column is left as
    // it is.
    if (std::fabs(own->transform().position().x - goalTile->transform().position().x) < 1e-5f) return;
    const Vector3 p(MCPosition().x, _goalPosition.y, 0.0f);
    _goalPosition = guide->GetTilePositionAt(p, {0.0f, 0.0f}).xy();
}
