#pragma once

// A timeline file (content/timelines/*.json), read and checked: its duration and its tracks, each
// with a registered type, a name that bindings use, clips and signals. Loaded assets are cached
// per file for the whole run and shared, read-only, by every player that plays them.
//
//   {"duration": 5, "tracks": [
//     {"type": "ActivationTrack", "name": "Door",
//      "clips": [{"start": 1, "duration": 2, "easeIn": 0, "easeOut": 0, "params": {}}]},
//     {"type": "SignalTrack", "name": "Signals", "signals": [{"time": 2.5, "name": "Done"}]}]}
//
// The duration defaults to the end of the last clip or signal.

#include "platform/base/GameError.h"
#include "platform/json/JsonParse.h"
#include "platform/timeline/TimelineTrackRegistry.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

class TimelineAssetRef;

struct TimelineClip {
    float start = 0.0f;
    float duration = 0.0f;
    float easeIn = 0.0f;
    float easeOut = 0.0f;
    nlohmann::json params = nlohmann::json::object();
    // The track type's behaviour template with these params read; null for a type without one.
    std::shared_ptr<const TimelineBehaviour> behaviour;

    float end() const { return start + duration; }
    // Weight at timeline time t: 0 outside [start, end], ramping linearly over easeIn after the
    // start and over easeOut before the end, 1 between; the smaller ramp wins where they overlap.
    float WeightAt(float t) const;
};

struct TimelineSignal {
    float time = 0.0f;
    std::string name;
};

struct TimelineTrack {
    std::string type;
    std::string name;
    const TimelineTrackType* trackType = nullptr;
    // In file order, which is clip order for the mixer.
    std::vector<TimelineClip> clips;
    // Sorted by time (stable for equal times).
    std::vector<TimelineSignal> signals;
};

class TimelineAsset {
public:
    // Every time of a file (duration, starts, clip lengths, eases, signals) lies within
    // 0..kMaxSeconds; a clip lasts at least kMinDuration, and a timeline's duration is 0 or at
    // least kMinDuration, so a looping player never wraps over a vanishing length.
    static constexpr float kMaxSeconds = 86400.0f;
    static constexpr float kMinDuration = 0.001f;
    // The most tracks a file holds, and clips or signals a track holds.
    static constexpr std::size_t kMaxTracks = 256;
    static constexpr std::size_t kMaxItems = 10000;

    float duration = 0.0f;
    std::vector<TimelineTrack> tracks;
    // The content path it was read from, for messages.
    std::string path;

    // Index of the track with that name, or -1.
    int FindTrack(std::string_view name) const;

    // The limits its files are parsed under.
    static constexpr JsonLimits kFileLimits{8u * 1024u * 1024u, 128};

    // Reads a parsed document. On error the message lists every problem, one per line, as
    // "<file>: track 'Name' (Type): clips[0].start: must not be negative".
    static GameError Parse(const nlohmann::json& document, const std::string& file, TimelineAsset& out);

    // Loads (once per file, then from the cache) the timeline at a content path.
    static std::shared_ptr<const TimelineAsset> Load(const std::string& contentPath, GameError& error);
    static std::shared_ptr<const TimelineAsset> Load(const TimelineAssetRef& ref, GameError& error);
    // Forgets every cached timeline (tests, content reloads).
    static void ClearCache();
    // Forgets the cached timelines no player holds; returns how many went.
    static int ReleaseUnused();
};
