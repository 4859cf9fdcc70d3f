#pragma once

// A mixer: a tree of named groups under "Master", exposed parameters in decibels that each drive
// one group's volume, and snapshots (named sets of parameter values) to blend towards over time.
// Read from a JSON mixer file (docs/engine-audio.md) or made in code. The audio system owns the
// mixers it loads for the whole run; groups and snapshots belong to their mixer and are handed out
// as plain pointers valid while it lives. Main thread only: the mixing thread gets the volumes
// already multiplied into each voice.
//
// A source routed to a group is heard at the group's volume times the volumes of every group above
// it. A parameter set with SetFloat is no longer moved by snapshots until ClearFloat gives it back.

#include "platform/base/GameError.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AudioMixer;
class MixerAsset;

class AudioMixerGroup {
public:
    const std::string& name() const { return name_; }
    // The names from "Master" down to this group: "Master/Effects/Footsteps".
    const std::string& path() const { return path_; }
    AudioMixerGroup* parent() const { return parent_; }
    const std::vector<AudioMixerGroup*>& children() const { return children_; }
    AudioMixer* audioMixer() const { return mixer_; }

    float volumeDb() const { return volumeDb_; }
    // Clamped to -80..20 dB. A group driven by a parameter is set through the mixer instead.
    void SetVolumeDb(float dB);
    // This group's own gain (10^(dB/20), 0 at -80 dB).
    float volume() const;
    // The gain a source routed here gets: this group's and every parent's volume multiplied.
    float effectiveVolume() const;

private:
    friend class AudioMixer;
    friend class MixerFileReader;
    std::string name_;
    std::string path_;
    AudioMixerGroup* parent_ = nullptr;
    std::vector<AudioMixerGroup*> children_;
    AudioMixer* mixer_ = nullptr;
    float volumeDb_ = 0.0f;
};

class AudioMixerSnapshot {
public:
    const std::string& name() const { return name_; }
    AudioMixer* audioMixer() const { return mixer_; }
    // The snapshot's value of a parameter; false for a name the mixer does not expose.
    bool GetValue(std::string_view parameter, float& dB) const;
    // Blends the mixer's parameters to this snapshot's values over seconds (at once for 0 or less).
    void TransitionTo(float seconds);

private:
    friend class AudioMixer;
    friend class MixerFileReader;
    std::string name_;
    AudioMixer* mixer_ = nullptr;
    std::vector<float> values_; // one per parameter, in the mixer's parameter order
};

class AudioMixer {
public:
    static constexpr float kMinDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;
    // Limits on a mixer file.
    static constexpr std::size_t kMaxFileBytes = 1024u * 1024u;
    static constexpr int kMaxGroupDepth = 16;
    static constexpr std::size_t kMaxGroups = 256;
    static constexpr std::size_t kMaxSnapshots = 256;

    // 10^(dB/20) with dB clamped to -80..20; -80 dB is silence (0).
    static float DbToLinear(float dB);
    // The inverse; 0 (and anything at or below 10^-4) gives -80 dB, NaN gives -80 dB.
    static float LinearToDb(float linear);

    // Reads a mixer file's text. source names the file in errors ("mixers/Game.json: groups[0]...").
    // Null with error (Malformed or TooLarge) for bad text.
    static std::unique_ptr<AudioMixer> Parse(std::string_view text, const std::string& source, GameError& error);
    static std::unique_ptr<AudioMixer> LoadFile(const std::string& fullPath, const std::string& source, GameError& error);
    // A mixer with only the "Master" group, no parameters and no snapshots.
    static std::unique_ptr<AudioMixer> MasterOnly(std::string name);
    // The mixer of a mixer file through the current audio system; null without one or for an
    // empty reference.
    static AudioMixer* Find(const MixerAsset& asset);

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The file name without extension, or the name given in code.
    const std::string& name() const { return name_; }
    // The content path it was loaded from; empty when made in code.
    const std::string& contentPath() const { return contentPath_; }
    void SetContentPath(std::string path) { contentPath_ = std::move(path); }

    AudioMixerGroup* master() const { return groups_.front().get(); }
    // Every group, parents before children, siblings in file order.
    std::vector<AudioMixerGroup*> groups() const;
    // The group with this name or this full path; null when none.
    AudioMixerGroup* FindGroup(std::string_view nameOrPath) const;
    // The groups whose path contains subPath, in tree order; all of them for an empty subPath.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;

    // Sets an exposed parameter (clamped to -80..20 dB) and takes it out of snapshot control.
    // False for an unknown name.
    bool SetFloat(std::string_view name, float dB);
    // The parameter's current value; false (out untouched) for an unknown name.
    bool GetFloat(std::string_view name, float& dB) const;
    // Puts a parameter back under snapshot control, at the last snapshot's value (or its initial
    // value before any snapshot). False for an unknown name.
    bool ClearFloat(std::string_view name);
    std::vector<std::string> parameterNames() const;

    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;
    // Blends towards the weighted mean of the snapshots' values over seconds. Null snapshots, ones
    // of another mixer and non-positive weights are skipped; nothing happens when none is left.
    void TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots, const std::vector<float>& weights,
                               float seconds);
    bool isTransitioning() const { return transitionLength_ > 0.0f; }
    // Advances a running transition by seconds of real time; the audio system calls it every frame.
    void Update(float seconds);

private:
    struct Parameter {
        std::string name;
        AudioMixerGroup* group = nullptr;
        float value = 0.0f;   // current dB
        float initial = 0.0f; // the file's value
        bool scripted = false;
        float from = 0.0f;
        float to = 0.0f;
    };

    explicit AudioMixer(std::string name);
    AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent);
    Parameter* FindParameter(std::string_view name);
    const Parameter* FindParameter(std::string_view name) const;
    void Apply(Parameter& p, float dB);

    friend class MixerFileReader;
    std::string name_;
    std::string contentPath_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_; // tree order; the first is Master
    std::vector<Parameter> parameters_;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
    // The target values of the last snapshot transition, one per parameter (empty before any).
    std::vector<float> snapshotTarget_;
    float transitionLength_ = 0.0f;
    float transitionElapsed_ = 0.0f;
};
