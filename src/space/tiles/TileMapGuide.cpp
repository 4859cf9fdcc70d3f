/*
 * Converts between world positions and cell indexes of a W x H grid, where index 0 is the bottom
 * left cell and the rows follow one another upwards, and finds the object that fills a cell. A
 * position becomes an index in GetIndexFromPosition, an offset is added in GetTileIndexAtIndex,
 * and the result is tested against the grid and the array before the TileMap is read. An empty
 * cell is filled on the way by InsertAirTile, so asking for a tile can change both the array and
 * the scene. Raw indexes may lie outside the grid, so new code must make the same range test
 * before using one.
 */
#include "space/tiles/TileMapGuide.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/TileMap.h"

#include <algorithm>
#include <cmath>

HUSH_REGISTER_COMPONENT(TileMapGuide);

namespace {

// Grid sums are kept this far from the map: any cell or offset beyond it is off every map, and
// with a side of at most TileMap::kMaxSide cells no index sum leaves an int.
constexpr float kMaxCellReach = 4.0f * static_cast<float>(TileMap::kMaxSide);

// The whole number of v towards zero, held to +-kMaxCellReach; a value that is not a number
// (a zero cell size set in code, a position at infinity) counts as far off the map.
int ClampedCells(float v)
{
    // NaN needs its own branch: its comparisons are all false, so std::clamp would hand it back,
    // and converting it to int is undefined.
    if (std::isnan(v)) return static_cast<int>(-kMaxCellReach);
    // The clamp comes before the cast because a float too large for an int has no defined
    // conversion.
    return static_cast<int>(std::clamp(v, -kMaxCellReach, kMaxCellReach));
}

// The same for a count of cells made of whole rows (rows x W), held to kMaxCellReach rows of the
// widest map.
int ClampedRowCells(float v)
{
    constexpr float kReach = kMaxCellReach * static_cast<float>(TileMap::kMaxSide);
    if (std::isnan(v)) return static_cast<int>(-kReach);
    return static_cast<int>(std::clamp(v, -kReach, kReach));
}

} // namespace

void TileMapGuide::Describe(FieldTable<TileMapGuide>& t)
{
    t.Field("tileMap", &TileMapGuide::tileMap);
    t.Field("outSideMapTile", &TileMapGuide::outSideMapTile);
}

void TileMapGuide::Awake()
{
    // A handle already set from the content is kept. The leading :: is needed because the method
    // TileMap() hides the class of the same name inside this class.
    if (!tileMap) tileMap = gameObject()->GetComponent<::TileMap>();
    if (!outSideMapTile) outSideMapTile = gameObject()->FindChild("OutSideMapTile");
}

void TileMapGuide::OnEnable()
{
    if (!tileMap) tileMap = gameObject()->GetComponent<::TileMap>();
}

::TileMap* TileMapGuide::TileMap()
{
    // Queries may come before Awake has run, so the lookup is repeated here. While no TileMap is
    // found, each call searches again.
    if (!tileMap) tileMap = gameObject()->GetComponent<::TileMap>();
    return tileMap.Get();
}

int TileMapGuide::GetIndexFromPosition(Vector3 worldPosition)
{
    ::TileMap* map = TileMap();
    if (!map) return -1;
    const int w = map->Width();
    const int h = map->Height();
    // Single-precision on purpose: (28.8, 0) must land in column 24, as the grid always has.
    const float fx = worldPosition.x * 100.0f / map->tileSize.x;
    const float fy = worldPosition.y * 100.0f / map->tileSize.y;
    // Floor, not a plain cast: with tiles 120 wide, x = -0.6 gives -0.5 and must fall in column
    // -1. Truncation would give 0 and merge the two columns beside the origin.
    const int cx = ClampedCells(std::floor(fx));
    const int cy = ClampedCells(std::floor(fy));
    // Cells are counted from the world origin, so half the grid is added to make the bottom left
    // cell 0. With W = 48 and H = 10, the position (0, 0) gives 24 + 5 x 48 = 264.
    return w / 2 + cx + (cy + h / 2) * w;
}

