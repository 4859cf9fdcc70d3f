#pragma once

// Creates the resolution manager when the persistent "GameManager" object is created: the phone
// kind on phone platforms, the desktop kind elsewhere, on the same object, registered as the single
// instance. Does nothing when an instance exists already.

#include "platform/scene/Component.h"

class ResolutionManagerFactory : public Behaviour {
public:
    void Awake() override;
};
