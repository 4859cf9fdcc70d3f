#pragma once

// A rectangle of tiles of a game layer's grid, placed by its object's position and sized in whole
// tiles. It tells the item manager, the trigger manager, gates, respawn points and obstacles which
// tile indexes it covers (row by row from the lowest row up, left to right). Scene items keep theirs
// on the child "Trigger". Lives with its object.

#include "core/layer/GameLayerObject.h"
#include "core/layer/GameLayerSeams.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

#include <string>
#include <vector>

class TileMapGuide;

class TriggerArea : public GameLayerObject, public ILayerTileArea {
public:
    // Each side of tileSize lies in 0..kMaxSide tiles: loading refuses anything else, and an area
    // given another size in code computes no indexes (logged).
    static constexpr float kMaxSide = 256.0f;

    Vector2 tileSize{1.0f, 1.0f};

    // Computes the indexes when they are missing or empty.
    void Start() override;

    // The covered indexes; computed first while the stored list is missing or empty.
    const std::vector<int>& TriggerIndexes() override;
    // Computes the list anew from the area's position and tileSize; nothing without a game layer
    // or its tile map guide. Tiles are not clipped at the grid's edges, but an area that leaves the
    // grid (or wraps into a neighbouring row) is reported once per computation. A fractional size
    // keeps only the cells it filled and logs an error.
    void CreateTriggerIndexes();
    // Forgets the list, so that the next read computes it again.
    void ResetIndexes() { triggerIndexes.clear(); }
    // Takes indexes as the covered list unchanged; tileSize.x becomes its length.
    void CreateTriggerWithIndexes(const std::vector<int>& indexes);
    // Whether the (computed) list holds index.
    bool HasIndex(int index);
    // False when not covered; true for any covered index of an area of two tiles or fewer; else
    // true only for min + n / 2 or max - n / 2 (integer division, min and max of the list).
    bool IsInCenter(int tileIndex);
    // The world box spanned by the covered tiles (zero depth): the box of the smallest index grown
    // to the far corner of the largest; kept once its size is not zero. A zero box without a guide
    // or tiles.
    ::Bounds Bounds();

    // The tile map guide the indexes are computed with: the test hook's, else the layer's
    // "Tilemap" child's; none when missing.
    TileMapGuide* Guide();
    void SetGuideForTests(TileMapGuide* guide);

    // Tiles for a log line: "tile 7" for one, "3 tiles from 5 to 9" (the count, the smallest and
    // the largest) for more, so that an area's line keeps its length however many tiles it names.
    static std::string TilesText(const std::vector<int>& tiles);

    static void Describe(FieldTable<TriggerArea>& t);

private:
    // Logs a warning when a covered tile lies outside the grid or in another row band than the
    // rectangle's own row.
    void ReportTilesOffTheGrid(TileMapGuide& guide, int centre, int cx, int cy);

    std::vector<int> triggerIndexes;
    ::Bounds _bounds;
    Handle<TileMapGuide> guide_;
};
