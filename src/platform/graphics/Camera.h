#pragma once

// An orthographic camera looking down the z axis at the x-y plane. Its orthographic size is half
// the visible height in world units; the width follows the screen's aspect. The main camera is
// the first active, enabled camera on an object tagged "MainCamera" (else the first camera at all).
// Screen points here are pixels with the origin at the bottom left, as the input reports them.

#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/render/ViewProjection.h"
#include "platform/scene/Component.h"

class Camera : public Behaviour {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor = Color(0.1f, 0.1f, 0.12f, 1.0f);
    // Cameras draw in increasing depth; the lowest clears the screen.
    float depth = 0.0f;
    // Bit mask of the object layers this camera draws; all by default.
    int cullingMask = -1;
    // A perspective camera (orthographic false) sees fieldOfView degrees from top to bottom and
    // draws what lies between its near and far planes, smaller the farther it lies; the plane at
    // nearClipPlane in front of it looks as an orthographic camera of the same height would show it.
    bool orthographic = true;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    static Camera* main();

    // Pixels per world unit on the current screen.
    float PixelsPerUnit() const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The visible world rectangle (of the orthographic view).
    Rect ViewRect() const;
    // How the camera's view lands on the screen: orthographic or perspective, as the camera is, with
    // screen y flipped against flipHeight (the drawn frame's height).
    ViewProjection Projection(float flipHeight) const;

    static void Describe(FieldTable<Camera>& t);
};
