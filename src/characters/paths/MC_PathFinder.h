#pragma once

// Turns the heroine's current tile and her move goal into a path of one to three way points: the
// landing where she steps onto a stair flight, the landing where she leaves it, and the end goal
// moved to a place she can reach (clamped to the end of her floor, onto a landing, or onto the
// floor under a flight). It makes no graph search: it looks at the floor she stands on and uses at
// most one flight, so a goal further away takes further taps. Owned by the path manager's wrapper
// for the heroine's life; it keeps the end goal being worked out and the tile map guide it reads,
// looked up again at the start of every calculation so a path is computed on the current layer.

#include "platform/base/Handle.h"
#include "platform/math/Vector.h"

#include <functional>
#include <optional>
#include <vector>

class GroundGroupScript;
class MC_MoveGoal;
class MC_Path;
class StairGroupScript;
class TileGroupScript;
class TileMapGuide;
class TileScript;

class MC_PathFinder {
public:
    // Where the current game layer's tile map guide comes from; the path manager points it at the
    // heroine's. Without a source (or when it gives none) the guide above the heroine's tile is used.
    using GuideSource = std::function<TileMapGuide*()>;

    Vector2 endGoal;
    // Added to y values in the choice between two flights; nothing changes it.
    float floorMarginY = 0.0f;

    MC_PathFinder();
    explicit MC_PathFinder(GuideSource guideSource);
    ~MC_PathFinder();

    // The path from mcAirTile (the air-level tile she occupies) to the move goal's tile. Her own
    // tile gives a path without way points; none when the stairs state finds no step near her, when
    // the goal lies on another level with no flight to reach it, or without tiles.
    std::optional<MC_Path> CalculatePath(TileScript* mcAirTile, const MC_MoveGoal& touchGoal, bool onStairs);
    // Of two flights joined to her floor, the one a tap on touchTile takes; none when neither fits.
    // fromTile is not consulted. May move endGoal's y onto the chosen flight.
    StairGroupScript* ChooseStairGroup(StairGroupScript* stairs1, StairGroupScript* stairs2,
                                       GroundGroupScript* mcGroundGroup, TileScript* fromTile, TileScript* touchTile);
    // desiredTile's x clamped to the walkable end of startStandGroup (or its walkable group) in the
    // direction of the tap, at startTile's y. Without a group: desiredTile's x at startTile's y.
    Vector2 FindHorizontalEndGoal(TileScript* startTile, TileScript* desiredTile, TileGroupScript* startStandGroup);
    // A goal inside a flight's bounds: the floor under the flight when the point lies well below the
    // slope (both bottom connectors present), else the end of the flight she is not at.
    Vector2 FindEndGoalInsideStairBounds(const MC_MoveGoal& desiredGoal, TileScript* mcTile, StairGroupScript* stairGroup);
    // A goal beside, over or under a flight: the floor level it belongs to. Also writes endGoal.
    Vector2 FindEndGoalOutsideStairBounds(TileScript* touchTile, TileScript* mcStandOnTile, StairGroupScript* stairGroup);
    // The top point when the flight's top lies above mcTile, else the bottom point.
    Vector2 FindStairEndPointOppositeOfMC(StairGroupScript* stairGroup, TileScript* mcTile);
    // (top step x + xDirDownUp x 1.2, top step y + 1.2): the top landing.
    Vector2 MC_GoalOnTopOfStairs(StairGroupScript* stairGroup);
    // (bottom step x - xDirDownUp x 1.2, bottom step y): the bottom landing.
    Vector2 MC_GoalOnBottomOfStairs(StairGroupScript* stairGroup);
    // touchTile's x within the x range of the group's walkable group, or of the group without one.
    bool TouchIsInsideBounds(TileGroupScript* groundGroup, TileScript* touchTile);
    // Both tiles' indexes lie in one row of the current layer's map; false for a missing tile or map.
    bool IsOnSameFloor(TileScript* tile1, TileScript* tile2);
    // Adds tileGroup unless listed, then every group reachable through connectors, depth first.
    void AddAllConnectors(TileGroupScript* tileGroup, std::vector<TileGroupScript*>& list);
    // Logs "Path goal <tile name>" for the tile under each way point.
    void PrintAllGoals(TileMapGuide* tmg, const MC_Path& path);
    // Forgets the cached tile map guide.
    void ResetTileMapGuide();

    // The guide of the current calculation (looked up when none is cached).
    TileMapGuide* Guide();

private:
    TileScript* TileAt(int index, Vector2 offset);
    TileScript* TileUnder(Vector2 point);
    TileScript* TopLanding(StairGroupScript* flight);
    TileScript* BottomLanding(StairGroupScript* flight);

    GuideSource guideSource_;
    Handle<TileScript> guideAnchor_;
    Handle<TileMapGuide> _tileMapGuide;
};
