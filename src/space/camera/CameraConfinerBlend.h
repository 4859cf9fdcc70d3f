#pragma once

// Softens the confiner of the virtual camera on its object while the view blends to or from that
// camera: StartBlend (the camera controller calls it on the old and the new camera of a switch)
// raises the confiner's damping to blendDamping at once, waits for the main camera's brain to
// report blending (a cut reports it for one frame), then eases the damping back to its own value
// over blendTime seconds of game time (smoothstep). A blendDamping above 10 acts as 10. Lives with
// its object; switching it off stops a running blend where it is.

#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class CameraConfiner;

class CameraConfinerBlend : public Behaviour {
public:
    static constexpr float kMaxBlendDamping = 10.0f;

    float normalDamping = -1.0f; // the confiner's own damping; -1 until read
    float blendDamping = 10.0f;
    float blendTime = 5.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Starts the blend unless one runs.
    void StartBlend();
    bool IsRunning() const { return blendCoroutine.IsRunning(); }
    // The object has no confiner.
    bool ShowConfinerWarning() const;

    static void Describe(FieldTable<CameraConfinerBlend>& t);

private:
    CameraConfiner* Confiner() const;
    Routine UseTransitionDamping();

    RoutineHandle blendCoroutine;
};
