/*
 * Reduces both kinds of view to one scale in pixels per world unit, which a perspective view
 * divides by depth. Mapping a point to the screen and finding the visible rectangle take that
 * scale from the same function, so the two agree.
 */
#include "platform/render/ViewProjection.h"

#include <cmath>

ViewProjection ViewProjection::Orthographic(Vector3 eye, float pixelsPerUnit, float width, float height, float flipHeight)
{
    ViewProjection v;
    v.eye = eye;
    v.halfWidth = width * 0.5f;
    v.halfHeight = height * 0.5f;
    v.flipHeight = flipHeight;
    v.scale = pixelsPerUnit;
    return v;
}

ViewProjection ViewProjection::Perspective(Vector3 eye, float fieldOfView, float nearPlane, float farPlane, float width,
                                           float height, float flipHeight)
{
    ViewProjection v = Orthographic(eye, 1.0f, width, height, flipHeight);
    v.perspective = true;
    const float halfTurn = fieldOfView * 0.5f * 0.017453292f;
    const float t = std::tan(halfTurn);
    // For 90 degrees and a height of 600, t is 1 and the scale 300, so depth 2 gets 150 pixels per
    // unit. The other branch avoids dividing by almost nothing.
    v.scale = t > 1e-6f ? height / (2.0f * t) : height / 2e-6f;
    // Kept above zero because depths from here on are divided by.
    v.nearPlane = nearPlane > 1e-4f ? nearPlane : 1e-4f;
    v.farPlane = farPlane;
    return v;
}

float ViewProjection::PixelsPerUnitAt(float depth) const
{
    if (!perspective) return scale;
    return depth >= nearPlane ? scale / depth : 0.0f;
}

Vector2 ViewProjection::ToScreen(const Vector3& world) const
{
    const float k = PixelsPerUnitAt(Depth(world));
    // The order of the operations is the orthographic camera's own (Camera::WorldToScreenPoint), so
    // that both give the very same pixels.
    return {(world.x - eye.x) * k + halfWidth, flipHeight - ((world.y - eye.y) * k + halfHeight)};
}

Rect ViewProjection::ViewRectAt(float depth) const
{
    const float k = PixelsPerUnitAt(depth);
    if (!(k > 0.0f)) return {};
    const float w = halfWidth / k, h = halfHeight / k;
    return {eye.x - w, eye.y - h, 2.0f * w, 2.0f * h};
}
