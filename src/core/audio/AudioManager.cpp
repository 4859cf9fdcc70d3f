/*
 * Fades the game's sound by moving one mixer parameter from a routine, picks the level mixer's
 * snapshot at start and keeps the output buffer size steady. FadeIn and FadeOut both end in
 * FadeParameter, which reads the present level, moves it in linear amplitude and writes it back as
 * decibels. Since both directions write the same parameter, the two routine handles are stopped
 * before a new fade starts. Muting is asked for when a fade is requested, not while it runs.
 */
#include "core/audio/AudioManager.h"

#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/shared/EngineServices.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

HUSH_REGISTER_COMPONENT(AudioManager);

namespace {

const char* const kDefaultSnapshot = "MasterDefault";

// The engine's first-found output buffer size.
struct AudioBufferState {
    int defaultAudioBuffer = -1; // -1: not yet known
};

} // namespace

void AudioManager::Describe(FieldTable<AudioManager>& t)
{
    t.Field("levelSnapShot", &AudioManager::levelSnapShot);
    t.Field("gameFadeMixer", &AudioManager::gameFadeMixer);
    t.Field("levelSnapshotMixer", &AudioManager::levelSnapshotMixer);
    t.Field("ambienceMixer", &AudioManager::ambienceMixer);
    t.Field("soundEffectsMixer", &AudioManager::soundEffectsMixer);
    t.Field("musicMixer", &AudioManager::musicMixer);
    t.Field("footStepsMixer", &AudioManager::footStepsMixer);
    t.Field("gameFadeMixerDB", &AudioManager::gameFadeMixerDB);
    t.Field("volumeParameterName", &AudioManager::volumeParameterName);
    t.Validate([](const AudioManager& m, ContentIssues& issues) {
        // Written as a negated range test so that NaN, which fails both comparisons, is reported
        // too. The two limits are not listed as fields above, so their defaults match the numbers
        // in the message.
        if (!(m.gameFadeMixerDB >= m.minMixerDecibel && m.gameFadeMixerDB <= m.maxMixerDecibel))
            issues.Error("gameFadeMixerDB", "must lie in -80..20");
    });
}

int AudioManager::DefaultAudioBuffer()
{
    const AudioBufferState* state = ExistingEngineService<AudioBufferState>();
    return state ? state->defaultAudioBuffer : -1;
}

// If the first call finds 1024 and a later one finds 512, the size is put back to 1024. On Android
// the wanted size is 2048 whatever was found, though the first size is still remembered.
void AudioManager::SetUpAudioConfiguration()
{
    AudioConfiguration config = AudioSettings::GetConfiguration();
    const int current = config.dspBufferSize;
    AudioBufferState* state = EngineService<AudioBufferState>();
    if (state && state->defaultAudioBuffer < 0) state->defaultAudioBuffer = current;
    // Without the engine's store the present size counts as the default, so nothing is reset
    // outside Android.
    const int defaultAudioBuffer = state ? state->defaultAudioBuffer : current;
    const int wanted = Screen::platform() == PlatformFamily::Android ? 2048 : defaultAudioBuffer;
    if (current == wanted) return;
    Debug::Log("SetUpAudioConfiguration buffer size " + std::to_string(current) + " reset to " + std::to_string(wanted));
    config.dspBufferSize = wanted;
    AudioSettings::Reset(config);
}

AudioMixerGroup* AudioManager::Group(const std::string& field)
{
    AudioSystem* audio = AudioSystem::Current();
    return audio && !field.empty() ? audio->FindGroup(field) : nullptr;
}

AudioMixer* AudioManager::FadeMixer() const
{
    AudioMixerGroup* group = Group(gameFadeMixer);
    return group ? group->audioMixer() : nullptr;
}

// A missing level manager or game manager counts as not muted, so sound still works without them.
bool AudioManager::IsGameMuted()
{
    LevelManager* level = GetComponent<LevelManager>();
    ::GameManager* game = level ? level->GameManager() : nullptr;
    return game && game->IsAudioMuted();
}

// The top of the range maps to 1: with the default limits 20 dB gives 1, 0 dB gives 0.1 and -80 dB
// gives 0.00001.
float AudioManager::LinearFromDecibel(float decibel) const { return std::pow(10.0f, (decibel - maxMixerDecibel) / 20.0f); }

float AudioManager::DecibelFromLinear(float linear) const
{
    // The lower bound also keeps log10 away from zero: an input of 0 becomes 0.00001 and comes out
    // as -80 dB, and anything above 1 comes out as 20 dB.
    const float low = std::pow(10.0f, (minMixerDecibel - maxMixerDecibel) / 20.0f);
    // NaN counts as silence rather than poisoning the mixer.
    const float v = std::isnan(linear) ? low : std::clamp(linear, low, 1.0f);
    return maxMixerDecibel + 20.0f * std::log10(v);
}

