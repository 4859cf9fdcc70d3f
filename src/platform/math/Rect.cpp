/*
 * Grows a centre-and-extents box to take in a point, and clamps a point to the box axis by axis.
 */
#include "platform/math/Rect.h"

void Bounds::Encapsulate(Vector3 p)
{
    // Both corners are taken before center changes, because min() and max() are computed from it.
    const Vector3 lo(Mathf::Min(min().x, p.x), Mathf::Min(min().y, p.y), Mathf::Min(min().z, p.z));
    const Vector3 hi(Mathf::Max(max().x, p.x), Mathf::Max(max().y, p.y), Mathf::Max(max().z, p.z));
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

Vector3 Bounds::ClosestPoint(Vector3 p) const
{
    const Vector3 lo = min(), hi = max();
    return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
}
