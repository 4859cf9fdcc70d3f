#pragma once

// On the main camera: keeps a perspective camera (CameraFar) aligned with the orthographic main
// camera, so that background art placed deeper is drawn smaller and moves less. Each frame the far
// camera's near plane lies at the main camera's distance from z 0 and its field of view shows that
// plane exactly as the main camera does. A main camera at z 0 has no such view: the frame is
// skipped with a warning.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class Camera;

class Camera3DParallax : public Behaviour {
public:
    Handle<::Camera> CameraFar;
    float delta = 0.2f;

    // The vertical field of view, in degrees, that shows orthoSize above and below the centre at
    // that distance.
    static float GetFieldOfView(float orthoSize, float distanceFromOrigin);

    void Update() override;

    static void Describe(FieldTable<Camera3DParallax>& t);

private:
    bool warned_ = false;
};
