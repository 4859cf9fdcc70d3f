#pragma once

// On the main camera: tells the 2D parallax layers when the camera zooms or moves sideways. Each
// frame a changed orthographic size raises OnZoomChange; otherwise a changed x raises
// OnCameraTranslate (a frame with both reports the zoom, and the move in the next frame).

#include "platform/base/Event.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class Camera;

class Parallax2DCamera : public Behaviour {
public:
    Event<> OnCameraTranslate;
    Event<> OnZoomChange;
    float oldPosition = 0.0f;
    float oldOrtographicSize = 0.0f;

    // The camera on the same object.
    ::Camera* MainCamera() const;

    void Start() override;
    void Update() override;

    static void Describe(FieldTable<Parallax2DCamera>& t);
};
