#pragma once

// A walkable span: tile groups along one row that a character can walk across as one (a floor,
// the standable top of a flight or ladder, the next floor), so the path finder can treat the span
// as one walk. Every walkable group of a layer is a component on the tile map's "Tiles" object,
// built by TileMap::CreateWalkableGroups and replaced by the next rebuild or merge. Its member
// groups point back at it; it holds references only.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <vector>

class GroundGroupScript;
class TileGroupScript;
class TileScript;

class WalkableGroup : public Behaviour {
public:
    Handle<TileScript> leftEndTile;
    Handle<TileScript> rightEndTile;
    std::vector<Handle<TileGroupScript>> groups;
    Bounds bounds;
    // The walkable groups made since the engine started, kept in its services table; only the
    // debug colour uses it.
    struct Counter {
        int count = 0;
    };
    Color gizmoColor{0.0f, 1.0f, 1.0f, 1.0f};

    // Stores both ends; bounds from the left end's centre - 0.6 to the right end's centre + 0.6;
    // debug colour red for an even count, blue for odd; then count + 1 (without an engine: red).
    void SetEndTiles(TileScript* leftEndTile, TileScript* righEndTile);
    // The left (right) end tile's position; (0, 0) without one.
    Vector2 GetLeftGoal() const;
    Vector2 GetRightGoal() const;
    // Whether the tile's (x, y) lies inside the bounds, faces included; false for none.
    bool ContainsTile(const TileScript* tile) const;
    // Among the member floors, the one whose nearer end is closest to the tile in x (the earlier on
    // a tie); none for a tile outside the span or a span without floors.
    GroundGroupScript* FindNearstGroundGroup(const TileScript* tile) const;

    static void Describe(FieldTable<WalkableGroup>& t);
};
