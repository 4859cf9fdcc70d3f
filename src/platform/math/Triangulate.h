#pragma once

// Triangulation of a simple polygon (its outline's points in order, either winding): the corner
// indexes of triangles that cover it, three per triangle, all wound as the outline is. Ear clipping;
// an outline of fewer than three points, or one that is not simple, gives what could be cut
// (possibly nothing).

#include "platform/math/Vector.h"

#include <span>
#include <vector>

std::vector<int> Triangulate(std::span<const Vector2> outline);
