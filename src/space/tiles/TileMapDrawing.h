#pragma once

// Draws a layer's floor plan: on the "Tilemap" object beside the TileMap, it gives every tile of
// the array a child "Look" of plain coloured rectangles, a colour per kind (a floor line with a
// faint cell for floor tiles, a step profile for stair steps, rails and rungs for climbable tiles)
// and a bar on each side where a floor tile has an edge. Edges that change in play (a side gate
// opening) are redrawn after each frame. The looks lie at the layer's icon depth, where floors
// are. Air tiles and the outside tile are not drawn. Lives with its scene; the looks belong to
// their tiles.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

#include <vector>

class GameObject;
class TileScript;

class TileMapDrawing : public Behaviour {
public:
    Color groundColor{0.62f, 0.56f, 0.46f, 1.0f};
    Color stairsColor{0.86f, 0.66f, 0.3f, 0.8f};
    Color climbableColor{0.42f, 0.7f, 0.82f, 0.85f};
    Color edgeColor{0.92f, 0.26f, 0.2f, 1.0f};
    // Alpha of the faint rectangle that shows a floor tile's whole cell.
    float cellAlpha = 0.16f;
    // Sorting order of every rectangle drawn.
    int sortingOrder = 0;

    // Builds the looks of the tiles in the array (after the scan has grouped them).
    void Start() override;
    // Shows each floor tile's edge bars as its edge side now says.
    void LateUpdate() override;

    static void Describe(FieldTable<TileMapDrawing>& t);

private:
    struct Look {
        Handle<TileScript> tile;
        Handle<GameObject> leftBar;
        Handle<GameObject> rightBar;
    };
    void Draw(TileScript& tile);
    std::vector<Look> looks;
};
