#pragma once

// A ladder: a vertical run of climbable tiles (a ladder or a drain pipe on a wall or fence), named
// "DrainGroup_<bottom tile index>". firstTileIndex is its bottom tile, lastTileIndex its top tile.
// Climbing reads its kind, the side it is mounted on and its start points at the top and bottom.
// Built by the tile map's group scan; lives as long as the scene.

#include "space/tiles/TileGroupScript.h"

#include <vector>

class FadeTool;

class ClimbableGroupScript : public TileGroupScript {
public:
    enum class ClimbableType { Ladder = 0, LadderOnFence = 1 };

    Handle<FadeTool> outlineFadeTool;
    Handle<TileScript> topTile;
    Handle<TileScript> bottomTile;
    // The pipe is mounted on the right side of the climber.
    bool drainOnRightSide = false;
    ClimbableType type = ClimbableType::Ladder;

    // topTile and bottomTile from the tiles at lastTileIndex and firstTileIndex.
    void StartSubClass() override;
    // first, first + W, first + 2W, ...: (last - first) / W + 1 indexes.
    std::vector<int> GetArrayOfIndexes() const override;
    // Flashes outlineFadeTool over 1 s when set; else every tile's outline.
    void FlashOutlinesForWholeGroup() override;
    bool IsAtHorizontalGroupBorder(int, int) const override { return true; }

    // The scan's ladder builder: from id upward in steps of the map width while the cells hold
    // climbable tiles; placement, bounds, the tiles moved under the group, sibling order.
    void CreateClimbableGroup(int id, const std::vector<Handle<GameObject>>& tiles, Vector2 mapSize,
                              GameObject* parent);
    // The centre of the cell one row above the top tile and one column to the side (+1 when
    // drainOnRightSide, else -1), at the top tile's z; (0, 0, 0) without a top tile.
    Vector3 TopStartPoint();
    // The bottom tile's position; (0, 0, 0) without one.
    Vector3 BottomStartPoint();
    // -1 when drainOnRightSide, else 1.
    int ViewDirection() const { return drainOnRightSide ? -1 : 1; }
    // The first isIntersection tile at or below the goal's y when the climber is above the goal,
    // at or above it otherwise; (0, 0, 0) when there is none.
    Vector3 GetStopPoint(Vector3 mcPosition, Vector3 moveGoalPos);

    static void Describe(FieldTable<ClimbableGroupScript>& t);
};
