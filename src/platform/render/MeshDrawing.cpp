/*
 * Projects a mesh's triangles to the screen, shades each by its world normal and paints them from
 * far to near. Draw gathers the triangles that pass its checks in triangles_, sorts them by the
 * mean depth of their corners, then sends neighbours of equal colour to the back end as one batch.
 */
#include "platform/render/MeshDrawing.h"

#include <algorithm>
#include <cmath>

Color MeshDrawing::Shade(Color color, Vector3 normal)
{
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    // Written as a negation so that a NaN length, like a zero one, returns the colour unshaded.
    if (!(length > 0.0f)) return color;
    const float facing = std::fabs(normal.z) / length, upright = std::fabs(normal.y) / length;
    // A normal along z gives 0.55 + 0.45 = 1, along y 0.75, along x 0.55; the cap holds slanted
    // ones such as (0, 1, 1), about 1.01, to 1.
    const float light = std::min(1.0f, 0.55f + 0.45f * facing + 0.2f * upright);
    return Color(color.r * light, color.g * light, color.b * light, color.a);
}

int MeshDrawing::Draw(RenderBackend& backend, const ViewProjection& view, std::span<const Vector3> corners,
                      std::span<const int> indexes, Color color)
{
    triangles_.clear();
    const int count = static_cast<int>(corners.size());
    for (std::size_t t = 0; t + 2 < indexes.size(); t += 3) {
        const int i[3] = {indexes[t], indexes[t + 1], indexes[t + 2]};
        if (std::any_of(std::begin(i), std::end(i), [count](int k) { return k < 0 || k >= count; })) continue;
        const Vector3 a = corners[static_cast<std::size_t>(i[0])], b = corners[static_cast<std::size_t>(i[1])],
                      c = corners[static_cast<std::size_t>(i[2])];
        if (!view.Sees(view.Depth(a)) || !view.Sees(view.Depth(b)) || !view.Sees(view.Depth(c))) continue;
        Triangle tri{(view.Depth(a) + view.Depth(b) + view.Depth(c)) / 3.0f, static_cast<int>(t), color,
                     {view.ToScreen(a), view.ToScreen(b), view.ToScreen(c)}};
        const Vector2 u = tri.screen[1] - tri.screen[0], v = tri.screen[2] - tri.screen[0];
        // The cross product is twice the triangle's area in square pixels.
        if (std::fabs(u.x * v.y - u.y * v.x) < 1e-3f) continue; // edge-on: no area
        const Vector3 e1 = b - a, e2 = c - a;
        tri.color = Shade(color, Vector3(e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x));
        triangles_.push_back(tri);
    }
    std::sort(triangles_.begin(), triangles_.end(), [](const Triangle& l, const Triangle& r) {
        if (l.depth != r.depth) return l.depth > r.depth;
        // Equal depths fall back on mesh order, since std::sort alone may order them either way.
        return l.sequence < r.sequence;
    });
    // Runs of one colour go to the back end together.
    for (std::size_t s = 0; s < triangles_.size();) {
        batch_.clear();
        std::size_t e = s;
        // Joins neighbours only, which keeps the far-to-near order: colours A, A, B, A make three
        // calls.
        for (; e < triangles_.size() && triangles_[e].color == triangles_[s].color; ++e)
            batch_.insert(batch_.end(), std::begin(triangles_[e].screen), std::end(triangles_[e].screen));
        backend.FillTriangles(batch_, triangles_[s].color);
        s = e;
    }
    return static_cast<int>(triangles_.size());
}
