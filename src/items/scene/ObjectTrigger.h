#pragma once

// A trigger that shows an object when she steps on it, for good or for activeSeconds, and switches
// its two lists of objects. A one-time trigger is removed once the object is shown (with a time
// limit: once it is hidden again). Lives with its object.

#include "items/scene/TriggerScript.h"
#include "platform/routine/Routine.h"

#include <vector>

class ObjectTrigger : public TriggerScript {
public:
    enum class RepeatMode { OneTime = 0, EveryTime = 1 };

    RepeatMode mode = RepeatMode::OneTime;
    Handle<GameObject> objectToActivate;
    bool hasTimelimit = false;
    float activeSeconds = 0.0f;
    std::vector<Handle<GameObject>> activateObjects;
    std::vector<Handle<GameObject>> deactivateObjects;

    // An object still shown from an earlier start is not shown again nor given more time.
    void StartTrigger() override;
    // The marker pass keeps the object it shows with the two lists.
    void MakeGameObjectsSavable() override;

    static void Describe(FieldTable<ObjectTrigger>& t);

private:
    Routine HideAfter(float seconds);
    RoutineHandle deactivation_;
};
