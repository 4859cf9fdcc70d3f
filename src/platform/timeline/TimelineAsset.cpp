/*
 * Turns a timeline's JSON document into a checked asset and shares loaded assets through one
 * cache. Parse walks the document, its tracks, clips and signals, and the readers collect problems
 * instead of stopping at the first. The result is built in a local asset that reaches the caller
 * only when no problem was found. Track types are looked up in TimelineTrackRegistry during
 * parsing, so they must be registered before a file is read; the type found decides whether clips,
 * signals and params are allowed.
 */
#include "platform/timeline/TimelineAsset.h"

#include "platform/content/AssetRef.h"
#include "platform/content/ContentFileCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

namespace {

ContentFileCache<TimelineAsset>& Cache()
{
    static ContentFileCache<TimelineAsset> cache("timeline", TimelineAsset::kFileLimits);
    return cache;
}

void CheckKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known, const std::string& where,
               ContentProblems& problems)
{
    // Unknown keys are errors rather than ignored, so a misspelt "easein" is reported instead of
    // silently leaving the ease at 0.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            problems.Add(where, "unknown key '" + it.key() + "'");
}

std::string MinDurationText()
{
    char text[32];
    std::snprintf(text, sizeof text, "%g seconds", static_cast<double>(TimelineAsset::kMinDuration));
    return text;
}

std::string OverLimit(std::size_t size, std::size_t max)
{
    return "a list of " + std::to_string(size) + " items is over the limit of " + std::to_string(max);
}

// Reads an optional time value: a finite, non-negative number in the float range.
void ReadTime(const nlohmann::json& object, const char* key, const std::string& where, float& out, ContentProblems& problems)
{
    const auto it = object.find(key);
    // An absent key leaves out at the caller's default, as does each rejected value below; callers
    // have to check required keys themselves.
    if (it == object.end()) return;
    const std::string at = where.empty() ? key : where + "." + key;
    if (!it->is_number()) {
        problems.Add(at, "expected a number, got " + ShowJsonValue(*it));
        return;
    }
    const double v = it->get<double>();
    // Checked as a double before the cast, because converting a value beyond the float range is
    // undefined behaviour.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        problems.Add(at, "the number is out of range");
        return;
    }
    if (v < 0.0) {
        problems.Add(at, "must not be negative, got " + it->dump());
        return;
    }
    if (v > TimelineAsset::kMaxSeconds) {
        problems.Add(at, "must be at most " + std::to_string(static_cast<int>(TimelineAsset::kMaxSeconds)) + " seconds, got " +
                             it->dump());
        return;
    }
    out = static_cast<float>(v);
}

// Reads a required text. True means out was set to a text that is not empty; on false it is
// untouched and the problem is already added, so callers use the result only to decide what they
// can still check.
bool ReadText(const nlohmann::json& object, const char* key, const std::string& where, std::string& out,
              ContentProblems& problems)
{
    const auto it = object.find(key);
    const std::string at = where.empty() ? key : where + "." + key;
    if (it == object.end()) {
        problems.Add(at, "is required");
        return false;
    }
    if (!it->is_string() || it->get<std::string>().empty()) {
        problems.Add(at, "expected a text that is not empty, got " + ShowJsonValue(*it));
        return false;
    }
    out = it->get<std::string>();
    return true;
}

