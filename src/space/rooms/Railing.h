#pragma once

// A railing in a room's art, placed in depth beside the tile it is mounted on: in front of the
// heroine on that tile's highest tile layer. A free railing (no tile) keeps its depth. Placed by
// the layer's hierarchy tool; no play behaviour. Lives with its object.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"

class TileScript;

class Railing : public GameLayerObject {
public:
    Handle<TileScript> mountedOutside;

    // Editor tool: the depth of tile-layer key Railings (20) of mountedOutside's maxTileLayer.
    void AdjustHierarchyFromEditor();

    static void Describe(FieldTable<Railing>& t);
};
