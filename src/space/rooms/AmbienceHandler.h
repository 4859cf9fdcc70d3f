#pragma once

// A room's ambience, on its "RoomAmbience" child: looping sounds (the sources on its own object,
// then the first source of each switched-on direct child, in order; AddAudioSource appends later
// ones) and optionally a timeline player with more sounds. The room fades the whole ambience in
// and out as the heroine enters and leaves it, and an ambience sound switch fades one sound in and
// out (single-sound fades). Loops are phase-locked to the game clock: a loop resumes at (game time
// modulo its clip's length); a clip of length 0 plays from 0. Every fade with a time of 0 or less
// ends at once. Lives with its object.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

class AudioSource;
class RoomScript;
class TimelineAsset;
class TimelinePlayer;

class AmbienceHandler : public Behaviour {
public:
    std::vector<float> normalVolumes;
    RoutineHandle fadeOutCoroutine;
    RoutineHandle fadeInCoroutine;
    std::vector<Handle<AudioSource>> _audioSourceList;
    std::vector<RoutineHandle> arrayOffNewFades;

    // Builds the sound list, each sound's normal volume its volume now.
    void Awake() override;
    // A whole fade-out cut short: its handle is cleared and the timeline player stops.
    void OnDisable() override;

    // The room among the parents, looked up once.
    RoomScript* Room();
    // Appends a sound not yet listed, with its volume now as its normal volume.
    void AddAudioSource(AudioSource* audio);
    // Logs "PlayAll"; every listed sound whose object is on plays at its calculated time (volumes
    // as they are), then the timeline player.
    void PlayAll();
    // Stops every playing sound, the timeline player and every single-sound fade.
    void StopAll();
    bool HasTimeline();
    // Whether there is a timeline player and it plays timeLine.
    bool IsTimeLineAssetEqualTo(const TimelineAsset* timeLine);
    // Every listed sound on its object that is playing (the dump).
    const std::vector<Handle<AudioSource>>& Sounds() const { return _audioSourceList; }

    // Whole-ambience fades; nothing while the handler's object is off.
    void StartFadeIn(float duration);
    void StartFadeOut(float duration);
    // One listed sound fades in from its beginning to its normal volume; an unlisted one warns
    // "audioSource was not added to ambience list <name>" and plays on at volume 0.
    void StartPlayWithFade(float fadeTime, AudioSource* audioSource);
    // One listed, playing sound fades to volume 0 and plays on; one that is off or stopped logs
    // "AmbienceHandler audioSource is already stopped<name>".
    void StopPlayWithFade(float fadeTime, AudioSource* audioSource);

    // Starts the sound and moves it to (game time modulo its clip's length); nothing without a clip.
    static void PlayAtCalculatedTime(AudioSource& source);

    static void Describe(FieldTable<AmbienceHandler>& t);

private:
    int IndexOf(const AudioSource* audio) const;
    TimelinePlayer* Player();
    void StopWholeFades();
    Routine FadeIn(float duration);
    Routine FadeOut(float duration);
    Routine SingleFadeIn(int index, float fadeTime);
    Routine SingleFadeOut(int index, float fadeTime);

    Handle<TimelinePlayer> _player;
    bool playerLookedUp_ = false;
    Handle<RoomScript> _room;
};
