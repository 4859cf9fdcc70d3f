/*
 * Runs volume fades and an end-of-sound watcher as coroutines on one audio source. Both public
 * start and stop calls cancel the running fades first, so that a single fade writes the volume at
 * a time. Source must run before anything changes the volume, because it records the full volume
 * that the fades work with. Each routine clears its own handle before switching the object off,
 * since that leads into OnDisable, which stops whatever the handles still hold.
 */
#include "core/audio/SoundTool.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(SoundTool);

void SoundTool::Describe(FieldTable<SoundTool>& t)
{
    t.Field("fadeTime", &SoundTool::fadeTime);
    t.Field("fadeOnAwake", &SoundTool::fadeOnAwake);
    t.Field("deactivateOnFinishPlay", &SoundTool::deactivateOnFinishPlay);
    t.Field("deactivateOnLayerChange", &SoundTool::deactivateOnLayerChange);
    t.Method("StartPlayWithFadeIn", static_cast<void (SoundTool::*)()>(&SoundTool::StartPlayWithFadeIn));
    t.Method("StopPlayWithFadeOut", static_cast<void (SoundTool::*)()>(&SoundTool::StopPlayWithFadeOut));
    t.Method("SetVolumeToZero", &SoundTool::SetVolumeToZero);
    t.Method("SetVolumeToOriginal", &SoundTool::SetVolumeToOriginal);
}

AudioSource* SoundTool::Source()
{
    // The volume is read only together with the lookup; a reading taken later could mistake a
    // half-faded volume for the full one.
    if (!_source) {
        _source = GetComponent<AudioSource>();
        if (AudioSource* source = _source.Get()) originalVolume = source->volume;
    }
    return _source.Get();
}

void SoundTool::Awake()
{
    AudioSource* source = Source();
    if (!source || !source->clipData())
        Debug::LogWarning("SoundTool on " + name() + " has no audio source or clip and should be removed");
}

void SoundTool::OnEnable()
{
    AudioSource* source = Source();
    if (!source) return;
    // OnDisable leaves the volume at 0, so switching on has to bring it back, by a fade or at
    // once.
    if (source->playOnAwake && fadeOnAwake)
        StartPlayWithFadeIn(fadeTime);
    else
        source->volume = originalVolume;
    // StartPlayWithFadeIn may already have started the watcher; the IsRunning test prevents a
    // second one.
    if (deactivateOnFinishPlay && source->isPlaying() && !deactivateOnPlayEndCoroutine.IsRunning())
        deactivateOnPlayEndCoroutine = StartRoutine(DeactivateOnPlayEnd());
}

void SoundTool::OnDisable()
{
    StopFades();
    SetVolumeToZero();
    // The handle is still set only if the object went off before the watcher finished, as
    // DeactivateOnPlayEnd clears it first.
    const bool pendingSwitchOff = static_cast<bool>(deactivateOnPlayEndCoroutine);
    if (pendingSwitchOff) {
        StopRoutine(deactivateOnPlayEndCoroutine);
        deactivateOnPlayEndCoroutine.Reset();
    }
    // A parent went off while this object stays on: it stays off when the parent comes back.
    if ((deactivateOnLayerChange || pendingSwitchOff) && gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void SoundTool::StopFades()
{
    StopRoutine(fadeInCoroutine);
    StopRoutine(fadeOutCoroutine);
    fadeInCoroutine.Reset();
    fadeOutCoroutine.Reset();
}

void SoundTool::StartPlayWithFadeIn(float duration)
{
    AudioSource* source = Source();
    if (!gameObject()->activeInHierarchy() || !source) return;
    StopFades();
    // Silenced before Play, so the restart is not heard at the old volume.
    source->volume = 0.0f;
    source->Stop();
    source->Play();
    fadeInCoroutine = StartRoutine(FadeIn(duration));
    // A fade that ended inside StartRoutine reset the member before this assignment filled it, so
    // the finished handle is cleared here.
    if (!fadeInCoroutine.IsRunning()) fadeInCoroutine.Reset();
    if (deactivateOnFinishPlay && source->isPlaying() && !deactivateOnPlayEndCoroutine.IsRunning())
        deactivateOnPlayEndCoroutine = StartRoutine(DeactivateOnPlayEnd());
}

void SoundTool::StopPlayWithFadeOut(float duration, bool deactivateOnFadeOut)
{
    AudioSource* source = Source();
    if (!gameObject()->activeInHierarchy() || !source) return;
    StopFades();
    // FadeOut divides by the duration, so only a time above 0 may reach it.
    if (duration > 0.0f && source->isPlaying()) {
        fadeOutCoroutine = StartRoutine(FadeOut(duration, deactivateOnFadeOut));
        if (!fadeOutCoroutine.IsRunning()) fadeOutCoroutine.Reset();
        return;
    }
    source->volume = 0.0f;
    if (source->isPlaying()) source->Stop();
    if (deactivateOnFadeOut) gameObject()->SetActive(false);
}

void SoundTool::SetVolumeToZero()
{
    if (AudioSource* source = Source()) source->volume = 0.0f;
}

void SoundTool::SetVolumeToOriginal()
{
    if (AudioSource* source = Source()) source->volume = originalVolume;
}

Routine SoundTool::FadeIn(float duration)
{
    // No time to fade over: the full volume at once.
    while (duration > 0.0f && _source && _source->volume < originalVolume) {
        // With originalVolume 0.8, a duration of 0.2 s and frames of 0.02 s each step adds 0.08,
        // so the rise takes ten frames.
        _source->volume = std::min(originalVolume, _source->volume + originalVolume * Time::deltaTime() / duration);
        co_await Wait::NextFrame{};
    }
    if (_source) _source->volume = originalVolume;
    fadeInCoroutine.Reset();
}

Routine SoundTool::FadeOut(float duration, bool deactivateOnFadeOut)
{
    // The fade runs at the rate of the full volume, so a source authored at 0 has nothing to fade.
    while (originalVolume > 0.0f && _source && _source->volume > 0.0f) {
        // A sound at half its full volume is silent after half the duration.
        _source->volume = std::max(0.0f, _source->volume - originalVolume * Time::deltaTime() / duration);
        co_await Wait::NextFrame{};
    }
    if (_source) {
        _source->Stop();
        // Restored after Stop, so the jump back to full volume is not heard.
        _source->volume = originalVolume;
    }
    fadeOutCoroutine.Reset();
    if (deactivateOnFadeOut) gameObject()->SetActive(false);
}

Routine SoundTool::DeactivateOnPlayEnd()
{
    // The lambda holds its own copy of the handle, and an empty handle ends the wait too.
    co_await Wait::While{[s = _source] { return s && s->isPlaying(); }};
    deactivateOnPlayEndCoroutine.Reset();
    gameObject()->SetActive(false);
}