int TileMapGuide::GetIndexFromPosition(Vector3 worldPosition, Vector2 addToIndex)
{
    return GetTileIndexAtIndex(GetIndexFromPosition(worldPosition), addToIndex);
}

int TileMapGuide::GetTileIndexAtIndex(int index, Vector2 addToIndex)
{
    ::TileMap* map = TileMap();
    const int w = map ? map->Width() : 0;
    // The row offset is multiplied by W before it is cut to an int, so fractions of a row survive
    // as columns: with W = 48, dy = -1 moves back 48 cells and dy = 0.5 moves on 24. A fraction in
    // dx is dropped. Without a map W is 0 and dy has no effect.
    return index + ClampedCells(addToIndex.x) + ClampedRowCells(addToIndex.y * static_cast<float>(w));
}

Vector3 TileMapGuide::getTilePositionAtIndex(int index, float z)
{
    ::TileMap* map = TileMap();
    if (!map || map->Width() <= 0) return {0.0f, 0.0f, z};
    const float w = static_cast<float>(map->Width());
    const float h = static_cast<float>(map->Height());
    const float tw = map->tileSizeInCoords.x;
    const float th = map->tileSizeInCoords.y;
    const float hh = map->halfTileSizeInCoords.y;
    const float fi = static_cast<float>(index);
    const float x = tw * 0.5f + tw * (std::fmod(fi, w) - w * 0.5f);
    // The ceil gives the row's top edge counted from 1, and half a tile is taken off to reach the
    // centre. The + 1 keeps a row's first cell in its own row: with W = 48, index 48 gives ceil(49
    // / 48) = 2, where 48 / 48 would give 1, the row below. With H = 10 and tiles 1.2 high, y is
    // (2 - 5) x 1.2 - 0.6 = -4.2.
    const float y = (std::ceil((fi + 1.0f) / w) - h * 0.5f) * th - hh;
    return {x, y, z};
}

Vector3 TileMapGuide::GetTilePositionAt(Vector3 worldPosition, Vector2 addToIndex)
{
    return getTilePositionAtIndex(GetIndexFromPosition(worldPosition, addToIndex), worldPosition.z);
}

GameObject* TileMapGuide::GetTileGameObjecAtIndex(int tileID, Vector2 addToIndex)
{
    ::TileMap* map = TileMap();
    if (!map || map->tiles.empty()) return nullptr;
    const int index = GetTileIndexAtIndex(tileID, addToIndex);
    // Outside the grid or outside the array (a map whose array is short of W x H): the outside tile.
    if (index < 0 || index >= map->CellCount() || !map->IsInArray(index)) {
        if (!outSideMapTile) outSideMapTile = gameObject()->FindChild("OutSideMapTile");
        if (GameObject* outside = outSideMapTile.Get()) return outside;
        // With no outside tile, InsertAirTile makes the last decision: it returns null for an
        // index that is not in the array.
        return InsertAirTile(index, 0.0f);
    }
    if (GameObject* cell = map->getTileAtIndex(index)) return cell;
    return InsertAirTile(index, 0.0f);
}

TileScript* TileMapGuide::GetTileAtIndex(int tileID, Vector2 addToIndex)
{
    GameObject* o = GetTileGameObjecAtIndex(tileID, addToIndex);
    return o ? o->GetComponent<TileScript>() : nullptr;
}

TileScript* TileMapGuide::GetTileAtIndex(int tileID) { return GetTileAtIndex(tileID, Vector2::zero()); }

TileScript* TileMapGuide::GetTileAtPosition(Vector3 worldPosition)
{
    return GetTileAtIndex(GetIndexFromPosition(worldPosition));
}

