/*
 * Turns a rectangle of tiles around an object's position into a list of tile indexes, then answers
 * coverage, centre and world box queries from that list. The list is filled lazily: an empty one
 * is computed by Start or by the first query that reads it, while CreateTriggerIndexes rebuilds it
 * on demand. Index arithmetic is left to the tile map guide, so no list can be computed until
 * Guide finds one.
 */
#include "items/scene/TriggerArea.h"

#include "core/layer/GameLayer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"

#include <algorithm>
#include <cmath>

HUSH_REGISTER_COMPONENT(TriggerArea);

namespace {

bool IsWhole(float v) { return std::floor(v) == v; }

// The first column (or row) offset: odd sizes are centred, even sizes reach one further right (up).
int FirstOffset(float size) { return static_cast<int>(std::trunc(1.0f - std::fmod(size, 2.0f) - size / 2.0f)); }

std::string SizeText(Vector2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

bool IsSideInRange(float v) { return std::isfinite(v) && v >= 0.0f && v <= TriggerArea::kMaxSide; }

} // namespace

void TriggerArea::Describe(FieldTable<TriggerArea>& t)
{
    t.Field("tileSize", &TriggerArea::tileSize);
    // Fractional sides pass this check; CreateTriggerIndexes deals with them. It also repeats the
    // range test, because code can change tileSize after loading.
    t.Validate([](const TriggerArea& area, ContentReport& report) {
        if (!IsSideInRange(area.tileSize.x) || !IsSideInRange(area.tileSize.y))
            report.Error("tileSize", "each side must lie within 0.." + std::to_string(static_cast<int>(kMaxSide)) +
                                         " tiles, got " + SizeText(area.tileSize));
    });
}


std::string TriggerArea::TilesText(const std::vector<int>& tiles)
{
    if (tiles.size() == 1) return "tile " + std::to_string(tiles.front());
    // Must come before minmax_element, whose results may not be dereferenced for an empty list.
    if (tiles.empty()) return "no tile";
    const auto [smallest, largest] = std::minmax_element(tiles.begin(), tiles.end());
    return std::to_string(tiles.size()) + " tiles from " + std::to_string(*smallest) + " to " + std::to_string(*largest);
}

void TriggerArea::Start()
{
    if (triggerIndexes.empty()) CreateTriggerIndexes();
}

void TriggerArea::SetGuideForTests(TileMapGuide* guide) { guide_ = guide; }

TileMapGuide* TriggerArea::Guide()
{
    // A guide found earlier or set by the test hook wins. While there is none, each call searches
    // again, so an area asked too early recovers once the layer has its tile map.
    if (guide_) return guide_.Get();
    ::GameLayer* layer = GameLayer();
    GameObject* tilemap = layer ? layer->gameObject()->FindChild("Tilemap") : nullptr;
    if (tilemap) guide_ = tilemap->GetComponent<TileMapGuide>();
    return guide_.Get();
}

const std::vector<int>& TriggerArea::TriggerIndexes()
{
    // Empty doubles as "not computed", so an area that covers no tile computes again on each read.
    // The result refers to the member itself and changes with the next computation.
    if (triggerIndexes.empty()) CreateTriggerIndexes();
    return triggerIndexes;
}

void TriggerArea::CreateTriggerIndexes()
{
    TileMapGuide* guide = Guide();
    // Without a guide the old list stays as it is, whereas a size out of range below empties it.
    if (!guide) return;
    if (!IsSideInRange(tileSize.x) || !IsSideInRange(tileSize.y)) {
        triggerIndexes.clear();
        Debug::LogError("TriggerArea " + name() + " has a tileSize " + SizeText(tileSize) + " outside 0.." +
                        std::to_string(static_cast<int>(kMaxSide)) + " tiles: it covers no tile");
        return;
    }
    const int centre = guide->GetIndexFromPosition(transform().position());
    const float w = tileSize.x;
    const float h = tileSize.y;
    // Offsets of the lowest left cell from the centre tile. Width 3 gives trunc(-1.5) = -1, so
    // columns -1..1; width 4 gives trunc(-1) = -1, so columns -1..2.
    const int cx = FirstOffset(w);
    const int cy = FirstOffset(h);
    const int count = std::max(0, static_cast<int>(std::trunc(w * h)));
    const int rowWidth = static_cast<int>(std::trunc(w));
    triggerIndexes.assign(static_cast<size_t>(count), 0);
    std::vector<bool> filled(static_cast<size_t>(count), false);
    bool overflow = false;
    for (int r = 0; !overflow && static_cast<float>(r) < h; ++r) {
        for (int c = 0; static_cast<float>(c) < w; ++c) {
            const int entry = r * rowWidth + c;
            // Whole sizes never get here, since their last entry is count - 1. At 1.5 x 1.5 there
            // are 2 cells but the loops reach entry 2, which would write past the end.
            if (entry >= count) {
                overflow = true;
                break;
            }
            triggerIndexes[static_cast<size_t>(entry)] =
                guide->GetTileIndexAtIndex(centre, Vector2{static_cast<float>(cx + c), static_cast<float>(cy + r)});
            filled[static_cast<size_t>(entry)] = true;
        }
    }
    if (!IsWhole(w) || !IsWhole(h)) {
        // The cell count and the loops disagree for a fractional size: only the cells that were
        // filled are kept, so no stray tile 0 is registered.
        size_t kept = 0;
        // Compacts in place, which works because kept never runs ahead of i. At 3.75 x 3 there are
        // 11 cells with a row width of 3; the loops fill entries 0 to 9, so 10 tiles remain.
        for (size_t i = 0; i < triggerIndexes.size(); ++i)
            if (filled[i]) triggerIndexes[kept++] = triggerIndexes[i];
        triggerIndexes.resize(kept);
        Debug::LogError("TriggerArea " + gameObject()->Path() + " has a fractional tileSize " + SizeText(tileSize) +
                        ": it keeps the " + std::to_string(kept) + " tiles it filled of " + std::to_string(count) +
                        " cells");
        GameObject* parent = gameObject()->parent();
        Debug::LogWarning("TileSize must be two integers " + (parent ? parent->name() : name()) + " " + SizeText(tileSize));
    }
    ReportTilesOffTheGrid(*guide, centre, cx, cy);
}

void TriggerArea::ReportTilesOffTheGrid(TileMapGuide& guide, int centre, int cx, int cy)
{
    ::TileMap* map = guide.TileMap();
    if (!map || triggerIndexes.empty()) return;
    const int mapWidth = map->Width();
    const int mapHeight = map->Height();
    if (mapWidth <= 0) return;
    // Floor division, so that a centre left of or below the grid keeps its true column and row.
    const int centreRow = centre >= 0 ? centre / mapWidth : -((-centre + mapWidth - 1) / mapWidth);
    // With a map width of 10, centre 23 gives row 2, column 3, and centre -1 gives row -1, column
    // 9.
    const int centreColumn = centre - centreRow * mapWidth;
    // Rounded up to match the loops that filled the list: a side of 2.5 runs over 0, 1 and 2.
    const int columns = static_cast<int>(std::ceil(tileSize.x));
    const int rows = static_cast<int>(std::ceil(tileSize.y));
    const int firstColumn = centreColumn + cx;
    const int firstRow = centreRow + cy;
    // The rectangle is tested rather than the indexes, because a tile past the right edge can have
    // a valid index in the next row. On a map 10 wide, a width of 3 centred on column 9 spans
    // columns 8..10 and is reported.
    if (firstColumn >= 0 && firstColumn + columns <= mapWidth && firstRow >= 0 && firstRow + rows <= mapHeight) return;
    Debug::LogWarning("TriggerArea " + gameObject()->Path() + " reaches past the tile grid (" + std::to_string(mapWidth) +
                      " x " + std::to_string(mapHeight) + "): columns " + std::to_string(firstColumn) + ".." +
                      std::to_string(firstColumn + columns - 1) + ", rows " + std::to_string(firstRow) + ".." +
                      std::to_string(firstRow + rows - 1));
}

void TriggerArea::CreateTriggerWithIndexes(const std::vector<int>& indexes)
{
    triggerIndexes = indexes;
    tileSize.x = static_cast<float>(indexes.size());
}

bool TriggerArea::HasIndex(int index)
{
    const std::vector<int>& list = TriggerIndexes();
    return std::find(list.begin(), list.end(), index) != list.end();
}

bool TriggerArea::IsInCenter(int tileIndex)
{
    // Also makes sure the list is computed before the member is read directly below.
    if (!HasIndex(tileIndex)) return false;
    const std::vector<int>& list = triggerIndexes;
    const int n = static_cast<int>(list.size());
    if (n <= 2) return true;
    // The true extremes of the list, so that tiles past 10000 or below 0 count too.
    const auto [smallest, largest] = std::minmax_element(list.begin(), list.end());
    // Tiles 5 to 8 have n / 2 = 2, so both 7 and 6 count as centre; tiles 5 to 9 give 7 from
    // either end.
    return tileIndex == *smallest + n / 2 || tileIndex == *largest - n / 2;
}

Bounds TriggerArea::Bounds()
{
    if (_bounds.size() != Vector3{}) return _bounds;
    TileMapGuide* guide = Guide();
    ::TileMap* map = guide ? guide->TileMap() : nullptr;
    const std::vector<int>& list = TriggerIndexes();
    // This empty result is not stored, so a later call tries again once the map and tiles exist.
    if (!map || list.empty()) return {};
    const Vector2 tile = map->tileSizeInCoords;
    const float z = transform().position().z;
    const auto [smallest, largest] = std::minmax_element(list.begin(), list.end());
    ::Bounds box(guide->getTilePositionAtIndex(*smallest, z), Vector3{tile.x, tile.y, 0.0f});
    if (list.size() > 1) {
        const Vector3 far = guide->getTilePositionAtIndex(*largest, z);
        // Half a tile is added to reach the outer corner. With 1 x 1 tiles at x = 0 and x = 1, the
        // box grows from -0.5..0.5 to -0.5..1.5.
        box.Encapsulate(Vector3{far.x + tile.x * 0.5f, far.y + tile.y * 0.5f, far.z});
    }
    _bounds = box;
    return _bounds;
}
