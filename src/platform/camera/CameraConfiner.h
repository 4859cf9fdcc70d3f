#pragma once

// Keeps the view of the virtual camera on its object inside a shape (a box or polygon collider,
// usually one that makes no contacts). The view's centre is kept inside the shape itself (moved to
// the nearest point of its border when outside), and the view rectangle inside the shape's bounds
// (centred on them on an axis where the view is the wider). With damping > 0 the view does not jump
// when the correction changes (a new shape, a target crossing the border): it reaches about 99% of
// the new correction after damping seconds. The first confinement is at once. Lives with its object.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <vector>

class Collider2D;

class CameraConfiner : public Behaviour {
public:
    Handle<Collider2D> boundingShape;
    float damping = 0.0f;

    // The confined centre of a view of the given half size (world units), one frame of deltaTime on.
    Vector2 Confine(Vector2 centre, Vector2 halfSize, float deltaTime);
    // The correction applied last (confined centre - wanted centre).
    Vector2 Correction() const { return applied_; }

    static void Describe(FieldTable<CameraConfiner>& t);

private:
    Vector2 applied_;
    bool hasApplied_ = false;
    std::vector<Vector2> points_; // the shape's, kept for its capacity
};
