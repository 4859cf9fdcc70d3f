#pragma once

// The alert indicator of a character: three interface images below its object, an eye, a circle
// that fills up with the alert level and the circle's background, each with a FadeTool added at
// creation. On its own it only hides the indicator at creation and prepares the eye's pulse at
// start; every other operation is for authored events (buttons, animation events, timeline
// signals). Lives with its object.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <functional>

class AudioSource;
class FadeTool;
class Image;

class MC_UIController : public Behaviour {
public:
    static constexpr const char* kEyePath = "AlertCanvas/Eye";
    static constexpr const char* kCirclePath = "AlertCanvas/Circle";
    static constexpr const char* kCircleBgPath = "AlertCanvas/CircleBg";
    // Below this volume a music fade counts as done.
    static constexpr float kSilentVolume = 0.005f;

    // Found or made at creation.
    Handle<Image> alertEyeImage;
    Handle<Image> alertCircleImage;   // its fill amount shows the alert level
    Handle<Image> alertCircleBgImage;
    Handle<FadeTool> alertCircleFade;
    Handle<FadeTool> alertEyeFade;
    Handle<FadeTool> alertCircleBgFade;
    // Authored: the background's highest alpha.
    float AlphaForBg = 0.25f;

    // Finds the three images (a missing one is warned about and left out), gives each object a
    // FadeTool, then HideAndResetAlertUI.
    void Awake() override;
    // The eye's pulse: alpha 0.5..1 over 0.4 s.
    void Start() override;

    // The three image objects off and the circle empty.
    void HideAndResetAlertUI();
    // The next fades: eye and circle 0..1, background 0..AlphaForBg, over duration seconds.
    void AlertFadeDuration(float duration);
    // In: the eye and the circle are switched on and fade in, the eye pulsing afterwards; the
    // circle's fade calls fadeDone (the background is left alone). Out: each of eye, circle and
    // background whose object is on fades out; only the circle's fade calls fadeDone, so with the
    // circle off it is never called.
    void AlertUIFade(bool fadeIn, std::function<void()> fadeDone);
    // The same without a callback, for authored events.
    void AlertUIFade(bool fadeIn) { AlertUIFade(fadeIn, {}); }
    // Fades out, then HideAndResetAlertUI once the circle's fade-out is done.
    void AlertUIFadeOutAndHide();
    void StopPulsing();
    // The circle's fill amount (0..1).
    void SetAlertNumber(float number);
    void StartAlertSoundFill() {}
    void StopAlertSounds() {}
    // A routine for the caller to start: lowers the source's volume evenly, from its volume now to
    // silence over FadeTime seconds, then stops it and gives it its volume back. A source already
    // at kSilentVolume or below, or a FadeTime of 0 or less, stops at once.
    Routine FadeMusicOut(Handle<AudioSource> audioSource, float FadeTime);

    static void Describe(FieldTable<MC_UIController>& t);

private:
    Image* FindImage(const char* path, Handle<FadeTool>& fade);
};
