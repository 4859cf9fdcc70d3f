#pragma once

// On a timeline player's object: when it wakes, every object its tracks are bound to that carries
// a fade tool and is switched off is set to the fade tool's full alpha, so that the sequence shows
// it whole when it switches it on. Bindings to components are left alone.

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class CameraTrackController : public Behaviour {
public:
    void Awake() override;

    static void Describe(FieldTable<CameraTrackController>&) {}
};