GameObject* TileMapGuide::GetTileGameObjecAtPosition(Vector3 worldPosition)
{
    ::TileMap* map = TileMap();
    if (!map) return nullptr;
    const int index = GetIndexFromPosition(worldPosition);
    if (index < 0 || index >= map->CellCount() || !map->IsInArray(index)) {
        if (!outSideMapTile) outSideMapTile = gameObject()->FindChild("OutSideMapTile");
        // Null when the outside tile is missing; no air tile is tried here, unlike in
        // GetTileGameObjecAtIndex.
        return outSideMapTile.Get();
    }
    if (GameObject* cell = map->getTileAtIndex(index)) return cell;
    return InsertAirTile(index, 0.0f);
}

GameObject* TileMapGuide::GetTileGameObjecAtPosition(Vector3 worldPosition, Vector2 addToIndex)
{
    ::TileMap* map = TileMap();
    if (!map) return nullptr;
    const int index = GetIndexFromPosition(worldPosition, addToIndex);
    if (index < 0 || index >= map->CellCount() || !map->IsInArray(index)) return nullptr;
    if (GameObject* cell = map->getTileAtIndex(index)) return cell;
    return InsertAirTile(index, 0.0f);
}

GameObject* TileMapGuide::GetTileGameObjecBelowPosition(Vector3 worldPosition)
{
    // From the bottom row the index turns negative (10 - 48 = -38), so the result is null and
    // callers must test for it.
    return GetTileGameObjecAtPosition(worldPosition, Vector2(0.0f, -1.0f));
}

bool TileMapGuide::IsIndexesInSameRow(int index1, int index2)
{
    ::TileMap* map = TileMap();
    if (!map || map->Width() <= 0) return false;
    const float w = static_cast<float>(map->Width());
    // The cast cuts towards zero, so with W = 48 every index from -47 to 47 counts as row 0.
    // Callers that may hold a negative index must test its sign themselves.
    return static_cast<int>(static_cast<float>(index1) / w) == static_cast<int>(static_cast<float>(index2) / w);
}

bool TileMapGuide::IsIndexesInSameColumn(int index1, int index2)
{
    ::TileMap* map = TileMap();
    if (!map || map->Width() <= 0) return false;
    const float w = static_cast<float>(map->Width());
    // fmod keeps the sign of the index: with W = 48, 50 and 98 share column 2, but -1 stays -1 and
    // does not match 47.
    return static_cast<int>(std::fmod(static_cast<float>(index1), w)) ==
           static_cast<int>(std::fmod(static_cast<float>(index2), w));
}

bool TileMapGuide::IsInsideTilemap(Vector3 pos)
{
    ::TileMap* map = TileMap();
    if (!map) return false;
    const Vector3 p = transform().position();
    const float halfW = map->tileSizeInCoords.x * static_cast<float>(map->Width()) * 0.5f;
    const float halfH = map->tileSizeInCoords.y * static_cast<float>(map->Height()) * 0.5f;
    // The rectangle is tested first because the index alone cannot tell: a position just past the
    // right border gets the index of the first cell one row up, which is a valid tile.
    if (pos.x > p.x + halfW || pos.y < p.y - halfH || pos.y > p.y + halfH || pos.x < p.x - halfW) return false;
    // This lookup puts an air tile into an empty cell, so an empty cell within the borders counts
    // as inside.
    const TileScript* tile = GetTileAtIndex(GetIndexFromPosition(pos));
    // No tile at all (an index off the array and no outside tile) counts as outside too.
    if (!tile) return false;
    return !(outSideMapTile && tile->gameObject() == outSideMapTile.Get());
}

Vector3 TileMapGuide::getTranslateVector(Vector2 tileTranslate)
{
    ::TileMap* map = TileMap();
    // The tile's width scales both axes. With a width of 120, (2, -1) becomes (2.4, -1.2, 0); the
    // value used without a map is the one for that width.
    const float s = map ? map->tileSize.x / 100.0f : 1.2f;
    return {tileTranslate.x * s, tileTranslate.y * s, 0.0f};
}

