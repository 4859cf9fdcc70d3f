#pragma once

// Plays one timeline asset on the objects its tracks are bound to (a director). Play builds a
// graph for that play: per track its bound target, a copy of every clip's behaviour and the
// track's mixer; Stop (or the end with wrap mode None, or destroying the player) tears it down.
// While playing, the TimelineSystem advances it once per frame in the engine's timelines phase
// (after routines, before LateUpdate) by the scaled delta x the root speed, and evaluates it.
//
// At the end of the timeline: Hold stays at the last frame and keeps playing (isPlaying stays
// true, evaluated with a step of 0), Loop wraps to the start, None evaluates the last frame and
// then stops (raising stopped). Switching the player's object off pauses the graph; switching it
// on again resumes it. docs/engine-timeline.md has the notices in order.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/AssetRef.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "platform/timeline/TimelineAsset.h"

#include <memory>
#include <string>
#include <vector>

// A reference to an object or to one of its components, as bindings and exposed references hold
// it. Written {"ref": "id"} for the object, {"ref": "id", "type": "Name"} for a component.
struct TimelineTarget {
    Handle<Object> object;
};

template <>
struct ContentCodec<TimelineTarget> {
    static void Read(const nlohmann::json& value, TimelineTarget& out, ReadContext& context);
    static std::string Label() { return "reference to an object or component"; }
};

// Which object a track drives, by track name.
struct TimelineTrackBinding {
    std::string track;
    TimelineTarget target;
    static void Describe(FieldTable<TimelineTrackBinding>& t);
};

// A named object that clip behaviours look up through the playing player.
struct TimelineExposedReference {
    std::string name;
    TimelineTarget target;
    static void Describe(FieldTable<TimelineExposedReference>& t);
};

enum class TimelineWrapMode { Hold, Loop, None };

class TimelinePlayer : public Behaviour {
public:
    TimelineAssetRef timeline;
    bool playOnAwake = true;
    TimelineWrapMode wrapMode = TimelineWrapMode::Hold;
    std::vector<TimelineTrackBinding> bindings;
    std::vector<TimelineExposedReference> exposedReferences;

    // Raised after Play or Resume started the graph, after Pause, and after Stop tore it down.
    Event<TimelinePlayer*> played;
    Event<TimelinePlayer*> paused;
    Event<TimelinePlayer*> stopped;

    ~TimelinePlayer() override;

    // From stopped: builds the graph at the current time, evaluates it once (step 0) and plays.
    // Paused: resumes. Playing: nothing. A timeline that fails to load is logged; stays stopped.
    void Play();
    // Holds the graph where it is; playing clip behaviours get OnBehaviourPause. Only while playing.
    void Pause();
    // Goes on from a pause; the clips active now get OnBehaviourPlay again.
    void Resume();
    // Tears the graph down: playing clip behaviours get OnBehaviourPause, then every behaviour and
    // mixer OnGraphStop; the time goes back to 0. Asked for during an evaluation, it happens when
    // that evaluation ends, and nothing later in it runs. Nothing when stopped.
    void Stop();
    // Evaluates the graph at the current time now (step 0, no signals), building it first (paused)
    // when stopped: applies the frame at that time.
    void Evaluate();

    // Playing, and neither paused nor stopped.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    float time() const { return static_cast<float>(time_); }
    // Moves to a time in 0..duration (clamped); signals between are not fired. Applied at the next
    // evaluation.
    void SetTime(float seconds);
    // The asset's duration (0 when none loads).
    float duration();
    // The loaded asset, or null when none is set or it does not load.
    const TimelineAsset* asset();

    float rootSpeed() const { return rootSpeed_; }
    // Scales the advance of time; 0 holds at the current time while the graph keeps playing and
    // evaluating. Negative speeds are clamped to 0.
    void SetRootSpeed(float speed);

    // The object or component bound to a track, null when none or destroyed.
    Object* GetBinding(std::string_view track) const;
    // Binds a track (null unbinds); a playing graph follows at its next evaluation.
    void SetBinding(std::string_view track, Object* target);
    // The exposed reference of that name, null when none or destroyed.
    Object* ResolveExposed(std::string_view name) const;
    void SetExposed(std::string_view name, Object* target);

    // One frame of play (TimelineSystem calls it): advance by delta x root speed, then evaluate.
    void Step(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(FieldTable<TimelinePlayer>& t);

private:
    enum class State { Stopped, Playing, Paused };
    enum class Notice { None, Playing, Paused };
    struct ClipState {
        std::unique_ptr<TimelineBehaviour> behaviour;
        Notice notice = Notice::None;
    };
    struct TrackState {
        const TimelineTrack* track = nullptr;
        Handle<Object> bound;
        std::vector<ClipState> clips;
        std::unique_ptr<TimelineMixer> mixer;
        TrackPlayable playable;
    };

    bool LoadAsset();
    void BuildGraph();
    void TearDown();
    void EvaluateTracks(float delta, double previousTime);
    // Sends the signals in (from, to] ([from, to] when inclusiveStart) to the tracks' receivers.
    void FireSignals(double from, double to, bool inclusiveStart);
    void FinishStopIfAsked();

    std::shared_ptr<const TimelineAsset> asset_;
    std::string loadedPath_;
    std::vector<TrackState> graph_;
    State state_ = State::Stopped;
    double time_ = 0.0;
    float rootSpeed_ = 1.0f;
    bool evaluating_ = false;
    bool stopAsked_ = false;
    bool awoken_ = false;
    bool pausedByDisable_ = false;
};
