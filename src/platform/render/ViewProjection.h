#pragma once

// How a camera's view lands on the screen: world points (x right, y up, the view looking towards
// +z) to screen pixels (origin at the top left, y down). An orthographic view shows every depth at
// one scale; a perspective one shows the world smaller the farther it lies in front of the eye, and
// sees only what lies between its near and far planes. A perspective view whose field of view shows
// its near plane as tall as an orthographic view of the same height shows that plane exactly alike.

#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

struct ViewProjection {
    Vector3 eye;            // the camera's place
    float halfWidth = 0.0f; // the screen's centre, in pixels from its left and bottom edges
    float halfHeight = 0.0f;
    float flipHeight = 0.0f; // the height screen y is flipped against (y down)
    bool perspective = false;
    // Orthographic: pixels per world unit. Perspective: pixels per world unit at a distance of 1.
    float scale = 1.0f;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;

    // An orthographic view at pixelsPerUnit; the screen is width x height, its y flipped against
    // flipHeight.
    static ViewProjection Orthographic(Vector3 eye, float pixelsPerUnit, float width, float height, float flipHeight);
    // A perspective view of fieldOfView degrees from top to bottom.
    static ViewProjection Perspective(Vector3 eye, float fieldOfView, float nearPlane, float farPlane, float width,
                                      float height, float flipHeight);

    // The distance of a world point in front of the eye, along the view.
    float Depth(const Vector3& world) const { return world.z - eye.z; }
    // Whether something at that depth is drawn: always in an orthographic view, between the near
    // and far planes in a perspective one.
    bool Sees(float depth) const { return !perspective || (depth >= nearPlane && depth <= farPlane); }
    // Pixels per world unit for something at that depth (0 where a perspective view sees nothing).
    float PixelsPerUnitAt(float depth) const;
    // The screen pixel of a world point (for a perspective view, one it sees).
    Vector2 ToScreen(const Vector3& world) const;
    // The world rectangle the view shows at that depth.
    Rect ViewRectAt(float depth) const;
};
