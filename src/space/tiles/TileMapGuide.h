#pragma once

// The query service over a layer's tile map, on the "Tilemap" object beside its TileMap. It turns
// world positions into tile indexes and back, gives the tile of a cell, makes air tiles for empty
// cells when they are first asked for (under "Tiles/AirTiles", in ascending index order) and gives
// the "OutSideMapTile" for cells outside the map. The movement code calls it many times a frame:
// each query computes an index and reads the array, no search. Lives as long as its scene.
//
// Grid maths is in single-precision floats. Offsets are counted in cells (x columns, y rows) and
// are not row-checked: one column left of a row's first cell is the last cell of the row below.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "space/tiles/TileScript.h"

#include <string>
#include <string_view>

class GameObject;
class TileMap;

class TileMapGuide : public Behaviour {
public:
    Handle<::TileMap> tileMap;
    Handle<GameObject> airTiles;
    Handle<GameObject> outSideMapTile;

    // Takes the TileMap on the object and the "OutSideMapTile" child.
    void Awake() override;
    // Takes the TileMap again when it has none.
    void OnEnable() override;

    // The tile map on the guide's object, found once and cached; none when missing.
    ::TileMap* TileMap();

    // The index of the cell holding worldPosition; not range-checked.
    int GetIndexFromPosition(Vector3 worldPosition);
    int GetIndexFromPosition(Vector3 worldPosition, Vector2 addToIndex);
    // index + (int) dx + (int) (dy x W).
    int GetTileIndexAtIndex(int index, Vector2 addToIndex);
    // The centre of cell index at z.
    Vector3 getTilePositionAtIndex(int index, float z);
    // The centre of the cell (index of the position + offset), at the position's z.
    Vector3 GetTilePositionAt(Vector3 worldPosition, Vector2 addToIndex);
    // The cell object of tileID + offset: none without a map or array; the outside tile outside the
    // map; a new air tile for an empty cell.
    GameObject* GetTileGameObjecAtIndex(int tileID, Vector2 addToIndex);
    // The tile of that cell object; none when there is none.
    TileScript* GetTileAtIndex(int tileID, Vector2 addToIndex);
    TileScript* GetTileAtIndex(int tileID);
    TileScript* GetTileAtPosition(Vector3 worldPosition);
    // The cell object of the position: the outside tile off the map, an air tile for an empty cell.
    GameObject* GetTileGameObjecAtPosition(Vector3 worldPosition);
    // The cell object of the position + offset: none off the map (not the outside tile).
    GameObject* GetTileGameObjecAtPosition(Vector3 worldPosition, Vector2 addToIndex);
    // The cell object one row below the position's cell; none off the map.
    GameObject* GetTileGameObjecBelowPosition(Vector3 worldPosition);
    // (int)(index1 / W) == (int)(index2 / W) with float division (so -1 and 0 share row 0).
    bool IsIndexesInSameRow(int index1, int index2);
    bool IsIndexesInSameColumn(int index1, int index2);
    // Inside the map rectangle around the tile map object (borders included) and not the outside tile.
    bool IsInsideTilemap(Vector3 pos);
    // (x s, y s, 0) with s = tileSize.x / 100.
    Vector3 getTranslateVector(Vector2 tileTranslate);
    // Centre: the guide object's position; extents: half of mapSizeInCoordinates.
    Bounds gameBounds();
    // Debug query: logs the position, index and type; none (9) for a cell off the map or empty.
    TileScript::TileType getTypeAtPosition(Vector3 worldPosition);
    // Rewrites the index after "_" of a 48-wide grid as row x W + (48 - column); "" without "_".
    std::string doorNameLastLevelToCurrent(std::string_view name);

    static void Describe(FieldTable<TileMapGuide>& t);

private:
    GameObject* InsertAirTile(int index, float z);
    GameObject* AirTilesParent();
};
