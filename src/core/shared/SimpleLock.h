#pragma once

// A lock that designers put on a scene object: it is closed exactly while its own object is
// switched on (its own active flag, whatever its parents are). Lives with its scene.

#include "core/shared/IActionLock.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class SimpleLock : public Behaviour, public IActionLock {
public:
    // True while the object's own active flag is on, even when a parent is off.
    bool IsLocked() override;

    static void Describe(FieldTable<SimpleLock>& t);
};
