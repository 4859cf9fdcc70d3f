#pragma once

// The tile grid of one game layer, on the layer's child "Tilemap" (beside its TileMapGuide). It
// holds the cells: element i of tiles is the tile object of index i, or empty. The grid is W x H
// cells (mapSize), numbered row by row from the bottom left, centred on the world origin. Its
// children are "Tiles" (the tile groups, ungrouped tiles, "AirTiles" and, as components, the
// walkable groups) and "OutSideMapTile" (the tile that stands for every cell outside the map).
// When the scene loads, the group scan builds floors, stair flights, ladders and walkable groups
// from the authored tiles that belong to no group yet. Lives as long as its scene.
//
// Loading refuses a map whose array length is not W x H, or one of whose tiles has an index
// outside the array, and a map past the size limits: each side at most kMaxSide (4096) cells and
// at most kMaxCells (1,000,000) cells in all, so every index and count of a loaded map fits an int.
// A cell's size in pixels (tileSize) lies in kMinTilePixels..kMaxTilePixels on each side, and the
// sizes in world units (tileSizeInCoords, halfTileSizeInCoords, mapSizeInCoordinates) are finite,
// positive and at most kMaxCoords: no grid sum divides by zero or reaches past an int.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Handle.h"
#include "platform/content/AssetRef.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class GroundGroupScript;
class TileGroupScript;
class TileMapGuide;
class SaveDataTileMap;
class TileScript;
class Transform;

class TileMap : public GameLayerObject {
public:
    static constexpr int kMaxSide = 4096;
    static constexpr std::int64_t kMaxCells = 1'000'000;
    static constexpr float kMinTilePixels = 1.0f;
    static constexpr float kMaxTilePixels = 10000.0f;
    static constexpr float kMaxCoords = 1'000'000.0f;

    // Columns W (x) and rows H (y), whole numbers held as floats.
    Vector2 mapSize{48.0f, 30.0f};
    Vector2 mapSizeInInspector{48.0f, 30.0f};
    SpriteAsset texture2D;
    SpriteAsset textureCursor;
    // Size of a cell in pixels; 100 pixels make one world unit.
    Vector2 tileSize{120.0f, 120.0f};
    Vector2 tileSizeInCoords{1.2f, 1.2f};
    Vector2 halfTileSizeInCoords{0.6f, 0.6f};
    Vector2 mapSizeInCoordinates{57.6f, 36.0f};
    SpriteAsset currentTileBrush;
    Handle<GameObject> tilesParent;
    float minX = 0.0f;
    float minY = 0.0f;
    bool showGrid = false;
    std::vector<Handle<GameObject>> tiles;
    bool showTilesToggle = true;
    bool showTilesInView = true;
    bool showBrush = false;
    bool adjust = false;
    std::vector<Handle<TileScript>> _tileListForSave;
    Handle<::TileMapGuide> _tilemapGuide;
    float tilesZValue = 0.0f;

    // Builds the groups of the authored tiles that belong to no group yet.
    void Awake() override;

    int Width() const { return static_cast<int>(mapSize.x); }
    int Height() const { return static_cast<int>(mapSize.y); }
    // W x H, counted in 64 bits: no two sides an int can hold overflow it.
    std::int64_t CellCount() const { return static_cast<std::int64_t>(Width()) * Height(); }
    // Whether index addresses an element of the array.
    bool IsInArray(int index) const { return index >= 0 && index < static_cast<int>(tiles.size()); }

    std::vector<Handle<TileScript>>& TileListForSave() { return _tileListForSave; }
    void SetTileListForSave(std::vector<Handle<TileScript>> list) { _tileListForSave = std::move(list); }
    // The stored cell object; none for an empty cell and for any index outside the array.
    GameObject* getTileAtIndex(int index) const;
    // The tile of the stored cell object; none as above (no air tile is made).
    TileScript* TileAt(int index) const;
    // The "Tiles" object (found by name when missing); none when the map has none.
    GameObject* TilesParent();
    ::TileMapGuide* TileMapGuide();

    // The level save: every tile below "Tiles" that is not air, by ascending tile index, with its
    // edge side and group name, and every switched-on group with its ground kind. Restoring puts
    // edges and group memberships back (a tile whose group has another name leaves it), rebuilds
    // the groups or the connectors when anything changed in this run, then gives each group its
    // ground kind. A tile record count that differs from the tiles restores no tile (logged).
    void Save(SaveDataTileMap& record);
    void Restore(const SaveDataTileMap& record);

    // The group scan over the whole array (logs "tiles " and the array length).
    void CreateTileGroups();
    // The scan over tileArray, then the walkable groups of the whole array, then the connectors.
    void CreateTileGroups(const std::vector<Handle<GameObject>>& tileArray);
    // Destroys every group under "Tiles" that has no tiles left (at the end of the frame; at once
    // outside a frame).
    void RemoveEmptyTileGroups();
    // Every group under "Tiles" with tiles: restructure, then find its connectors.
    void UpdateConnectors();

    // Rebuilds all walkable groups from the whole array.
    void CreateWalkableGroups();
    // Joins the spans of two neighbouring standable tiles (side gates opening).
    void ConnectWalkableTiles(TileScript* tileLeft, TileScript* tileRight);
    // Merges the spans of two groups into one.
    void ConnectWalkableGroup(TileGroupScript* ground1, TileGroupScript* ground2);

    // Places o among the children of "Tiles", which run from the highest index down.
    void SetSieblingIndexOnTile(TileScript* tile);
    void SetSieblingIndexOnTileGroup(TileGroupScript* tilegroup);
    // The number after "_" in a name; -1 for fewer than two parts or no number (logged).
    static int IndexFromName(std::string_view nameWithIndex);
    // Renames the tile's object to its first part, "_" and newIndex.
    static void ChangeIndexInName(int newIndex, TileScript* tile);

    static void Describe(FieldTable<TileMap>& t);

private:
    GroundGroupScript* CreateGroundGroup(const std::vector<TileScript*>& run);
    void CreateStairGroup(int firstIndex);
    void CreateDrainGroup(int firstIndex);
    bool IsTilesOnSameWalkablePlatform(int tileIndex);
    void PlaceAmongTiles(GameObject* object, int ownKey);
};
