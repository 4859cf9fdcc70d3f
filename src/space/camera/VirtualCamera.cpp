/*
 * Gives a virtual camera its view centre, the followed object's position or, with nothing to
 * follow, its own, and names the fields that content can set.
 */
#include "space/camera/VirtualCamera.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

HUSH_REGISTER_COMPONENT(VirtualCamera);

Vector3 VirtualCamera::ViewCentre() const
{
    if (const GameObject* target = follow.Get()) return target->transform().position();
    return transform().position();
}

void VirtualCamera::Describe(FieldTable<VirtualCamera>& t)
{
    t.Field("priority", &VirtualCamera::priority);
    t.Field("orthographicSize", &VirtualCamera::orthographicSize);
    t.Field("follow", &VirtualCamera::follow);
}