Bounds TileMapGuide::gameBounds()
{
    ::TileMap* map = TileMap();
    const Vector2 size = map ? map->mapSizeInCoordinates : Vector2::zero();
    return Bounds(transform().position(), Vector3(size.x, size.y, 0.0f));
}

TileScript::TileType TileMapGuide::getTypeAtPosition(Vector3 worldPosition)
{
    ::TileMap* map = TileMap();
    const int index = GetIndexFromPosition(worldPosition);
    // Reads the array directly, so this query leaves an empty cell empty and reports none for it.
    const GameObject* cell = map ? map->getTileAtIndex(index) : nullptr;
    const TileScript* tile = cell ? cell->GetComponent<TileScript>() : nullptr;
    const TileScript::TileType type = tile ? tile->type : TileScript::TileType::none;
    Debug::Log("worldPosition (" + std::to_string(worldPosition.x) + ", " + std::to_string(worldPosition.y) + ")");
    Debug::Log("index " + std::to_string(index) + " type " + EnumToString(type));
    return type;
}

std::string TileMapGuide::doorNameLastLevelToCurrent(std::string_view name)
{
    const auto cut = name.find('_');
    if (cut == std::string_view::npos) return "";
    const std::string_view rest = name.substr(cut + 1);
    const std::string_view number = rest.substr(0, rest.find('_'));
    int index = 0;
    try {
        // Text that does not start with a number, or a number too large for an int, makes stoi
        // throw, and the result is then an empty string.
        index = std::stoi(std::string(number));
    } catch (const std::exception&) {
        return "";
    }
    ::TileMap* map = TileMap();
    const int w = map ? map->Width() : 48;
    const int row = index / 48;
    const int column = index - row * 48;
    // Mirrors the column within its row. With W = 48, "Door_100" is row 2, column 4, and becomes
    // 96 + 44: "Door_140". Anything after a second "_" is dropped.
    return std::string(name.substr(0, cut)) + "_" + std::to_string(row * w + (48 - column));
}

GameObject* TileMapGuide::AirTilesParent()
{
    if (airTiles) return airTiles.Get();
    ::TileMap* map = TileMap();
    GameObject* tilesObject = map ? map->TilesParent() : nullptr;
    if (!tilesObject) tilesObject = gameObject();
    // An "AirTiles" object already in the scene is taken over before a new one is made, so the air
    // tiles stay under one parent.
    if (GameObject* existing = tilesObject->FindChild("AirTiles")) {
        airTiles = existing;
        return existing;
    }
    airTiles = GameObject::Create("AirTiles", tilesObject);
    return airTiles.Get();
}

GameObject* TileMapGuide::InsertAirTile(int index, float z)
{
    ::TileMap* map = TileMap();
    if (!map || !map->IsInArray(index)) return nullptr;
    GameObject* parent = AirTilesParent();
    GameObject* air = GameObject::Create("Air_" + std::to_string(index), parent);
    air->SetTag("Air");
    air->transform().SetPosition(getTilePositionAtIndex(index, z));
    auto* tile = air->AddComponent<TileAir>();
    // Set here so that TileScript::Start leaves it alone, and so that later insertions can compare
    // against it.
    tile->tileIndex = index;
    // Filling the slot is what makes the next query for this cell find the tile instead of
    // creating another.
    map->tiles[static_cast<std::size_t>(index)] = air;
    // Keep "AirTiles" in ascending index order: before the first child with a larger index.
    for (int i = 0; i < parent->childCount(); ++i) {
        const GameObject* child = parent->GetChild(i);
        if (child == air) continue;
        const TileScript* other = child->GetComponent<TileScript>();
        if (other && other->tileIndex > index) {
            air->SetSiblingIndex(i);
            // The loop must stop after the move, since the children have shifted. With 3, 7, 9 and
            // a new 5, the move gives 3, 5, 7, 9; going on would meet 7 again and push 5 behind
            // it.
            break;
        }
    }
    return air;
}
