#pragma once

// One placed view of a level: a priority, a lens size and an optional follow target. The camera
// controller on the main camera chooses which one is live and puts the main camera on it: the
// target's x and y (the camera's own position without a target) and the lens size. Lives with its
// scene object.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class GameObject;

class VirtualCamera : public Behaviour {
public:
    int priority = 10;
    float orthographicSize = 5.0f; // lens: half the visible height in world units
    Handle<GameObject> follow;

    // The world point the view centres on: the follow target's, else this object's.
    Vector3 ViewCentre() const;

    static void Describe(FieldTable<VirtualCamera>& t);
};
