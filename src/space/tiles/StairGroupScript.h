#pragma once

// A stair flight: a diagonal run of stair steps between two floors, tagged "Stairs" and named
// "StairGroup_<bottom step index>". firstTileIndex is the bottom step, lastTileIndex the top step.
// It knows its rising direction, the heroine's x where she enters or leaves at each end, and its
// connectors: the groups beside its top step and diagonally below its bottom step. Built by the
// tile map's group scan; lives as long as the scene. Init runs at start and when a scene action
// reveals a hidden flight.

#include "core/shared/MoveDirection.h"
#include "space/tiles/TileGroupScript.h"

#include <vector>

class TileStairs;

class StairGroupScript : public TileGroupScript {
public:
    bool hasRailings = true;
    // +1 when the flight rises to the right, -1 when it rises to the left; set by Init.
    int xDirDownUp = 0;
    bool canPassBottom = true;
    // The heroine's x where she enters or leaves the flight at the top (bottom); set by Init.
    float mcStartXTop = 0.0f;
    float mcStartXBottom = 0.0f;
    Handle<GameObject> topSteps;
    Handle<GameObject> bottomSteps;
    Handle<TileGroupScript> topLeftConnector;
    Handle<TileGroupScript> topRightConnector;
    Handle<TileGroupScript> bottomLeftConnector;
    Handle<TileGroupScript> bottomRightConnector;

    void StartSubClass() override { Init(); }
    // In the top step's row: the top step; in the bottom step's row: the bottom step; else none.
    TileScript* GetRightEndTile(const TileScript* rowTile) override;
    TileScript* GetLeftEndTile(const TileScript* rowTile) override;
    bool IsAtHorizontalGroupBorder(int, int) const override { return true; }
    // The floors beside the top step (unless its edge closes that side) and diagonally below the
    // bottom step; any kind but air qualifies.
    void FindConnectors() override;
    void UpdateConnectors() override;
    using TileGroupScript::GetLeftEndTile;
    using TileGroupScript::GetRightEndTile;

    // The scan's flight builder: tag, index range, steps moved under the group, top and bottom.
    void InitFromTiles(const std::vector<TileStairs*>& tileArray, int id);
    // Top and bottom steps from their flags, direction, bounds and the two start x values. A flight
    // without a top or a bottom step is left as it is, with a warning.
    void Init();
    // The top step's y + 0.6.
    float TopYPos();
    // yDir 1: the top step's y + 0.6; any other: the bottom step's y - 0.6.
    float endYPos(int yDir);
    // yDir > 0: the corner below and outside the bottom step; yDir < 0: above and outside the top
    // step; otherwise (0, 0).
    Vector2 StairsStartPoint(int yDir);
    // The position of the cell beside the flight's end in dir: SlopeUpLeft / SlopeUpRight one row
    // above the top step and one column to that side, SlopeDownLeft / SlopeDownRight one column
    // beside the bottom step. Another direction logs "Not a Stair direction <name>"; that, or no
    // cell object there, gives (0, 0).
    Vector2 MCStopPoint(MoveDirection dir);
    // The connectors whose walkable span (or, without one or outside it, own bounds) holds xValue in x.
    std::vector<TileGroupScript*> GroundsContainingXValue(float xValue);
    // The top (bottom) step's tile, or none.
    TileStairs* TopStep() const;
    TileStairs* BottomStep() const;

    static void Describe(FieldTable<StairGroupScript>& t);
};
