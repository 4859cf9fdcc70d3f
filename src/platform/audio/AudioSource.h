#pragma once

// Plays one clip on its object: volume, pitch (playback speed), loop, mute, an optional mixer
// group, play on awake. The play position is game state kept here and advanced by the current
// AudioSystem once per frame by the frame's real-time step x pitch (docs/engine-audio.md), so it
// is exact and repeatable in headless runs; the mixing thread only follows it. isPlaying() is true
// while playing or waiting out a PlayDelayed delay, and turns false by itself at the clip's end
// when not looping. Disabling the component or switching its object off stops it; with
// playOnAwake it starts again each time it is switched on. Lives with its object.

#include "platform/content/AssetRef.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>

class AudioClip;
class AudioMixerGroup;
struct AudioVoice;

class AudioSource : public Behaviour {
public:
    AudioSource();

    AudioClipAsset clip;
    // 0..1; values outside are clamped when mixed.
    float volume = 1.0f;
    // Playback speed, 0..3; values outside are clamped when played (0 holds the position).
    float pitch = 1.0f;
    bool loop = false;
    // Plays each time the component becomes active and enabled (the first time right after Awake).
    bool playOnAwake = true;
    // Keeps playing, silently.
    bool mute = false;
    // A mixer group: its name or path in a mixer the audio system has loaded ("Footsteps",
    // "Master/Effects"), or "<mixer file>#<group>" ("mixers/Game.json#Footsteps") to name the mixer.
    // Empty: straight to the output.
    std::string outputGroup;

    // Starts the clip. From a stop it starts at time() (0 unless SetTime moved it); while playing,
    // waiting or paused it starts over from 0. Does nothing without a playable clip; refused with a
    // warning when the source is not active and enabled.
    void Play();
    // As Play, after seconds of real time (negative or NaN: at once). isPlaying() is true meanwhile.
    void PlayDelayed(float seconds);
    // Stops and rewinds to 0.
    void Stop();
    // Holds the position (or the rest of the delay); isPlaying() turns false. Only while playing
    // or waiting.
    void Pause();
    // Goes on from where Pause held it; no-op when not paused.
    void UnPause();

    bool isPlaying() const { return state_ == State::Playing || state_ == State::Delayed; }
    bool isPaused() const { return state_ == State::Paused; }
    // The play position in seconds of the clip.
    float time() const { return static_cast<float>(position_); }
    // Moves the play position, clamped to 0..clip length (0 without a clip; NaN gives 0).
    void SetTime(float seconds);

    // Changes the clip, stopping the source first.
    void SetClip(const AudioClipAsset& asset);
    // A clip made in code (tests, generated sounds), clearing the clip asset; SetClip(nullptr)
    // leaves no clip at all.
    void SetClip(std::shared_ptr<const AudioClip> made);
    // The clip that plays: loaded from `clip` (an empty clip for a bad file), else the one made in
    // code; null with neither.
    const AudioClip* clipData() const { return CurrentClip().get(); }
    // The clip's length in seconds; 0 without one.
    float clipLength() const;

    // Routes to a group (empty for none); writes outputGroup.
    void SetOutputGroup(const AudioMixerGroup* group);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(FieldTable<AudioSource>& t);

private:
    friend class AudioSystem;
    enum class State { Stopped, Delayed, Playing, Paused };

    const std::shared_ptr<const AudioClip>& CurrentClip() const;
    bool StartPlaying(float delay);
    void Track();
    // The per-frame step from the audio system: counts the delay down, moves the position, ends
    // or wraps at the clip's end.
    void Advance(float seconds);
    // This frame's voice for the mixer; false when nothing is to be heard or followed.
    bool MakeVoice(float groupGain, float listenerGain, AudioVoice& voice) const;

    State state_ = State::Stopped;
    State pausedFrom_ = State::Playing;
    double position_ = 0.0;
    double delay_ = 0.0;
    std::uint64_t id_;
    std::uint32_t seek_ = 0;
    // Which audio system follows this source (its serial), 0 for none.
    std::uint64_t trackedBy_ = 0;
    std::shared_ptr<const AudioClip> made_;
    mutable std::shared_ptr<const AudioClip> loaded_;
    mutable std::string loadedPath_;
};
