#pragma once

// The kinds of track a timeline file may hold, by type name ("ActivationTrack", "FadeToolTrack"),
// and the code that gives them meaning. A track type registers, once during static initialisation:
//   - optionally a clip behaviour: a template object that is copied for every clip of such a track
//     and then reads the clip's "params" (TimelineBehaviour);
//   - optionally a mixer: one per track in a playing graph, which sees every clip's weight each
//     frame (TimelineMixer);
//   - whether the track carries signals.
// Registration looks like
//   HUSH_REGISTER_TIMELINE_TRACK("FadeToolTrack", FadeToolBehaviour, FadeToolMixer);
// and the entries live for the whole run. Behaviours and mixers live as long as the graph of one
// play of a TimelinePlayer; their notices are described on each class.

#include "platform/content/EnumTable.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class Object;
class TimelinePlayer;
struct TimelineClip;

// What one evaluation of a clip's behaviour gets: the frame's step of timeline time (scaled delta x
// root speed; 0 while held or when the time was set), the clip's weight (0..1, after ease in and
// out), the local time in the clip now and at the previous evaluation, and the clip's length.
struct FrameInfo {
    float deltaTime = 0.0f;
    float weight = 0.0f;
    float clipTime = 0.0f;
    float previousClipTime = 0.0f;
    float clipDuration = 0.0f;
};

// The "params" object of one clip, read by a behaviour through typed look-ups. A key that is
// missing leaves the value as the template had it; a value of the wrong kind is a problem; keys
// that no look-up asked for are reported as unknown when reading ends.
class TimelineParams {
public:
    explicit TimelineParams(const nlohmann::json& params);

    void Read(std::string_view key, float& out);
    void Read(std::string_view key, int& out);
    void Read(std::string_view key, bool& out);
    void Read(std::string_view key, std::string& out);
    // [x, y] or [x, y, z] (z 0 when left out), each a finite number.
    void Read(std::string_view key, Vector3& out);
    // [r, g, b] or [r, g, b, a] (a 1 when left out), each within 0..1.
    void Read(std::string_view key, Color& out);
    // A registered enum, by its member's name; an unknown name is a problem that lists the names.
    template <class E>
    void ReadEnum(std::string_view key, E& out)
    {
        std::string name = EnumToString(out);
        Read(key, name);
        long long value = 0;
        if (EnumNamesOf<E>().Find(name, value))
            out = static_cast<E>(value);
        else
            Problem(key, "expected one of " + EnumNamesOf<E>().List() + ", got \"" + name + "\"");
    }
    // Adds a problem of the behaviour's own (a value out of range), about key.
    void Problem(std::string_view key, std::string_view what);

    // Problems so far plus one per unknown key, each "params.<key>: <what>".
    std::vector<std::string> Finish() const;

private:
    const nlohmann::json* Find(std::string_view key, const char* expected, bool (*fits)(const nlohmann::json&));

    const nlohmann::json& params_;
    std::set<std::string, std::less<>> seen_;
    std::vector<std::string> problems_;
};

// The behaviour of one clip in one playing graph. Notices, in order:
//   OnGraphStart when the graph is built (Play from stopped);
//   OnBehaviourPlay when its clip becomes active, OnBehaviourPause when it stops being active (a
//   clip that is not active when the graph starts gets one pause notice before it first plays),
//   and OnBehaviourPause for a playing clip when the player pauses or stops;
//   ProcessFrame once per evaluation while its clip is active;
//   OnGraphStop when the graph is torn down (Stop, the end with wrap None, destroy).
class TimelineBehaviour {
public:
    virtual ~TimelineBehaviour() = default;

    // A copy of this behaviour (the registry copies the template once per clip).
    virtual std::unique_ptr<TimelineBehaviour> Clone() const = 0;
    // Reads the clip's params; the default takes none (any key is reported as unknown).
    virtual void ReadParams(TimelineParams& /*params*/) {}

    virtual void OnGraphStart() {}
    virtual void OnGraphStop() {}
    virtual void OnBehaviourPlay() {}
    virtual void OnBehaviourPause() {}
    // boundTarget is the object or component bound to the track; null when none or destroyed.
    virtual void ProcessFrame(const FrameInfo& /*info*/, Object* /*boundTarget*/) {}

    // The player whose graph holds this behaviour: resolves exposed references. Set before OnGraphStart.
    TimelinePlayer* player() const { return player_; }

private:
    friend class TimelinePlayer;
    TimelinePlayer* player_ = nullptr;
};

// Implements Clone by copying the derived class.
template <class Derived>
class TimelineBehaviourOf : public TimelineBehaviour {
public:
    std::unique_ptr<TimelineBehaviour> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// One input of a track's mixer: a clip with its behaviour (null for a track type without one).
struct TrackInput {
    const TimelineClip* clip = nullptr;
    TimelineBehaviour* behaviour = nullptr;
    float weight = 0.0f;
    bool active = false;
};

// The track as its mixer sees it in one evaluation: the inputs in clip order.
class TrackPlayable {
public:
    int inputCount() const { return static_cast<int>(inputs.size()); }
    // 0 outside the clip, ramping over ease in and out, 1 inside; 0 for an index out of range.
    float GetInputWeight(int index) const;
    bool IsInputActive(int index) const;
    TimelineBehaviour* GetInputBehaviour(int index) const;
    const TimelineClip* GetInputClip(int index) const;

    std::vector<TrackInput> inputs;
    // Timeline time now, and the frame's step of it.
    float time = 0.0f;
    float deltaTime = 0.0f;
    TimelinePlayer* player = nullptr;
};

// The mixer of one track in one playing graph; it runs after the track's clip behaviours.
class TimelineMixer {
public:
    virtual ~TimelineMixer() = default;
    virtual void OnGraphStart(Object* /*boundTarget*/) {}
    virtual void OnGraphStop(Object* /*boundTarget*/) {}
    virtual void ProcessFrame(const TrackPlayable& /*playable*/, Object* /*boundTarget*/) {}
};

struct TimelineTrackType {
    std::string name;
    // Null when clips of this track carry no behaviour.
    std::unique_ptr<TimelineBehaviour> behaviourTemplate;
    std::function<std::unique_ptr<TimelineMixer>()> makeMixer;
    bool hasSignals = false;
    bool hasClips = true;
};

class TimelineTrackRegistry {
public:
    // Registers a track type. A second registration of a name is reported on the log; the first stays.
    static void Register(TimelineTrackType type);
    template <class B, class M = void>
    static void Register(std::string name)
    {
        TimelineTrackType type;
        type.name = std::move(name);
        if constexpr (!std::is_void_v<B>) type.behaviourTemplate = std::make_unique<B>();
        if constexpr (!std::is_void_v<M>) type.makeMixer = [] { return std::unique_ptr<TimelineMixer>(new M()); };
        Register(std::move(type));
    }
    static const TimelineTrackType* Find(std::string_view name);
    static std::vector<std::string> Names();
};

template <class B, class M>
struct TimelineTrackRegistrar {
    explicit TimelineTrackRegistrar(const char* name) { TimelineTrackRegistry::Register<B, M>(name); }
};

#define HUSH_TIMELINE_CONCAT_INNER(a, b) a##b
#define HUSH_TIMELINE_CONCAT(a, b) HUSH_TIMELINE_CONCAT_INNER(a, b)
// Registers a track type with a clip behaviour B and a mixer M (either may be void).
#define HUSH_REGISTER_TIMELINE_TRACK(name, B, M) \
    static const ::TimelineTrackRegistrar<B, M> HUSH_TIMELINE_CONCAT(hushTimelineTrack_, __LINE__)(name)
