#pragma once

// Draws a solid mesh through a view as filled triangles: the triangles farthest from the eye first,
// so that the nearer faces cover the ones behind them (the front face of an extruded outline covers
// its side walls; from the side, the walls show beside it). A face turned towards the view is drawn
// in the mesh's colour, a face turned sideways darker, so that the walls read as depth. A triangle
// that shows no area on the screen (a wall seen edge-on) is not drawn, nor one that reaches outside
// a perspective view's near or far plane, nor one that names a corner the mesh does not have.

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/ViewProjection.h"

#include <span>
#include <vector>

class MeshDrawing {
public:
    // Draws the triangles of indexes (three per triangle) over corners (world points); returns how
    // many triangles were drawn.
    int Draw(RenderBackend& backend, const ViewProjection& view, std::span<const Vector3> corners,
             std::span<const int> indexes, Color color);

    // The colour a face of that world normal (of any length) is drawn in.
    static Color Shade(Color color, Vector3 normal);

private:
    struct Triangle {
        float depth;
        int sequence;
        Color color;
        Vector2 screen[3];
    };

    std::vector<Triangle> triangles_; // the last mesh's triangles, kept for their capacity
    std::vector<Vector2> batch_;
};
