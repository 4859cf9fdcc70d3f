#pragma once

// The view triangle of a security camera, in the cone object's local coordinates: apex at the
// origin, opening along +x, far edge from (viewLength, viewWidth / 2) to (viewLength, -viewWidth / 2).
// The object's position, rotation and scale place and aim it. It also clips a polygon to the
// triangle and measures how much of the far edge the polygon hides from the apex. Lives with its
// object.

#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <vector>

class GuardViewCone : public Behaviour {
public:
    float viewLength = 3.0f;
    float viewWidth = 2.0f;
    // Work lists, overwritten by every call.
    std::vector<Vector2> clippedPolygon;
    std::vector<Vector2> localPolygon;

    // A length or width not above 0 is reported; such a cone sees nothing.
    void Awake() override;

    // The world point taken into the cone's local coordinates, then CanSeeLocalPoint.
    bool CanSeePoint(Vector3 worldPoint) const;
    // Inside the triangle by its weights: the apex's and the lower corner's strictly above 0, the
    // upper corner's above -0.01 (the lower edge admits points up to 0.01 * viewWidth beyond it).
    // z is ignored.
    bool CanSeeLocalPoint(Vector3 localPoint) const;

    // q lies in the axis-aligned box spanned by p and r, borders included.
    static bool OnSegment(Vector2 p, Vector2 r, Vector2 q);
    // The crossing of the line through poly1 and poly2 with the line through view1 and view2;
    // Shared::Vector2UnDefined() when they are parallel or the crossing lies outside the box of
    // either segment.
    static Vector2 CalcIntersections(Vector2 poly1, Vector2 poly2, Vector2 view1, Vector2 view2);

    // The polygon's points inside the triangle and the crossings of its edges with the triangle's
    // edges (a point set, not an outline), in clippedPolygon.
    const std::vector<Vector2>& CalcPolygonInsideView(const std::vector<Vector2>& polygon);
    // The share (0..1 of viewWidth) of the far edge that the world polygon hides from the apex;
    // 0 when none of it lies in the triangle. Points at or behind the apex (local x up to 1e-6)
    // are left out of the measure.
    float PercentCoveredByPolygon(const std::vector<Vector2>& worldPolygon);

    static void Describe(FieldTable<GuardViewCone>& t);
};
