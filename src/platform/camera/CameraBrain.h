#pragma once

// On the main camera: each frame, in the engine's camera phase (after LateUpdate, before drawing),
// the enabled virtual camera of the highest priority on an active object becomes live (on a tie
// the live one stays, else the first in engine order), and the camera on this object takes its
// view: position and lens size. When another camera becomes live the brain blends to it over
// blendTime seconds of game time with an ease in and out (from the old camera's view, still
// followed, or from the view reached when a blend was running), or cuts at once (blendStyle Cut,
// or a blendTime of 0). A cut still reports IsBlending in the frame that follows it, so whatever
// waits for the brain to blend after a switch sees it. Without a live camera the camera stays put.
// Virtual cameras that name no follow target follow fallbackFollow. Lives with its object.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class GameObject;

class CameraBrain : public Behaviour {
public:
    enum class BlendStyle { Cut = 0, EaseInOut = 1 };

    BlendStyle blendStyle = BlendStyle::Cut;
    float blendTime = 2.0f;
    Handle<GameObject> fallbackFollow;

    void OnEnable() override;
    void OnDisable() override;

    // The per-frame work (the phase hook calls it).
    void Step();
    VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
    bool IsBlending() const { return blending_ || cutReported_; }
    // 0 to 1 through the running blend; 1 when none runs.
    float BlendProgress() const;
    // The view given to the camera by the last step.
    const CameraState& Output() const { return output_; }
    // How many times another camera became live.
    int SwitchCount() const { return switches_; }

    static void Describe(FieldTable<CameraBrain>& t);

private:
    VirtualCamera* ChooseLive();

    Subscription hook_;
    Handle<VirtualCamera> live_;
    Handle<VirtualCamera> from_; // the camera blended from; none when blending from a snapshot
    CameraState fromState_;
    CameraState output_;
    bool hasOutput_ = false;
    bool blending_ = false;
    bool cutReported_ = false;
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
    int switches_ = 0;
};
