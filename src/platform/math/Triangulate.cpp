/*
 * Cuts a polygon into triangles by ear clipping on a shrinking list of corner indexes. The signed
 * area gives the winding first, so that one convexity test serves both directions. Each cut emits
 * a corner with its two neighbours and drops that corner, until three remain as the last triangle.
 */
#include "platform/math/Triangulate.h"

namespace {

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool Inside(Vector2 p, Vector2 a, Vector2 b, Vector2 c)
{
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    const bool negative = d1 < 0.0f || d2 < 0.0f || d3 < 0.0f;
    const bool positive = d1 > 0.0f || d2 > 0.0f || d3 > 0.0f;
    // Mixed signs put p outside; a zero counts as inside, so a corner touching the ear's border
    // blocks it.
    return !(negative && positive);
}

} // namespace

std::vector<int> Triangulate(std::span<const Vector2> outline)
{
    std::vector<int> out;
    const int n = static_cast<int>(outline.size());
    if (n < 3) return out;
    float area = 0.0f;
    for (int i = 0; i < n; ++i) {
        const Vector2 a = outline[static_cast<std::size_t>(i)], b = outline[static_cast<std::size_t>((i + 1) % n)];
        // Sums to twice the signed area: (0,0), (1,0), (1,1) gives 1, positive for
        // counter-clockwise.
        area += a.x * b.y - b.x * a.y;
    }
    const float winding = area >= 0.0f ? 1.0f : -1.0f;
    std::vector<int> left(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) left[static_cast<std::size_t>(i)] = i;
    // Each pass cuts one ear; a pass that finds none ends (the outline was not simple).
    while (left.size() > 3) {
        bool cut = false;
        const std::size_t m = left.size();
        for (std::size_t i = 0; i < m; ++i) {
            const int ia = left[(i + m - 1) % m], ib = left[i], ic = left[(i + 1) % m];
            const Vector2 a = outline[static_cast<std::size_t>(ia)], b = outline[static_cast<std::size_t>(ib)],
                          c = outline[static_cast<std::size_t>(ic)];
            // A straight corner gives 0 and is skipped too, so no flat ear is cut.
            if (Cross(a, b, c) * winding <= 0.0f) continue; // not convex here
            bool empty = true;
            for (int other : left)
                if (other != ia && other != ib && other != ic && Inside(outline[static_cast<std::size_t>(other)], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
            break;
        }
        // Without a cut the list would stay the same and the loop would never end; the triangles
        // found so far are returned.
        if (!cut) return out;
    }
    out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}
