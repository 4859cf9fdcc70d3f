/*
 * Works out where a virtual camera stands in a frame. UpdateState takes a target's place or its
 * own, eases towards it from the previous view, lets the confiner correct x and y, and stores the
 * result as the start of the next frame. Each call moves the damping on by deltaTime, so a second
 * call in one frame would make the camera catch up too fast.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraConfiner.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <cmath>

HUSH_REGISTER_COMPONENT(VirtualCamera);
HUSH_REGISTER_ENUM(VirtualCamera::Body, {{"None", VirtualCamera::Body::None}, {"Framing", VirtualCamera::Body::Framing}});

// Looks only at follow; the fallback target, the body and the confiner play no part.
Vector3 VirtualCamera::ViewCentre() const
{
    if (const GameObject* target = follow.Get()) return target->transform().position();
    return transform().position();
}

CameraConfiner* VirtualCamera::Confiner() const { return GetComponent<CameraConfiner>(); }

CameraState VirtualCamera::UpdateState(const GameObject* fallbackTarget, float aspect, float deltaTime)
{
    // A destroyed target reads as null, so the view then turns to the fallback.
    const GameObject* target = follow.Get();
    if (!target) target = fallbackTarget;
    Vector3 place = transform().position();
    if (target && HasFramingBody()) {
        const Vector3 t = target->transform().position();
        place = Vector3(t.x, t.y, t.z - cameraDistance);
        // The first view has nothing to ease from and lands on the target at once. Only x and y
        // are damped; z keeps its distance directly.
        if (followDamping > 0.0f && hasState_) {
            // About 99% of the way after followDamping seconds.
            const float k = 1.0f - std::exp(-4.6f * deltaTime / followDamping);
            // With followDamping 1 and a frame of 0.1 s, k is about 0.37, so a gap of 10 units
            // shrinks to about 6.3. The start is last frame's place after confinement.
            place.x = state_.position.x + (place.x - state_.position.x) * k;
            place.y = state_.position.y + (place.y - state_.position.y) * k;
        }
    }
    if (CameraConfiner* confiner = Confiner(); confiner && confiner->enabled()) {
        // The size is half the height, so the aspect gives half the width: 5 at an aspect of 2 is
        // 10 by 5.
        const Vector2 half(orthographicSize * aspect, orthographicSize);
        const Vector2 c = confiner->Confine(Vector2(place.x, place.y), half, deltaTime);
        place.x = c.x;
        place.y = c.y;
    }
    state_ = {place, orthographicSize};
    hasState_ = true;
    return state_;
}

void VirtualCamera::Describe(FieldTable<VirtualCamera>& t)
{
    t.Field("priority", &VirtualCamera::priority);
    t.Field("orthographicSize", &VirtualCamera::orthographicSize, ContentRanges::kWorldSizeAboveZero);
    t.Field("follow", &VirtualCamera::follow);
    t.Field("body", &VirtualCamera::body);
    t.Field("cameraDistance", &VirtualCamera::cameraDistance);
    t.Field("followDamping", &VirtualCamera::followDamping, ContentRanges::kSeconds);
}
