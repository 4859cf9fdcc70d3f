/*
 * Writes a lowest allowed layer into the tiles one row below a trigger area. It needs an active
 * trigger area and the layer's tile map, and changes nothing when either is missing. Indexes whose
 * lower neighbour falls outside the map are collected during the loop and reported in one warning
 * after it.
 */
#include "items/scene/Obstacle.h"

#include "core/layer/GameLayer.h"
#include "items/scene/TriggerArea.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"

HUSH_REGISTER_COMPONENT(Obstacle);

void Obstacle::Describe(FieldTable<Obstacle>& t) { t.Field("tileLayerMax", &Obstacle::tileLayerMax); }

void Obstacle::AdjustTileMap()
{
    TriggerArea* area = gameObject()->GetComponentInChildren<TriggerArea>(false);
    ::GameLayer* layer = GameLayer();
    TileMapGuide* guide = layer ? layer->TileMapGuide<::TileMapGuide>() : nullptr;
    ::TileMap* map = guide ? guide->TileMap() : nullptr;
    if (!area || !map) return;
    const std::int64_t cells = map->CellCount();
    const int width = static_cast<int>(map->mapSize.x);
    std::vector<int> offTheMap;
    for (int index : area->TriggerIndexes()) {
        // One row down is one map width less: on a map 10 wide with 50 cells, index 23 gives 13,
        // while index 4 gives -6 and is off the map.
        const int below = index - width;
        // The cell off the map is the shared outside tile; raising it would raise every cell off the map.
        if (below < 0 || below >= cells) {
            offTheMap.push_back(index);
            continue;
        }
        // The lookup takes the area's own index with a step of -1 in y; the value of below serves
        // only the range check. A tile the guide does not return is skipped without a warning.
        if (TileScript* tile = guide->GetTileAtIndex(index, Vector2(0.0f, -1.0f))) tile->minTileLayer = tileLayerMax;
    }
    if (offTheMap.size() == 1)
        Debug::LogWarning("Obstacle " + name() + ": the tile below " + std::to_string(offTheMap.front()) + " lies off the tile map");
    else if (!offTheMap.empty())
        Debug::LogWarning("Obstacle " + name() + ": the tile below lies off the tile map for " + TriggerArea::TilesText(offTheMap));
}
