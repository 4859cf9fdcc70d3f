#pragma once

// The level's sound hub, on each level scene's level-manager object; lives with its scene. It
// holds the level's mixer groups (each named as an audio source's outputGroup:
// "mixers/Game.json#Level" or a group name of a loaded mixer), moves the level mixer to its normal
// snapshot at start, and fades the whole game's sound in and out through the exposed mixer
// parameter "GameVolume" (a straight line in linear amplitude, -80..+20 dB). It also keeps the
// platform's audio output buffer at the size found first (2048 on Android); that size is kept by
// the engine for the run.

#include "core/level/LevelSeams.h"
#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <string>

class AudioMixer;
class AudioMixerGroup;

class AudioManager : public Behaviour, public ILevelSound {
public:
    // Authored. A snapshot name of the level snapshot mixer; empty: "MasterDefault".
    std::string levelSnapShot;
    std::string gameFadeMixer;
    std::string levelSnapshotMixer;
    std::string ambienceMixer;
    std::string soundEffectsMixer;
    std::string musicMixer;
    std::string footStepsMixer;
    float gameFadeMixerDB = 0.0f;
    float maxMixerDecibel = 20.0f;
    float minMixerDecibel = -80.0f;
    std::string volumeParameterName = "GameVolume";

    RoutineHandle fadeOutCoroutine;
    RoutineHandle fadeInCoroutine;

    // Remembers the output buffer size at the first call; later calls put it back when it
    // changed. On Android the size is kept at 2048 instead.
    static void SetUpAudioConfiguration();
    // The buffer size found first by the current engine; -1 while not yet known.
    static int DefaultAudioBuffer();

    // Warns without a gameFadeMixer; unless muted, moves the level mixer to its normal snapshot at once.
    void Start() override;

    // Unless muted: the fade parameter drops to minMixerDecibel at once and, one frame later,
    // fades in over fadeTime.
    void ResetAndThenFadeIn(float fadeTime) override;
    // Unless muted or without gameFadeMixer: stops both fades and fades back to gameFadeMixerDB.
    void FadeIn(float fadeTime) override;
    // Unless muted or without gameFadeMixer: stops both fades and fades to silence (-80 dB).
    void FadeOut(float fadeTime) override;

    // 10^((dB - max) / 20), not clamped.
    float LinearFromDecibel(float decibel) const;
    // max + 20 log10(linear), linear clamped to [10^((min - max) / 20), 1].
    float DecibelFromLinear(float linear) const;

    // The mixer group a field names through the current audio system; null when none.
    static AudioMixerGroup* Group(const std::string& field);

    static void Describe(FieldTable<AudioManager>& t);

    // The player muted the game (the game manager's audioIsMuted).
    bool IsGameMuted();

private:
    AudioMixer* FadeMixer() const;
    Routine DelayedFadeIn(float fadeTime);
    Routine FadeParameter(float duration, float target);
};
