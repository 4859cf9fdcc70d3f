/*
 * Derives the linked perspective camera's projection, clip planes and field of view from the main
 * camera once per frame. The main camera is only read. If either camera is missing, the frame ends
 * without a warning.
 */
#include "space/parallax/Camera3DParallax.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/graphics/Camera.h"
#include "platform/log/Console.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"

#include <cmath>

HUSH_REGISTER_COMPONENT(Camera3DParallax);

void Camera3DParallax::Describe(FieldTable<Camera3DParallax>& t) { t.Field("CameraFar", &Camera3DParallax::CameraFar); }

float Camera3DParallax::GetFieldOfView(float orthoSize, float distanceFromOrigin)
{
    // Size 5 seen from distance 10 gives 2 * atan(0.5), about 53.13 degrees.
    return 2.0f * std::atan(orthoSize / Mathf::Abs(distanceFromOrigin)) * 57.29578f;
}

void Camera3DParallax::Update()
{
    ::Camera* far = CameraFar.Get();
    const ::Camera* main = gameObject()->GetComponent<::Camera>();
    if (!far || !main) return;
    const float d = Mathf::Abs(main->transform().position().z);
    if (!(d > 0.0f)) {
        // Warned once until the camera has left z 0 again.
        if (!warned_) Debug::LogWarning("Camera3DParallax on " + name() + ": the main camera stands at z 0; the far camera is not updated");
        warned_ = true;
        return;
    }
    warned_ = false;
    far->orthographic = false;
    far->nearClipPlane = d;
    far->farClipPlane = main->farClipPlane;
    far->fieldOfView = GetFieldOfView(main->orthographicSize, d);
}
