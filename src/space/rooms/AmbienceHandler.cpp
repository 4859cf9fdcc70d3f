/*
 * Plays, stops and fades the sounds on its object and its direct children, together with an
 * optional timeline. Three parallel lists hold a source, its normal volume and its single-fade
 * handle under the same index, so they must grow together. Whole fades run as one routine over the
 * list, single fades as one routine per sound, and starting one stops its predecessor of the same
 * kind. A fade-out goes on from the volumes it finds.
 */
#include "space/rooms/AmbienceHandler.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "space/rooms/RoomScript.h"

#include <algorithm>
#include <cmath>
#include <utility>

HUSH_REGISTER_COMPONENT(AmbienceHandler);

namespace {

// Seconds taken off a whole fade-out: 2 s asked for run as 1.99 s, and 0.01 s or less stops the
// sounds at once.
constexpr float kFadeOutShortening = 0.01f;
constexpr float kSilentVolume = 0.01f;

bool IsOn(const AudioSource& source) { return source.gameObject()->activeSelf(); }

// A sound whose object is on can play when its parents are on too; otherwise Play would refuse it.
bool CanPlay(const AudioSource& source) { return IsOn(source) && source.isActiveAndEnabled(); }

} // namespace

void AmbienceHandler::Describe(FieldTable<AmbienceHandler>& /*t*/) {}

void AmbienceHandler::Awake()
{
    _audioSourceList.clear();
    normalVolumes.clear();
    arrayOffNewFades.clear();
    // All sources on the object itself are listed, but just the first one of an active direct
    // child.
    for (AudioSource* own : gameObject()->GetComponents<AudioSource>()) AddAudioSource(own);
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        GameObject* child = gameObject()->GetChild(i);
        if (!child->activeSelf()) continue;
        if (AudioSource* first = child->GetComponent<AudioSource>()) AddAudioSource(first);
    }
}

void AmbienceHandler::OnDisable()
{
    // FadeOut clears its handle at its own end, so a handle still set here means the fade was cut
    // short.
    if (!fadeOutCoroutine) return;
    fadeOutCoroutine.Reset();
    if (TimelinePlayer* player = Player()) player->Stop();
}

RoomScript* AmbienceHandler::Room()
{
    if (!_room) _room = gameObject()->GetComponentInParent<RoomScript>(true);
    return _room.Get();
}

TimelinePlayer* AmbienceHandler::Player()
{
    // A failed search is remembered as well, so a timeline player added later is not found.
    if (!playerLookedUp_) {
        playerLookedUp_ = true;
        _player = gameObject()->GetComponentInChildren<TimelinePlayer>(false);
    }
    return _player.Get();
}

bool AmbienceHandler::HasTimeline() { return Player() != nullptr; }

bool AmbienceHandler::IsTimeLineAssetEqualTo(const TimelineAsset* timeLine)
{
    TimelinePlayer* player = Player();
    return player && timeLine && player->asset() == timeLine;
}

int AmbienceHandler::IndexOf(const AudioSource* audio) const
{
    for (std::size_t i = 0; i < _audioSourceList.size(); ++i)
        if (_audioSourceList[i].Get() == audio) return static_cast<int>(i);
    return -1;
}

void AmbienceHandler::AddAudioSource(AudioSource* audio)
{
    // A known source is passed over, which keeps its normal volume. The volume at the first call
    // counts as normal: a source added at 0.1 in the middle of a fade would keep 0.1 as its goal.
    if (!audio || IndexOf(audio) >= 0) return;
    _audioSourceList.emplace_back(audio);
    normalVolumes.push_back(audio->volume);
    arrayOffNewFades.emplace_back();
}

// Sets the position the clip would have if it had been repeating since time 0: at 125 s a 60 s
// clip goes to 5 s. Clips started at different moments thus keep in step.
void AmbienceHandler::PlayAtCalculatedTime(AudioSource& source)
{
    if (!source.clipData()) return;
    source.Play();
    const float length = source.clipLength();
    // A clip without length has no position to lock to: it plays from 0.
    if (length > 0.0f) source.SetTime(static_cast<float>(std::fmod(static_cast<double>(Time::time()), static_cast<double>(length))));
}

