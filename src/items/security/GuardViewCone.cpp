/*
 * Tests points against a triangle through corner weights, and measures a polygon's cover through
 * line crossings, both in local coordinates. The measure takes world points into local space,
 * clips them to the triangle, then projects what is left from the apex onto the far edge. The
 * stages hand their points on in the two member lists, so a returned list holds its result until
 * the next clip or measure on the same cone.
 */
#include "items/security/GuardViewCone.h"

#include "core/shared/Shared.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <array>

HUSH_REGISTER_COMPONENT(GuardViewCone);

namespace {

constexpr float kLowerEdgeTolerance = -0.01f;
constexpr float kApexDistance = 1e-6f;

} // namespace

void GuardViewCone::Describe(FieldTable<GuardViewCone>& t)
{
    t.Field("viewLength", &GuardViewCone::viewLength, ContentRanges::kWorldSizeAboveZero);
    t.Field("viewWidth", &GuardViewCone::viewWidth, ContentRanges::kWorldSizeAboveZero);
}

void GuardViewCone::Awake()
{
    // The negated comparison also catches NaN, which a plain "<= 0" would let through.
    if (!(viewLength > 0.0f) || !(viewWidth > 0.0f))
        Console::LogError("Security", "GuardViewCone " + name() + ": viewLength and viewWidth must be above 0; it sees nothing");
}

bool GuardViewCone::CanSeePoint(Vector3 worldPoint) const
{
    return CanSeeLocalPoint(transform().InverseTransformPoint(worldPoint));
}

bool GuardViewCone::CanSeeLocalPoint(Vector3 localPoint) const
{
    if (!(viewLength > 0.0f) || !(viewWidth > 0.0f)) return false;
    // Weights of the apex (a), the upper corner (b) and the lower corner (c); they add up to 1.
    // With length 3 and width 2, (1.5, 0) gives 0.5, 0.25 and 0.25 and is inside; (3, 0) gives a =
    // 0, so the far edge itself is outside.
    const float a = 1.0f - localPoint.x / viewLength;
    const float b = localPoint.x / (2.0f * viewLength) + localPoint.y / viewWidth;
    const float c = 1.0f - a - b;
    return a > 0.0f && c > 0.0f && b > kLowerEdgeTolerance;
}

bool GuardViewCone::OnSegment(Vector2 p, Vector2 r, Vector2 q)
{
    return q.x <= std::max(p.x, r.x) && q.x >= std::min(p.x, r.x) && q.y <= std::max(p.y, r.y) &&
           q.y >= std::min(p.y, r.y);
}

Vector2 GuardViewCone::CalcIntersections(Vector2 poly1, Vector2 poly2, Vector2 view1, Vector2 view2)
{
    // Both lines as a x + b y = c.
    const float a1 = poly2.y - poly1.y;
    const float b1 = poly1.x - poly2.x;
    const float c1 = a1 * poly1.x + b1 * poly1.y;
    const float a2 = view2.y - view1.y;
    const float b2 = view1.x - view2.x;
    const float c2 = a2 * view1.x + b2 * view1.y;
    const float determinant = a1 * b2 - a2 * b1;
    // Also 0 for a polygon edge of no length, where a1 and b1 are both 0, so repeated points give
    // no crossing.
    if (determinant == 0.0f) return Shared::Vector2UnDefined();
    const Vector2 crossing{(b2 * c1 - b1 * c2) / determinant, (a1 * c2 - a2 * c1) / determinant};
    // The crossing is already on both lines, so lying in a segment's box is enough to place it on
    // that segment.
    if (!OnSegment(poly1, poly2, crossing) || !OnSegment(view1, view2, crossing)) return Shared::Vector2UnDefined();
    return crossing;
}

const std::vector<Vector2>& GuardViewCone::CalcPolygonInsideView(const std::vector<Vector2>& polygon)
{
    const std::array<Vector2, 3> corners{Vector2(0.0f, 0.0f), Vector2(viewLength, viewWidth / 2.0f),
                                         Vector2(viewLength, -viewWidth / 2.0f)};
    clippedPolygon.clear();
    if (polygon.empty()) return clippedPolygon;
    // Starting from the last point makes the closing edge, last to first, the first one tested.
    Vector2 previous = polygon.back();
    bool previousSeen = CanSeeLocalPoint(previous);
    for (const Vector2& current : polygon) {
        const bool seen = CanSeeLocalPoint(current);
        if (seen) clippedPolygon.push_back(current);
        // An edge between two seen points needs no crossing test, as the triangle is convex. An
        // edge with both ends outside is tested, since it can still cut through.
        if (!(seen && previousSeen)) {
            for (size_t i = 0; i < corners.size(); ++i) {
                const Vector2 crossing = CalcIntersections(current, previous, corners[i], corners[(i + 1) % corners.size()]);
                if (crossing != Shared::Vector2UnDefined()) clippedPolygon.push_back(crossing);
            }
        }
        previous = current;
        previousSeen = seen;
    }
    return clippedPolygon;
}

float GuardViewCone::PercentCoveredByPolygon(const std::vector<Vector2>& worldPolygon)
{
    localPolygon.clear();
    for (const Vector2& point : worldPolygon)
        localPolygon.push_back(transform().InverseTransformPoint(Vector3(point.x, point.y, 0.0f)).xy());
    CalcPolygonInsideView(localPolygon);
    bool any = false;
    float lowest = 0.0f;
    float highest = 0.0f;
    for (const Vector2& point : clippedPolygon) {
        if (point.x <= kApexDistance) continue;
        // The ray from the apex through the point, carried on to x = viewLength. With length 3 and
        // width 2, (1.5, 0.5) and (1.5, -0.5) land at 1 and -1, which gives 2 / 2 = 1.
        const float projection = point.y * viewLength / point.x;
        lowest = any ? std::min(lowest, projection) : projection;
        highest = any ? std::max(highest, projection) : projection;
        any = true;
    }
    if (!any || !(viewWidth > 0.0f)) return 0.0f;
    return (highest - lowest) / viewWidth;
}
