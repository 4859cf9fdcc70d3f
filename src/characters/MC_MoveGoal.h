#pragma once

// The point the heroine is heading for and the tile under it. Her path manager owns exactly one,
// made with it and living as long as it. A tap sets it, a running path moves it onto each way point
// in turn, and the standing state asks it whether she has anywhere to go. No goal is the undefined
// point (10000, 10000); a goal at any other point, the origin included, exists. The direction tests
// measure from her reference point (her camera point) with a dead zone of 0.5 across and 0.6 up and
// down, both strict.

#include "core/shared/MoveDirection.h"
#include "platform/base/Handle.h"
#include "platform/math/Vector.h"

class LevelManager;
class MC_Script;
class TileMapGuide;
class TileScript;

class MC_MoveGoal {
public:
    explicit MC_MoveGoal(MC_Script* mc);

    // The tile under the goal point, in the layer that was current when it was set. Reset keeps it.
    Handle<TileScript> tile;
    Handle<MC_Script> mainCharacter;
    Handle<LevelManager> game;

    Vector2 GoalPosition() const { return _goalPosition; }
    // Changes only the point.
    void SetGoalPosition(Vector2 point) { _goalPosition = point; }
    // The point is not the undefined point.
    bool DoesGoalExist() const;
    // No goal; the tile stays.
    void Reset();

    // tile = the tile under the point in the current layer's map (the map's outside tile off the
    // map); the point itself becomes the goal. Without a map only the point is set.
    void UpdateMoveGoal(Vector2 touchPoint);
    // The same, but the goal becomes the tile's centre.
    void UpdateMoveGoalToTileCenter(Vector2 touchPoint);
    // With a tile: the tile of tg under the old tile's centre; the point is unchanged. Nothing
    // without a tile or without tg.
    void UpdateForNewGameLayer(TileMapGuide* tg);

    // None without a goal; Right when goal x - x > 0.5, Left when < -0.5, else None.
    MoveDirection GetHorizontalDirection(Vector2 mcPosition) const;
    MoveDirection GetHorizontalDirection() const;
    // None without a goal; Up when goal y - y > 0.6, Down when < -0.6, else None.
    MoveDirection GetVerticalDirection(Vector2 mcPosition) const;
    MoveDirection GetVerticalDirection() const;
    // |dx| > |dy| from her reference point.
    bool ShouldMoveHorizontal() const;
    // Horizontal or vertical direction from mcPosition; the choice between them is made from her
    // reference point.
    MoveDirection FindDirectionFromMC(Vector2 mcPosition) const;
    MoveDirection FindDirectionFromMC() const;
    // |goal x - her x| < 0.6.
    bool MCHasReachedGoal() const;
    // When her tile's row differs from the goal tile's: the goal becomes the centre of the tile
    // under (goal x, her y). Nothing without her tile or the goal tile.
    void ProjectTouchPointToHorizontalDir();
    // When her tile's column differs from the goal tile's: the goal becomes the centre of the tile
    // under (her x, goal y).
    void ProjectTouchPointToVerticalDir();

private:
    // Her reference point; the origin without a heroine.
    Vector2 MCPosition() const;
    TileMapGuide* CurrentGuide() const;

    Vector2 _goalPosition;
};
