#pragma once

// A tile group: an object under the tile map's "Tiles" object whose children are its tiles. The
// kinds are floors (GroundGroupScript, a horizontal run of floor tiles, here), stair flights and
// ladders (StairGroupScript.h, ClimbableGroupScript.h). A group carries what movement needs above
// single tiles: its index range, bounds, tile-layer range, footstep settings, its connectors (the
// groups one can change to from it) and the walkable group it belongs to. Groups are built by the
// tile map's group scan and live as long as the scene, until a rescan or restructuring removes an
// emptied one. Connectors and the walkable group are references only.

#include "core/layer/GameLayerSeams.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "space/tiles/WalkableGroup.h"

#include <string>
#include <vector>

class AudioSource;
class GameObject;
class StairGroupScript;
class TileMap;
class TileMapGuide;
class TileScript;
class WalkableGroup;

class TileGroupScript : public Behaviour, public ILayerSwitchable {
public:
    // The group's own object switched on by an in-layer switch: the heroine looks at her
    // directions again.
    bool BeforeSwitchedOff(GameObject&, bool&) override { return false; }
    void AfterSwitchedOn(GameObject& switched, bool& heroineRoomTouched) override;
    // Index of the first tile: a floor's leftmost, a flight's bottom step, a ladder's bottom tile.
    int firstTileIndex = 0;
    // Index of the last tile: a floor's rightmost, a flight's top step, a ladder's top tile.
    int lastTileIndex = 0;
    int minTileLayer = 0;
    int maxTileLayer = 0;
    Bounds bounds;
    std::vector<Handle<TileGroupScript>> connectors;
    Handle<::WalkableGroup> walkableGroup;
    // FootstepManager.GroundType by number; None (8) by default.
    int GroundType = 8;
    // Footstep mixer group by name; filled at start from the level's AudioManager when empty.
    std::string groundAudioMixer;
    bool outlinesVisible = false;

    // Narrows the child tiles' layer ranges into the group's, fills the footstep mixer, then runs
    // the kind's start step.
    void Start() override;

    // GroundType becomes the kind of that name (FootstepManager's names; an unknown one gives None
    // with an error).
    void ChangeGroundType(const std::string& groundType);

    // The kind's start step; empty for floors.
    virtual void StartSubClass() {}
    // Every index from firstTileIndex to lastTileIndex; ladders step by the map width.
    virtual std::vector<int> GetArrayOfIndexes() const;
    // The tile at (right end of the bounds less half a tile, rowTile's y); none when rowTile is none.
    virtual TileScript* GetRightEndTile(const TileScript* rowTile);
    // The tile at (left end of the bounds plus half a tile, rowTile's y).
    virtual TileScript* GetLeftEndTile(const TileScript* rowTile);
    // Recomputes extent and placement after tiles were added or removed; nothing in the base.
    virtual void UpdateGroupAfterRestructuring() {}
    // Every child tile flashes its outline.
    virtual void FlashOutlinesForWholeGroup();
    // True at the floor's end in the direction xDir; flights and ladders answer true always.
    virtual bool IsAtHorizontalGroupBorder(int tileIndex, int xDir) const;
    // Rebuilds the connectors list; nothing in the base.
    virtual void FindConnectors() {}
    // Empties the connectors and finds them again; nothing in the base.
    virtual void UpdateConnectors() {}