void ReadClip(const nlohmann::json& value, const std::string& where, const TimelineTrackType* type, TimelineClip& clip,
              ContentProblems& problems)
{
    if (!value.is_object()) {
        problems.Add(where, "expected an object, got " + ShowJsonValue(value));
        return;
    }
    CheckKeys(value, {"start", "duration", "easeIn", "easeOut", "params"}, where, problems);
    if (!value.contains("duration")) problems.Add(where + ".duration", "is required");
    ReadTime(value, "start", where, clip.start, problems);
    ReadTime(value, "duration", where, clip.duration, problems);
    ReadTime(value, "easeIn", where, clip.easeIn, problems);
    ReadTime(value, "easeOut", where, clip.easeOut, problems);
    if (value.contains("duration") && !(clip.duration >= TimelineAsset::kMinDuration))
        problems.Add(where + ".duration", "must be at least " + MinDurationText());
    // The slack lets eases that exactly fill the clip pass even if their float sum rounds slightly
    // above the duration: 0.5 plus 0.5 in a one-second clip is allowed, 0.6 plus 0.5 is not.
    if (clip.easeIn + clip.easeOut > clip.duration + 1e-6f)
        problems.Add(where, "easeIn plus easeOut is longer than the clip");

    if (const auto it = value.find("params"); it != value.end()) {
        if (!it->is_object()) {
            problems.Add(where + ".params", "expected an object, got " + ShowJsonValue(*it));
            return;
        }
        clip.params = *it;
    }
    // An unknown type is reported once for its track; its clips' params cannot be judged.
    if (!type) return;
    if (!type->behaviourTemplate) {
        if (!clip.params.empty()) problems.Add(where + ".params", "this track's clips take no params");
        return;
    }
    // The template is shared by the clips of this type, so the params are read into a clone.
    // Finish returns the problems found in them, which are filed under this clip.
    std::unique_ptr<TimelineBehaviour> behaviour = type->behaviourTemplate->Clone();
    TimelineParams params(clip.params);
    behaviour->ReadParams(params);
    for (const std::string& p : params.Finish()) problems.Add(where, p);
    clip.behaviour = std::move(behaviour);
}

void ReadTrack(const nlohmann::json& value, std::size_t index, TimelineTrack& track, std::set<std::string>& names,
               ContentProblems& problems)
{
    const std::string where = "tracks[" + std::to_string(index) + "]";
    // Clears the previous track's section, so a problem found before this track's name is known is
    // filed under its index.
    problems.SetSection("");
    if (!value.is_object()) {
        problems.Add(where, "expected an object, got " + ShowJsonValue(value));
        return;
    }
    const bool named = ReadText(value, "name", where, track.name, problems);
    const bool typed = ReadText(value, "type", where, track.type, problems);
    // Names the section for the messages that follow: "track 'Door' (ActivationTrack)" when both
    // texts were read, "tracks[0]" when the name is missing. That is why the later calls pass
    // paths without the track.
    problems.SetSection(named ? "track '" + track.name + "'" + (typed ? " (" + track.type + ")" : "") : where);
    CheckKeys(value, {"type", "name", "clips", "signals"}, "", problems);
    // insert gives false for a name already taken. Names have to be unique because bindings and
    // FindTrack pick a track by name alone.
    if (named && !names.insert(track.name).second) problems.Add("", "another track has the same name");
    if (typed) {
        track.trackType = TimelineTrackRegistry::Find(track.type);
        if (!track.trackType) {
            std::string known;
            for (const auto& n : TimelineTrackRegistry::Names()) known += (known.empty() ? "" : ", ") + n;
            problems.Add("", "unknown track type '" + track.type + "' (types: " + known + ")");
        }
    }
    const TimelineTrackType* type = track.trackType;

    if (const auto it = value.find("clips"); it != value.end()) {
        // Only a known type can refuse the list; with an unknown one it is still read, so its
        // other mistakes appear in the same message.
        if (type && !type->hasClips) {
            problems.Add("clips", "this track type has no clips");
        } else if (!it->is_array()) {
            problems.Add("clips", "expected a list, got " + ShowJsonValue(*it));
        } else if (it->size() > TimelineAsset::kMaxItems) {
            problems.Add("clips", OverLimit(it->size(), TimelineAsset::kMaxItems));
        } else {
            track.clips.resize(it->size());
            for (std::size_t i = 0; i < it->size(); ++i)
                ReadClip((*it)[i], "clips[" + std::to_string(i) + "]", type, track.clips[i], problems);
        }
    }
    if (const auto it = value.find("signals"); it != value.end()) {
        if (type && !type->hasSignals) {
            problems.Add("signals", "this track type has no signals");
        } else if (!it->is_array()) {
            problems.Add("signals", "expected a list, got " + ShowJsonValue(*it));
        } else if (it->size() > TimelineAsset::kMaxItems) {
            problems.Add("signals", OverLimit(it->size(), TimelineAsset::kMaxItems));
        } else {
            track.signals.resize(it->size());
            for (std::size_t i = 0; i < it->size(); ++i) {
                const std::string at = "signals[" + std::to_string(i) + "]";
                const nlohmann::json& s = (*it)[i];
                if (!s.is_object()) {
                    problems.Add(at, "expected an object, got " + ShowJsonValue(s));
                    continue;
                }
                CheckKeys(s, {"time", "name"}, at, problems);
                if (!s.contains("time")) problems.Add(at + ".time", "is required");
                ReadTime(s, "time", at, track.signals[i].time, problems);
                ReadText(s, "name", at, track.signals[i].name, problems);
            }
            std::stable_sort(track.signals.begin(), track.signals.end(),
                             [](const TimelineSignal& a, const TimelineSignal& b) { return a.time < b.time; });
        }
    }
}

} // namespace

