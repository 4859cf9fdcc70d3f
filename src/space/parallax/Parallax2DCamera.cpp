/*
 * Compares the camera's size and x with the values last taken and raises at most one event per
 * frame. Start takes both first, so that the starting values do not count as a change.
 */
#include "space/parallax/Parallax2DCamera.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(Parallax2DCamera);

void Parallax2DCamera::Describe(FieldTable<Parallax2DCamera>&) {}

::Camera* Parallax2DCamera::MainCamera() const { return gameObject()->GetComponent<::Camera>(); }

void Parallax2DCamera::Start()
{
    oldPosition = transform().position().x;
    if (const ::Camera* camera = MainCamera()) oldOrtographicSize = camera->orthographicSize;
}

void Parallax2DCamera::Update()
{
    const ::Camera* camera = MainCamera();
    if (!camera) return;
    if (camera->orthographicSize != oldOrtographicSize) {
        oldOrtographicSize = camera->orthographicSize;
        OnZoomChange.Raise();
    } else if (transform().position().x != oldPosition) {
        // Taken in this branch alone, so a move during a zoom stays pending until the size rests.
        oldPosition = transform().position().x;
        OnCameraTranslate.Raise();
    }
}