void AmbienceHandler::PlayAll()
{
    Debug::Log("PlayAll");
    for (const Handle<AudioSource>& h : _audioSourceList)
        if (AudioSource* source = h.Get(); source && CanPlay(*source)) PlayAtCalculatedTime(*source);
    if (TimelinePlayer* player = Player()) player->Play();
}

void AmbienceHandler::StopAll()
{
    for (const Handle<AudioSource>& h : _audioSourceList)
        if (AudioSource* source = h.Get(); source && source->isPlaying()) source->Stop();
    if (TimelinePlayer* player = Player()) player->Stop();
    for (RoutineHandle& fade : arrayOffNewFades) {
        StopRoutine(fade);
        fade.Reset();
    }
}

void AmbienceHandler::StopWholeFades()
{
    // Both whole fades write the same volumes, so each start calls this first to leave just one
    // running.
    StopRoutine(fadeInCoroutine);
    StopRoutine(fadeOutCoroutine);
    fadeInCoroutine.Reset();
    fadeOutCoroutine.Reset();
}

void AmbienceHandler::StartFadeIn(float duration)
{
    if (!gameObject()->activeInHierarchy()) return;
    // Keeps a zero or negative duration out of FadeIn's division; the volumes stay as they are.
    if (duration <= 0.0f) {
        PlayAll();
        return;
    }
    for (const Handle<AudioSource>& h : _audioSourceList)
        if (AudioSource* source = h.Get()) source->volume = 0.0f;
    StopWholeFades();
    fadeInCoroutine = StartRoutine(FadeIn(duration));
    if (!fadeInCoroutine.IsRunning()) fadeInCoroutine.Reset();
}

Routine AmbienceHandler::FadeIn(float duration)
{
    const float start = Time::time();
    for (const Handle<AudioSource>& h : _audioSourceList)
        if (AudioSource* source = h.Get(); source && source->clipData() && CanPlay(*source)) {
            source->volume = 0.0f;
            PlayAtCalculatedTime(*source);
        }
    while (Time::time() < start + duration) {
        for (std::size_t i = 0; i < _audioSourceList.size(); ++i) {
            AudioSource* source = _audioSourceList[i].Get();
            if (!source || !IsOn(*source) || !source->enabled()) continue;
            const float normal = normalVolumes[i];
            // With normal 0.8, a duration of 2 s and frames of 0.02 s the step is 0.008, so the
            // rise takes about 100 frames. A step may pass the normal volume; the next pass of the
            // loop sets it back.
            if (source->volume < normal)
                source->volume += normal * Time::deltaTime() / duration;
            else
                source->volume = normal;
        }
        co_await Wait::NextFrame{};
    }
    if (TimelinePlayer* player = Player()) player->Play();
    fadeInCoroutine.Reset();
}

void AmbienceHandler::StartFadeOut(float duration)
{
    if (!gameObject()->activeInHierarchy()) return;
    StopWholeFades();
    fadeOutCoroutine = StartRoutine(FadeOut(duration));
    // If the routine ended without a wait, its own Reset came before this assignment. Dropping the
    // finished handle keeps OnDisable from taking it for a running fade.
    if (!fadeOutCoroutine.IsRunning()) fadeOutCoroutine.Reset();
}

Routine AmbienceHandler::FadeOut(float duration)
{
    duration -= kFadeOutShortening;
    const float start = Time::time();
    // The timeline's own sounds fade with the rest, from their volumes now.
    std::vector<std::pair<Handle<AudioSource>, float>> timelineSounds;
    if (TimelinePlayer* player = Player(); player && player->isPlaying()) {
        for (AudioSource* source : player->gameObject()->GetComponentsInChildren<AudioSource>(false))
            timelineSounds.emplace_back(source, source->volume);
        player->Stop();
    }
    while (duration > 0.0f && Time::time() < start + duration) {
        // The step is measured from the normal volume, so a sound at half of it is silent after
        // about half the time.
        for (std::size_t i = 0; i < _audioSourceList.size(); ++i) {
            AudioSource* source = _audioSourceList[i].Get();
            if (source && IsOn(*source) && source->volume > 0.0f)
                source->volume = std::max(0.0f, source->volume - normalVolumes[i] * Time::deltaTime() / duration);
        }
        for (auto& [h, volume] : timelineSounds)
            if (AudioSource* source = h.Get(); source && source->volume > 0.0f)
                source->volume = std::max(0.0f, source->volume - volume * Time::deltaTime() / duration);
        co_await Wait::NextFrame{};
    }
    for (const Handle<AudioSource>& h : _audioSourceList)
        if (AudioSource* source = h.Get()) source->Stop();
    for (auto& [h, volume] : timelineSounds)
        if (AudioSource* source = h.Get()) {
            source->Stop();
            // The timeline sounds' volumes are held in this routine's list alone, so they are put
            // back here; otherwise the sounds would keep the faded volume.
            source->volume = volume;
            source->gameObject()->SetActive(false);
        }
    fadeOutCoroutine.Reset();
}