// Takes the smaller of the two ramps, then clamps. For start 1, duration 2, easeIn 0.5 and easeOut
// 1: at t = 1.25 the ramps give 0.5 and 1.75, so the weight is 0.5; at t = 2.5 they give 3 and
// 0.5, again 0.5. An ease of 0 skips its division, so the weight is already 1 at that edge.
float TimelineClip::WeightAt(float t) const
{
    if (t < start || t > end()) return 0.0f;
    float w = 1.0f;
    if (easeIn > 0.0f) w = std::min(w, (t - start) / easeIn);
    if (easeOut > 0.0f) w = std::min(w, (end() - t) / easeOut);
    return std::clamp(w, 0.0f, 1.0f);
}

int TimelineAsset::FindTrack(std::string_view name) const
{
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].name == name) return static_cast<int>(i);
    return -1;
}

GameError TimelineAsset::Parse(const nlohmann::json& document, const std::string& file, TimelineAsset& out)
{
    ContentProblems problems(file);
    TimelineAsset asset;
    asset.path = file;
    if (!document.is_object()) {
        problems.Add("", "expected an object with \"tracks\", got " + ShowJsonValue(document));
        return GameError(problems.Joined(), ErrorCode::Malformed);
    }
    CheckKeys(document, {"duration", "tracks"}, "", problems);
    // -1 marks an absent duration: ReadTime refuses negative values, so no file can produce it,
    // and an explicit 0 stays distinct and is kept.
    float duration = -1.0f;
    ReadTime(document, "duration", "", duration, problems);
    if (duration > 0.0f && duration < kMinDuration) problems.Add("duration", "must be 0 or at least " + MinDurationText());

    if (const auto it = document.find("tracks"); it != document.end()) {
        if (!it->is_array()) {
            problems.Add("tracks", "expected a list, got " + ShowJsonValue(*it));
        } else if (it->size() > kMaxTracks) {
            problems.Add("tracks", OverLimit(it->size(), kMaxTracks));
        } else {
            std::set<std::string> names;
            asset.tracks.resize(it->size());
            for (std::size_t i = 0; i < it->size(); ++i) ReadTrack((*it)[i], i, asset.tracks[i], names, problems);
        }
    }
    // A single problem rejects the whole file and leaves out untouched, so no caller gets a
    // half-read asset.
    if (!problems.empty()) return GameError(problems.Joined(), ErrorCode::Malformed);

    if (duration < 0.0f) {
        duration = 0.0f;
        // For the header's example without its duration, the clip ends at 1 + 2 = 3 and the signal
        // is at 2.5, so the result is 3; empty tracks leave 0.
        for (const auto& track : asset.tracks) {
            for (const auto& clip : track.clips) duration = std::max(duration, clip.end());
            for (const auto& signal : track.signals) duration = std::max(duration, signal.time);
        }
    }
    asset.duration = duration;
    out = std::move(asset);
    return {};
}

std::shared_ptr<const TimelineAsset> TimelineAsset::Load(const std::string& contentPath, GameError& error)
{
    return Cache().Load(contentPath, error);
}

std::shared_ptr<const TimelineAsset> TimelineAsset::Load(const TimelineAssetRef& ref, GameError& error)
{
    return Cache().LoadRef(ref, error);
}

void TimelineAsset::ClearCache()
{
    Cache().Clear();
}

int TimelineAsset::ReleaseUnused() { return Cache().ReleaseUnused(); }
