#pragma once

// A trigger that hides an object when she steps on it: for good, or for activeSeconds, after which
// the object shows again and the trigger is removed. Lives with its object.

#include "items/scene/TriggerScript.h"
#include "platform/routine/Routine.h"

class CoverTrigger : public TriggerScript {
public:
    Handle<GameObject> triggerObject;
    // How long the object stays hidden; 0 or less: for good (the trigger stays in place).
    float activeSeconds = -1.0f;

    void StartTrigger() override;

    static void Describe(FieldTable<CoverTrigger>& t);

private:
    Routine ShowAgainAfter(float seconds);
};
