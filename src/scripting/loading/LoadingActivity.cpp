/*
 * Turns an object about its local z axis while a flag is set: Play sets it, Pause clears it, and
 * Update adds to the current angle, so a paused spinner resumes where it stopped.
 */
#include "scripting/loading/LoadingActivity.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Time.h"

HUSH_REGISTER_COMPONENT(LoadingActivitySpinner);

void LoadingActivitySpinner::Play()
{
    playing_ = true;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void LoadingActivitySpinner::Update()
{
    if (!playing_) return;
    Vector3 euler = transform().localEulerAngles();
    // Scaled by frame time: at -180 a 0.02 second frame adds -3.6 degrees.
    euler.z += degreesPerSecond * Time::deltaTime();
    transform().SetLocalEulerAngles(euler);
}

void LoadingActivitySpinner::Describe(FieldTable<LoadingActivitySpinner>& t)
{
    t.Field("degreesPerSecond", &LoadingActivitySpinner::degreesPerSecond);
    t.Method("Play", &LoadingActivitySpinner::Play);
    t.Method("Pause", &LoadingActivitySpinner::Pause);
}
