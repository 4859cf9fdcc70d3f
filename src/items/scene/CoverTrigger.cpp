/*
 * Switches an object off when the trigger starts and, given a positive time, runs a routine that
 * switches it on again and then removes the trigger.
 */
#include "items/scene/CoverTrigger.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(CoverTrigger);

void CoverTrigger::Describe(FieldTable<CoverTrigger>& t)
{
    t.Base<TriggerScript>();
    t.Field("triggerObject", &CoverTrigger::triggerObject);
    t.Field("activeSeconds", &CoverTrigger::activeSeconds);
}

void CoverTrigger::StartTrigger()
{
    TriggerScript::StartTrigger();
    if (GameObject* object = triggerObject.Get()) object->SetActive(false);
    // This does not depend on the object: with none set, the wait still runs and ends in the
    // trigger's removal.
    if (activeSeconds > 0.0f) StartRoutine(ShowAgainAfter(activeSeconds));
}

Routine CoverTrigger::ShowAgainAfter(float seconds)
{
    co_await Wait::Seconds{seconds};
    // The object first: removing the trigger ends this routine.
    if (GameObject* object = triggerObject.Get()) object->SetActive(true);
    RemoveTrigger();
}
