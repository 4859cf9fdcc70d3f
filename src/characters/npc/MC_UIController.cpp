/*
 * Drives the three alert images through fade tools that Awake creates and keeps in handles beside
 * them. Awake has to run first, since the other indicator operations go through those handles and
 * quietly skip the empty ones. AlertFadeDuration sets the ranges for later fades, AlertUIFade
 * starts them, and the hiding variant chains the reset onto the circle's completion callback.
 * FadeMusicOut stands apart: it works on the source handed to it and touches no indicator state.
 */
#include "characters/npc/MC_UIController.h"

#include "core/fade/FadeTool.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "ui/level/InterfaceFadeTargets.h"

#include <string>

HUSH_REGISTER_COMPONENT(MC_UIController);

namespace {

// Switches the object of an image on or off; nothing without the image.
void SetImageActive(const Handle<Image>& image, bool active)
{
    if (Image* i = image.Get()) i->gameObject()->SetActive(active);
}

bool ImageActive(const Handle<Image>& image)
{
    Image* i = image.Get();
    return i && i->gameObject()->activeSelf();
}

} // namespace

// Returns the image and hands its new fade tool back through the reference. On failure fade is
// left untouched, so at creation image and tool are either both set or both empty.
Image* MC_UIController::FindImage(const char* path, Handle<FadeTool>& fade)
{
    GameObject* object = gameObject()->Find(path);
    Image* image = object ? object->GetComponent<Image>() : nullptr;
    if (!image) {
        Debug::LogWarning("MC_UIController on " + gameObject()->name() + " has no image at " + path);
        return nullptr;
    }
    // The fade tool reaches an interface image through its fade target.
    if (!object->GetComponent<IFadeImage>()) object->AddComponent<ImageFadeTarget>();
    fade = object->AddComponent<FadeTool>();
    return image;
}

void MC_UIController::Awake()
{
    alertEyeImage = FindImage(kEyePath, alertEyeFade);
    alertCircleImage = FindImage(kCirclePath, alertCircleFade);
    alertCircleBgImage = FindImage(kCircleBgPath, alertCircleBgFade);
    // Comes last because the reset works through the image handles filled just above.
    HideAndResetAlertUI();
}

void MC_UIController::Start()
{
    if (FadeTool* eye = alertEyeFade.Get()) eye->SetPulsParameters(0.5f, 1.0f, 0.4f);
}

void MC_UIController::HideAndResetAlertUI()
{
    SetImageActive(alertEyeImage, false);
    SetImageActive(alertCircleImage, false);
    SetImageActive(alertCircleBgImage, false);
    if (Image* circle = alertCircleImage.Get()) circle->fillAmount = 0.0f;
}

void MC_UIController::AlertFadeDuration(float duration)
{
    if (FadeTool* eye = alertEyeFade.Get()) eye->SetFadeParameters(0.0f, 1.0f, duration);
    if (FadeTool* circle = alertCircleFade.Get()) circle->SetFadeParameters(0.0f, 1.0f, duration);
    // AlphaForBg is read here, so a change to it counts from the next call. With 0.25 the
    // background ends at a quarter of the alpha that the eye and circle reach in the same time.
    if (FadeTool* bg = alertCircleBgFade.Get()) bg->SetFadeParameters(0.0f, AlphaForBg, duration);
}

void MC_UIController::AlertUIFade(bool fadeIn, std::function<void()> fadeDone)
{
    if (fadeIn) {
        // Switched on before the fade starts: HideAndResetAlertUI leaves the object off, and the
        // fade tool sits on that same object.
        SetImageActive(alertEyeImage, true);
        if (FadeTool* eye = alertEyeFade.Get()) eye->StartFadeIn(true);
        SetImageActive(alertCircleImage, true);
        if (FadeTool* circle = alertCircleFade.Get()) circle->StartFadeIn(false, std::move(fadeDone));
        return;
    }
    if (ImageActive(alertEyeImage))
        if (FadeTool* eye = alertEyeFade.Get()) eye->StartFadeOut();
    if (ImageActive(alertCircleImage))
        if (FadeTool* circle = alertCircleFade.Get()) circle->StartFadeOut(std::move(fadeDone));
    if (ImageActive(alertCircleBgImage))
        if (FadeTool* bg = alertCircleBgFade.Get()) bg->StartFadeOut();
}

void MC_UIController::AlertUIFadeOutAndHide()
{
    // The callback holds a handle instead of a bare this, so it does nothing if the component is
    // gone when the fade ends.
    Handle<MC_UIController> self(this);
    AlertUIFade(false, [self] {
        if (MC_UIController* ui = self.Get()) ui->HideAndResetAlertUI();
    });
}

void MC_UIController::StopPulsing()
{
    if (FadeTool* eye = alertEyeFade.Get()) eye->StopPuls();
}

void MC_UIController::SetAlertNumber(float number)
{
    if (Image* circle = alertCircleImage.Get()) circle->fillAmount = number;
}

Routine MC_UIController::FadeMusicOut(Handle<AudioSource> audioSource, float FadeTime)
{
    AudioSource* source = audioSource.Get();
    if (!source) co_return;
    // Kept for two uses: the size of each step and the volume given back at the end.
    const float startVolume = source->volume;
    // A fade time of 0 or less would never lower the volume (or divide by zero): stop at once.
    while (FadeTime > 0.0f && source->volume > kSilentVolume) {
        // Each frame takes a share of the starting volume, which makes the fall linear: from 0.8
        // over 2 s, a frame of 0.1 s removes 0.8 * 0.1 / 2 = 0.04. A step that overshoots also
        // lands below kSilentVolume and ends the loop.
        source->volume -= startVolume * Time::deltaTime() / FadeTime;
        co_await Wait::NextFrame{};
        // Fetched again because the source may have gone during the wait; the routine then ends
        // with nothing to restore.
        source = audioSource.Get();
        if (!source) co_return;
    }
    // Stopped before the volume is restored, otherwise the music could be heard at full volume for
    // a moment.
    source->Stop();
    source->volume = startVolume;
}

void MC_UIController::Describe(FieldTable<MC_UIController>& t)
{
    t.Field("AlphaForBg", &MC_UIController::AlphaForBg);
    t.Method("HideAndResetAlertUI", &MC_UIController::HideAndResetAlertUI);
    t.Method("AlertFadeDuration", &MC_UIController::AlertFadeDuration);
    // The cast picks the one-argument overload; the name alone would be ambiguous.
    t.Method("AlertUIFade", static_cast<void (MC_UIController::*)(bool)>(&MC_UIController::AlertUIFade));
    t.Method("AlertUIFadeOutAndHide", &MC_UIController::AlertUIFadeOutAndHide);
    t.Method("StopPulsing", &MC_UIController::StopPulsing);
    t.Method("SetAlertNumber", &MC_UIController::SetAlertNumber);
    t.Method("StartAlertSoundFill", &MC_UIController::StartAlertSoundFill);
    t.Method("StopAlertSounds", &MC_UIController::StopAlertSounds);
}