void AmbienceHandler::StartPlayWithFade(float fadeTime, AudioSource* audioSource)
{
    if (!audioSource) return;
    if (!audioSource->gameObject()->activeSelf()) audioSource->gameObject()->SetActive(true);
    if (!audioSource->gameObject()->activeInHierarchy()) return;
    // Silenced before Play, so that the sound does not start at its old volume. The clip starts
    // from its beginning, not at the position PlayAtCalculatedTime would give.
    audioSource->volume = 0.0f;
    audioSource->Stop();
    audioSource->Play();
    const int index = IndexOf(audioSource);
    if (index < 0) {
        Debug::LogWarning("audioSource was not added to ambience list " + audioSource->gameObject()->name());
        return;
    }
    // Fades in both directions share this slot, so a new one replaces whichever is running for the
    // same sound.
    RoutineHandle& fade = arrayOffNewFades[static_cast<std::size_t>(index)];
    StopRoutine(fade);
    fade = StartRoutine(SingleFadeIn(index, fadeTime));
    if (!fade.IsRunning()) fade.Reset();
}

Routine AmbienceHandler::SingleFadeIn(int index, float fadeTime)
{
    const std::size_t i = static_cast<std::size_t>(index);
    const float normal = normalVolumes[i];
    // The handle is asked anew after each wait, since the source may be gone by then. A fadeTime
    // of 0 or less skips the loop and goes straight to the normal volume.
    while (fadeTime > 0.0f && _audioSourceList[i] && _audioSourceList[i]->volume < normal) {
        _audioSourceList[i]->volume += normal * Time::deltaTime() / fadeTime;
        co_await Wait::NextFrame{};
    }
    if (AudioSource* source = _audioSourceList[i].Get()) source->volume = normal;
    arrayOffNewFades[i].Reset();
}

void AmbienceHandler::StopPlayWithFade(float fadeTime, AudioSource* audioSource)
{
    if (!audioSource) return;
    if (!audioSource->gameObject()->activeSelf() || !audioSource->isPlaying()) {
        Debug::Log("AmbienceHandler audioSource is already stopped" + audioSource->gameObject()->name());
        return;
    }
    const int index = IndexOf(audioSource);
    if (index < 0) return;
    RoutineHandle& fade = arrayOffNewFades[static_cast<std::size_t>(index)];
    StopRoutine(fade);
    fade = StartRoutine(SingleFadeOut(index, fadeTime));
    if (!fade.IsRunning()) fade.Reset();
}

Routine AmbienceHandler::SingleFadeOut(int index, float fadeTime)
{
    const std::size_t i = static_cast<std::size_t>(index);
    // The step is a share of the volume found here, not of the normal one, so a quiet sound also
    // takes about fadeTime: from 0.5 over 2 s it falls by 0.25 a second and reaches 0.01 after
    // 1.96 s.
    const float start = _audioSourceList[i] ? _audioSourceList[i]->volume : 0.0f;
    while (fadeTime > 0.0f && start > 0.0f && _audioSourceList[i] && _audioSourceList[i]->volume > kSilentVolume) {
        _audioSourceList[i]->volume -= start * Time::deltaTime() / fadeTime;
        co_await Wait::NextFrame{};
    }
    // Clears the small rest the loop leaves, or a value that the last step took below 0.
    if (AudioSource* source = _audioSourceList[i].Get()) source->volume = 0.0f;
    arrayOffNewFades[i].Reset();
}
