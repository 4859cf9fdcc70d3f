/*
 * Corrects a view's centre so that it stays within a collider's shape and bounds. Confine works
 * out the full correction, eases the stored one towards it and adds that to the centre, so damping
 * slows changes of the correction and not the movement of the view itself.
 */
#include "platform/camera/CameraConfiner.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

HUSH_REGISTER_COMPONENT(CameraConfiner);

namespace {

float ClampAxis(float c, float lo, float hi, float half)
{
    // Also keeps std::clamp from getting a low end above its high end, which is undefined. From 0
    // to 10, a half size of 3 turns 9 into 7, and a half size of 6 gives 5.
    if (hi - lo <= 2.0f * half) return (lo + hi) * 0.5f;
    return std::clamp(c, lo + half, hi - half);
}

} // namespace

Vector2 CameraConfiner::Confine(Vector2 centre, Vector2 halfSize, float deltaTime)
{
    const Collider2D* shape = boundingShape.Get();
    if (!shape) return centre;
    shape->WorldPoints(points_);
    // Fewer than three points enclose no area, so the centre is returned as it came and the stored
    // correction is left alone.
    if (points_.size() < 3) return centre;
    Vector2 c = centre;
    if (!Polygon2D::Contains(points_, c)) c = Polygon2D::ClosestBorderPoint(points_, c);
    const Rect b = shape->WorldBounds();
    c = Vector2(ClampAxis(c.x, b.xMin(), b.xMax(), halfSize.x), ClampAxis(c.y, b.yMin(), b.yMax(), halfSize.y));
    const Vector2 wanted = c - centre;
    if (damping > 0.0f && hasApplied_) {
        const float k = 1.0f - std::exp(-4.6f * std::max(0.0f, deltaTime) / damping);
        applied_ = applied_ + (wanted - applied_) * k;
    } else {
        applied_ = wanted;
    }
    hasApplied_ = true;
    return centre + applied_;
}

void CameraConfiner::Describe(FieldTable<CameraConfiner>& t)
{
    t.Field("boundingShape", &CameraConfiner::boundingShape);
    t.Field("damping", &CameraConfiner::damping, ContentRanges::kSeconds);
}
