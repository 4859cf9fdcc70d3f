/*
 * Tests flat shapes against points and each other by turning every shape into a list of world
 * corners. WorldPoints supplies the corners through ToWorld, and the shared Collider2D methods
 * hand them to the Polygon2D helpers, so a new shape needs only its own WorldPoints. The box
 * overrides the point test with a direct comparison that builds no list. Describe names the fields
 * for the content tables, the base fields coming in through Base.
 */
#include "platform/physics/Collider2D.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

HUSH_REGISTER_COMPONENT(BoxCollider2D);
HUSH_REGISTER_COMPONENT(PolygonCollider2D);

namespace {

// Twice the signed area of a, b, c: positive when c lies left of the line from a to b, zero when
// on it.
float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool OnSegment(Vector2 a, Vector2 b, Vector2 p)
{
    // The first tolerance bounds an area, not a distance: on an edge of length 10, p may stray
    // only about 1e-7 from the line. The box test then rejects points beyond the ends.
    return std::fabs(Cross(a, b, p)) <= 1e-6f && p.x >= std::min(a.x, b.x) - 1e-6f && p.x <= std::max(a.x, b.x) + 1e-6f &&
           p.y >= std::min(a.y, b.y) - 1e-6f && p.y <= std::max(a.y, b.y) + 1e-6f;
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d)
{
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // A proper crossing needs each segment's ends on strictly opposite sides of the other.
    // Touching ends and collinear overlaps give zeros and are left to the OnSegment tests.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return OnSegment(c, d, a) || OnSegment(c, d, b) || OnSegment(a, b, c) || OnSegment(a, b, d);
}

Vector2 ClosestOnSegment(Vector2 a, Vector2 b, Vector2 p)
{
    const Vector2 ab = b - a;
    const float len = ab.sqrMagnitude();
    // Coinciding ends have no direction to project on, and the division below would be 0 / 0.
    if (len <= 0.0f) return a;
    return a + ab * Mathf::Clamp01(Vector2::Dot(p - a, ab) / len);
}

} // namespace

namespace Polygon2D {

bool Contains(const std::vector<Vector2>& polygon, Vector2 p)
{
    const std::size_t n = polygon.size();
    if (n < 3) return false;
    bool inside = false;
    // j trails i by one, starting at the last point, so the closing edge is tested too.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = polygon[i], b = polygon[j];
        if (OnSegment(a, b, p)) return true;
        // Counts edges crossed by a ray toward larger x. Comparing with > on both ends counts a
        // shared corner once and skips level edges, so b.y - a.y is never zero here. In a square
        // from 0 to 2, point (1,1) crosses only the edge at x 2 and is inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

Vector2 ClosestBorderPoint(const std::vector<Vector2>& polygon, Vector2 p)
{
    if (polygon.empty()) return p;
    Vector2 best = polygon[0];
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        const Vector2 q = ClosestOnSegment(polygon[i], polygon[(i + 1) % n], p);
        const float d = (q - p).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

bool Overlap(const std::vector<Vector2>& a, const std::vector<Vector2>& b)
{
    if (a.size() < 3 || b.size() < 3) return false;
    // One corner of each is enough: if no edges cross, one polygon lies wholly within the other or
    // they are apart.
    if (Contains(b, a[0]) || Contains(a, b[0])) return true;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j)
            if (SegmentsCross(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()])) return true;
    return false;
}

} // namespace Polygon2D

Vector2 Collider2D::ToWorld(Vector2 local) const
{
    const Transform& t = transform();
    const Vector3 p = t.position();
    const Vector3 s = t.lossyScale();
    // The offset is scaled as well: position 10, offset 1, local 2 and scale 3 give 10 + 3 * 3 =
    // 19.
    return {p.x + (local.x + offset.x) * s.x, p.y + (local.y + offset.y) * s.y};
}

bool Collider2D::OverlapPoint(Vector2 world) const
{
    std::vector<Vector2> corners;
    WorldPoints(corners);
    return Polygon2D::Contains(corners, world);
}

Rect Collider2D::WorldBounds() const
{
    std::vector<Vector2> corners;
    WorldPoints(corners);
    if (corners.empty()) return Rect();
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = Vector2(std::min(lo.x, c.x), std::min(lo.y, c.y));
        hi = Vector2(std::max(hi.x, c.x), std::max(hi.y, c.y));
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

bool Collider2D::Overlaps(const Collider2D& other) const
{
    std::vector<Vector2> a, b;
    WorldPoints(a);
    other.WorldPoints(b);
    return Polygon2D::Overlap(a, b);
}

void Collider2D::Describe(FieldTable<Collider2D>& t)
{
    t.Field("isTrigger", &Collider2D::isTrigger);
    t.Field("contactLayer", &Collider2D::contactLayer);
    t.Field("contactMask", &Collider2D::contactMask);
    t.Field("offset", &Collider2D::offset);
    t.Validate([](const Collider2D& c, ContentReport& report) {
        if (c.contactLayer < 0 || c.contactLayer > 31) report.Error("contactLayer", "must lie from 0 to 31");
    });
}

void BoxCollider2D::WorldPoints(std::vector<Vector2>& out) const
{
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    out = {ToWorld({-hx, -hy}), ToWorld({hx, -hy}), ToWorld({hx, hy}), ToWorld({-hx, hy})};
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const
{
    // A negative scale swaps the corners, so the lower and upper sides are sorted out by min and
    // max below.
    const Vector2 a = ToWorld({-size.x * 0.5f, -size.y * 0.5f}), b = ToWorld({size.x * 0.5f, size.y * 0.5f});
    return world.x >= std::min(a.x, b.x) && world.x <= std::max(a.x, b.x) && world.y >= std::min(a.y, b.y) &&
           world.y <= std::max(a.y, b.y);
}

void BoxCollider2D::Describe(FieldTable<BoxCollider2D>& t)
{
    t.Base<Collider2D>();
    t.Field("size", &BoxCollider2D::size, ContentRanges::kWorldSize);
}

void PolygonCollider2D::WorldPoints(std::vector<Vector2>& out) const
{
    // The callers' list may hold an earlier shape; clearing keeps its capacity.
    out.clear();
    out.reserve(points.size());
    for (const Vector2& p : points) out.push_back(ToWorld(p));
}

void PolygonCollider2D::Describe(FieldTable<PolygonCollider2D>& t)
{
    t.Base<Collider2D>();
    t.Field("points", &PolygonCollider2D::points);
}
