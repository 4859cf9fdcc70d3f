/*
 * Shows an object when triggered, may hide it again after a delay, and switches two lists of
 * objects at each start. Without a time limit StartTrigger removes a one-time trigger itself; with
 * one, HideAfter does it after hiding the object.
 */
#include "items/scene/ObjectTrigger.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(ObjectTrigger);
HUSH_REGISTER_ENUM(ObjectTrigger::RepeatMode, {{"OneTime", ObjectTrigger::RepeatMode::OneTime},
                                               {"EveryTime", ObjectTrigger::RepeatMode::EveryTime}});

void ObjectTrigger::Describe(FieldTable<ObjectTrigger>& t)
{
    t.Base<TriggerScript>();
    t.Field("mode", &ObjectTrigger::mode);
    t.Field("objectToActivate", &ObjectTrigger::objectToActivate);
    t.Field("hasTimelimit", &ObjectTrigger::hasTimelimit);
    t.Field("activeSeconds", &ObjectTrigger::activeSeconds);
    t.Field("activateObjects", &ObjectTrigger::activateObjects);
    t.Field("deactivateObjects", &ObjectTrigger::deactivateObjects);
}

void ObjectTrigger::StartTrigger()
{
    TriggerScript::StartTrigger();
    GameObject* object = objectToActivate.Get();
    if (object && !object->activeSelf()) {
        object->SetActive(true);
        if (hasTimelimit && activeSeconds > 0.0f) {
            // An earlier timer can still run if something else hid the object meanwhile, and it
            // would cut the new time short. With 10 seconds, a start at 0 and another at 6, the
            // old timer would hide the object at 10 instead of 16.
            StopRoutine(deactivation_);
            deactivation_ = StartRoutine(HideAfter(activeSeconds));
        }
    }
    UpdateGameObjects(activateObjects, deactivateObjects);
    if (!hasTimelimit && mode == RepeatMode::OneTime) RemoveTrigger();
}

Routine ObjectTrigger::HideAfter(float seconds)
{
    co_await Wait::Seconds{seconds};
    // Looked up after the wait, since the object may be gone by then.
    if (GameObject* object = objectToActivate.Get()) object->SetActive(false);
    deactivation_.Reset();
    if (mode == RepeatMode::OneTime) RemoveTrigger();
}

void ObjectTrigger::MakeGameObjectsSavable()
{
    // Works on a copy; adding to activateObjects itself would make that list grow with every pass.
    std::vector<Handle<GameObject>> shown = activateObjects;
    if (objectToActivate) shown.push_back(objectToActivate);
    EnlistForSave(shown, deactivateObjects);
}
