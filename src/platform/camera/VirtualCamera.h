#pragma once

// One placed view of a scene: a priority, a lens and how it finds its place. The camera brain on
// the main camera (CameraBrain) makes the enabled virtual camera of the highest priority live and
// puts the main camera on its view, blending when another one becomes live. With a follow target
// (else the brain's fallback target) and the framing body, the view centres on the target's x and y
// and stands cameraDistance in front of it (z = target z - cameraDistance); followDamping > 0 lets
// it catch up over about that many seconds instead of at once. Without a target, or with no body,
// the view is the camera's own position. A CameraConfiner on the same object keeps the view inside
// its shape. Lives with its scene object.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

class CameraConfiner;
class GameObject;

// Where a view stands and how much it shows (the lens: half the visible height in world units).
struct CameraState {
    Vector3 position;
    float orthographicSize = 5.0f;
};

class VirtualCamera : public Behaviour {
public:
    enum class Body { None = 0, Framing = 1 };

    int priority = 10;
    float orthographicSize = 5.0f; // lens: half the visible height in world units
    Handle<GameObject> follow;
    Body body = Body::Framing;
    float cameraDistance = 10.0f;
    float followDamping = 0.0f;

    // The world point the view centres on: the follow target's, else this object's.
    Vector3 ViewCentre() const;
    bool HasFramingBody() const { return body == Body::Framing; }
    // The confiner on this object, when there is one.
    CameraConfiner* Confiner() const;

    // The view of this frame (the brain asks once a frame for the cameras it shows): the target's
    // place or its own, damped, then confined for a screen of the given aspect (width / height).
    CameraState UpdateState(const GameObject* fallbackTarget, float aspect, float deltaTime);
    // The view given by the last UpdateState.
    const CameraState& State() const { return state_; }

    static void Describe(FieldTable<VirtualCamera>& t);

private:
    CameraState state_;
    bool hasState_ = false;
};