void AudioManager::Start()
{
    // The missing-mixer warning comes before the mute test so that it shows up in a muted game as
    // well.
    if (gameFadeMixer.empty() || !Group(gameFadeMixer)) Debug::LogWarning("You need to add a gameFadeMixer!");
    if (IsGameMuted() || levelSnapshotMixer.empty()) return;
    AudioMixerGroup* group = Group(levelSnapshotMixer);
    if (!group) return;
    const std::string snapshotName = levelSnapShot.empty() ? kDefaultSnapshot : levelSnapShot;
    AudioMixerSnapshot* snapshot = group->audioMixer()->FindSnapshot(snapshotName);
    if (!snapshot) {
        Debug::LogWarning(TypeName() + " the mixer " + group->audioMixer()->name() + " has no snapshot " + snapshotName);
        return;
    }
    // One snapshot at full weight with a transition time of zero takes over at once.
    group->audioMixer()->TransitionToSnapshots({snapshot}, {1.0f}, 0.0f);
}

void AudioManager::ResetAndThenFadeIn(float fadeTime)
{
    if (IsGameMuted()) return;
    // A fade still running would overwrite the reset level before the fade in begins.
    StopRoutine(fadeOutCoroutine);
    StopRoutine(fadeInCoroutine);
    if (AudioMixer* mixer = FadeMixer()) mixer->SetFloat(volumeParameterName, minMixerDecibel);
    // The handle is kept so that a FadeIn or FadeOut arriving within the waiting frame can cancel
    // this delayed start.
    fadeInCoroutine = StartRoutine(DelayedFadeIn(fadeTime));
}

Routine AudioManager::DelayedFadeIn(float fadeTime)
{
    co_await Wait::NextFrame{};
    // FadeIn stops the routine in fadeInCoroutine, which is this one; let go of it first so the
    // running routine is not stopped from inside itself.
    fadeInCoroutine = RoutineHandle();
    // FadeIn tests the mute state again, so muting during the waited frame leaves the parameter at
    // its reset level.
    FadeIn(fadeTime);
}

// The fade begins at whatever level the mixer holds, so cutting off a half-done fade out causes no
// jump. With gameFadeMixerDB at 0 the linear target is 0.1.
void AudioManager::FadeIn(float fadeTime)
{
    if (gameFadeMixer.empty() || IsGameMuted()) return;
    StopRoutine(fadeOutCoroutine);
    StopRoutine(fadeInCoroutine);
    fadeInCoroutine = StartRoutine(FadeParameter(fadeTime, LinearFromDecibel(gameFadeMixerDB)));
}

void AudioManager::FadeOut(float fadeTime)
{
    if (gameFadeMixer.empty() || IsGameMuted()) return;
    StopRoutine(fadeOutCoroutine);
    StopRoutine(fadeInCoroutine);
    // Zero has no decibel value; FadeParameter raises it to the lowest amplitude, which is
    // minMixerDecibel.
    fadeOutCoroutine = StartRoutine(FadeParameter(fadeTime, 0.0f));
}

Routine AudioManager::FadeParameter(float duration, float target)
{
    AudioMixer* mixer = FadeMixer();
    if (!mixer) co_return;
    float elapsed = 0.0f;
    // Starts at the lowest level so that the fade begins from silence if GetFloat leaves the value
    // untouched.
    float currentDb = minMixerDecibel;
    mixer->GetFloat(volumeParameterName, currentDb);
    const float start = LinearFromDecibel(currentDb);
    const float low = std::pow(10.0f, (minMixerDecibel - maxMixerDecibel) / 20.0f);
    const float clampedTarget = std::clamp(target, low, 1.0f);
    // A duration of zero skips the loop, which also avoids dividing by it. Fading from 0 dB to
    // silence over 2 seconds goes from 0.1 to 0.00001 linear, so after 1 second it is at about
    // 0.05, or -6 dB.
    while (elapsed < duration && start != target) {
        elapsed += Time::deltaTime();
        const float v = Mathf::Lerp(start, clampedTarget, elapsed / duration);
        mixer->SetFloat(volumeParameterName, DecibelFromLinear(v));
        co_await Wait::NextFrame{};
        // The mixer lives for the whole run, but the field may have been re-pointed meanwhile.
        mixer = FadeMixer();
        if (!mixer) co_return;
    }
    // Sets the exact end level, whatever the last frame's step came to.
    mixer->SetFloat(volumeParameterName, DecibelFromLinear(clampedTarget));
}
