#pragma once

// Something standing on the floor of a game layer (a crate, a cupboard) that raises the lowest tile
// layer allowed on the tiles one row below its trigger area. It acts only when the layer's item
// manager applies its obstacles; its effect lives in the tiles. Lives with its object.

#include "core/layer/GameLayerObject.h"

class Obstacle : public GameLayerObject {
public:
    int tileLayerMax = 1;

    // For every index of the first active trigger area below, in order, the tile one row below gets
    // minTileLayer = tileLayerMax. A missing tile, and a cell off the map, is skipped.
    void AdjustTileMap();

    static void Describe(FieldTable<Obstacle>& t);
};