    // The TileMap and TileMapGuide on the group's grandparent (the "Tilemap" object), cached.
    ::TileMap* TileMap();
    ::TileMapGuide* TileMapGuide();
    // The connectors list (an entry may read empty once its group is destroyed).
    std::vector<Handle<TileGroupScript>>& Connectors() { return connectors; }
    // The tile at firstTileIndex / lastTileIndex; none outside the map.
    TileScript* GetLeftEndTile();
    TileScript* GetRightEndTile();
    // The objects of all active tiles under the group, in child order.
    std::vector<GameObject*> GetTileGameObjects() const;
    // The tiles on active child objects, in child order.
    std::vector<TileScript*> GetActiveTiles() const;
    // Appends tileGroup unless it is none, already listed or this group.
    void AddTileGroupAsConnector(TileGroupScript* tileGroup);
    bool HasConnector(const TileGroupScript* tileGroup) const;
    // None when mcGroundGround is this group; else the first connected flight whose own connectors
    // hold mcGroundGround; else none.
    StairGroupScript* FindStairsToGround(const TileGroupScript* mcGroundGround);
    // The walkable group's left (right) end tile's position; without one the bounds' end less half a tile.
    Vector2 GetLeftWalkableEndGoal();
    Vector2 GetRightWalkableEndGoal();
    // Places the group object at (first x + (last x - first x) / 2, first y, 0).
    void CalcPositionForHorizontalGroup(Vector3 firstTilePos, Vector3 lastTilePos);
    // That same point, without placing anything.
    static Vector3 GetPositionFromTiles(Vector3 firstTilePos, Vector3 lastTilePos);
    // Bounds extents (tile width x numTiles / 2, tile height / 2, 0) centred on the group's position.
    void CalcBoundsForHorizontalGroup(int numTiles);
    void FlashOutlines() { FlashOutlinesForWholeGroup(); }
    // The audio source on the group's object, or none.
    AudioSource* GetGroupSound() const;

    template <class D>
    static void Describe(FieldTable<D>& t)
    {
        t.Field("firstTileIndex", &TileGroupScript::firstTileIndex);
        t.Field("lastTileIndex", &TileGroupScript::lastTileIndex);
        t.Field("minTileLayer", &TileGroupScript::minTileLayer);
        t.Field("maxTileLayer", &TileGroupScript::maxTileLayer);
        t.Field("bounds", &TileGroupScript::bounds);
        t.Field("connectors", &TileGroupScript::connectors);
        t.Field("walkableGroup", &TileGroupScript::walkableGroup);
        t.Field("GroundType", &TileGroupScript::GroundType);
        t.Field("groundAudioMixer", &TileGroupScript::groundAudioMixer);
        t.Field("outlinesVisible", &TileGroupScript::outlinesVisible);
        t.Method("ChangeGroundType", &TileGroupScript::ChangeGroundType);
    }

protected:
    // Tile size in world units, from the map (1.2 x 1.2 without one).
    Vector2 TileSizeInCoords();

private:
    Handle<::TileMap> tileMap;
    Handle<::TileMapGuide> tileMapGuide;
};

// A floor: a horizontal run of floor tiles, tagged "Ground", named "GroundGroup_<first index>",
// its tiles its children in ascending index order.
class GroundGroupScript : public TileGroupScript {
public:
    // The scan's floor builder: index range, map-border edges, placement, bounds, the tiles moved
    // under the group, tile layers 0 to 2, sibling order and depth. id is not used.
    void InitFromTiles(const std::vector<TileScript*>& groundArray, int id);
    // Index range, placement and bounds from the tiles on active children; nothing without any.
    void UpdateGroupAfterRestructuring() override;
    // Stair flights and ladders above the floor and beyond its open ends.
    void FindConnectors() override;
    void UpdateConnectors() override;
    // Every active flight reachable from this floor through floors at the same height, each once.
    std::vector<StairGroupScript*> FindStairsConnectedToFloor();
    // The first connector that is a stair flight, or none.
    StairGroupScript* FindConnectingStairs();

    static void Describe(FieldTable<GroundGroupScript>& t);

private:
    // Centres the group over the tiles from firstPos to lastPos and sets bounds for numTiles in a row.
    void PlaceOverTiles(Vector3 firstPos, Vector3 lastPos, std::size_t numTiles);
    void LookAtCell(int index);
    void VisitFloor(GroundGroupScript* floor, std::vector<StairGroupScript*>& result,
                    std::vector<GroundGroupScript*>& visited);
};
