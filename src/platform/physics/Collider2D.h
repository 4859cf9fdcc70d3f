#pragma once

// Flat shapes on objects, in the x-y plane: a box and a polygon. A collider answers whether a world
// point lies inside it, gives its world corners and bounds, and takes part in trigger contacts
// (ContactSystem): a trigger collider reports the colliders that come to overlap it and those that
// stop overlapping it. Each collider lies on one contact layer (0 to 31) and reacts only to the
// layers whose bits its contactMask holds; a pair makes contact only when each lies in the other's
// mask. Shapes follow their object's world position and scale; rotation is not applied (the shapes
// of the game are upright). Lives with its object.

#include "platform/content/FieldTable.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <vector>

class Collider2D : public Behaviour {
public:
    bool isTrigger = false;
    int contactLayer = 0;
    int contactMask = -1;
    Vector2 offset;

    // The shape's corners in world space, in order around it (counter-clockwise or clockwise).
    virtual void WorldPoints(std::vector<Vector2>& out) const = 0;
    // Whether the world point lies inside the shape (the border counts as inside).
    virtual bool OverlapPoint(Vector2 world) const;
    // The world rectangle around the shape.
    Rect WorldBounds() const;
    // Whether the two shapes overlap (touching borders count).
    bool Overlaps(const Collider2D& other) const;
    // Whether this collider reacts to a collider on the layer.
    bool ReactsTo(int layer) const { return layer >= 0 && layer < 32 && (contactMask & (1 << layer)) != 0; }

    static void Describe(FieldTable<Collider2D>& t);

protected:
    // The world point of a local point of the shape: the object's position plus (point + offset)
    // scaled by the object's world scale.
    Vector2 ToWorld(Vector2 local) const;
};

// A box of size (width, height) centred on offset.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size = Vector2(1.0f, 1.0f);

    void WorldPoints(std::vector<Vector2>& out) const override;
    bool OverlapPoint(Vector2 world) const override;

    static void Describe(FieldTable<BoxCollider2D>& t);
};

// A closed polygon through its points (local, shifted by offset); fewer than three points hold nothing.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points;

    void WorldPoints(std::vector<Vector2>& out) const override;

    static void Describe(FieldTable<PolygonCollider2D>& t);
};

// Polygon helpers on world points, shared by the colliders and the camera confiner.
namespace Polygon2D {
// Even-odd point test; points on the border count as inside.
bool Contains(const std::vector<Vector2>& polygon, Vector2 p);
// The closest point of the polygon's border to p.
Vector2 ClosestBorderPoint(const std::vector<Vector2>& polygon, Vector2 p);
// Whether two polygons overlap: a corner of one inside the other, or two edges crossing.
bool Overlap(const std::vector<Vector2>& a, const std::vector<Vector2>& b);
} // namespace Polygon2D
