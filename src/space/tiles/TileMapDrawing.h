#pragma once

// Draws a layer's floor plan as part of the room's picture: on the "Tilemap" object beside the
// TileMap, it gives every tile of the array a child "Look" of plain coloured rectangles. A floor
// tile is a slab of boards whose top is the floor she walks on (in the grid's bottom row the slab
// fills the cell, the building's ground); a stair step is a run of treads along the line she
// walks, the flight's stringer below them; a ladder tile is two rails and rungs. Floor ends are
// not marked: where the boards stop, the floor stops. The looks lie at the depth where the
// layer's first tile layer begins, in front of the layer's back art and behind everything that
// stands in the tile layers (items, the heroine, the other characters). Air tiles and the outside
// tile are not drawn. Lives with its scene; the looks belong to their tiles.

#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

class TileMap;
class TileScript;

class TileMapDrawing : public Behaviour {
public:
    // The walked-on top of floors and of the stair treads.
    Color boardColor{0.56f, 0.45f, 0.33f, 1.0f};
    // The body of a floor slab and of a flight below its treads.
    Color groundColor{0.3f, 0.25f, 0.21f, 1.0f};
    Color climbableColor{0.46f, 0.38f, 0.28f, 1.0f};
    // How deep a floor slab reaches below the floor, in world units (the bottom row's fill the cell).
    float floorThickness = 0.45f;
    // Sorting order of every rectangle drawn.
    int sortingOrder = 0;

    // Builds the looks of the tiles in the array (after the scan has grouped them).
    void Start() override;

    static void Describe(FieldTable<TileMapDrawing>& t);

private:
    void Draw(TileScript& tile, const TileMap& map);
};
