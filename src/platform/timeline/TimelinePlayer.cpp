/*
 * Plays a timeline: while not stopped, the player holds a graph with one state per track, built
 * from the shared asset with its own behaviour clones and mixers. Each Step moves the time,
 * evaluates the tracks there and then fires the signals crossed. evaluating_ is true during that
 * work; a Stop made by game code in it only sets stopAsked_, the loops leave early, and
 * FinishStopIfAsked tears the graph down once they have returned. Play and Evaluate build the
 * graph, and TearDown ends it for stops and destruction alike.
 */
#include "platform/timeline/TimelinePlayer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ReadContext.h"
#include "platform/log/Console.h"
#include "platform/timeline/SignalReceiver.h"

#include <algorithm>
#include <cmath>

HUSH_REGISTER_ENUM(TimelineWrapMode, {{"Hold", TimelineWrapMode::Hold},
                                      {"Loop", TimelineWrapMode::Loop},
                                      {"None", TimelineWrapMode::None}});
HUSH_REGISTER_COMPONENT(TimelinePlayer);

namespace {

// Game code runs inside these calls; one that throws must not leave the graph half evaluated.
template <class F>
void Guarded(const char* what, const TimelinePlayer& player, F&& call)
{
    // evaluating_ is a plain flag reset after the calls, so an exception passing through would
    // leave it true and later Step and Evaluate calls would return at once.
    try {
        call();
    } catch (const std::exception& e) {
        const GameObject* o = player.gameObject();
        Console::LogError("Timeline", std::string("Exception in ") + what + " of the timeline on " +
                                          (o ? o->Path() : std::string("?")) + ": " + e.what());
    } catch (...) {
        const GameObject* o = player.gameObject();
        Console::LogError("Timeline", std::string("Exception in ") + what + " of the timeline on " +
                                          (o ? o->Path() : std::string("?")) + ": unknown exception");
    }
}

// A clip is active from its start to its end; its end counts too when it is the timeline's end,
// so a held last frame still shows the last clip.
bool ClipActive(const TimelineClip& clip, float t, float duration)
{
    if (t < clip.start) return false;
    // For a clip from 1 to 3, t = 3 is outside in a timeline of 5, so a clip starting at 3 takes
    // over without overlap, but inside in a timeline of 3. The equality can hold because Step sets
    // the time to exactly the duration, and that float survives the trip through double.
    return t < clip.end() || (t == clip.end() && clip.end() >= duration);
}

float LocalTime(const TimelineClip& clip, double t)
{
    // Clamping matters for the previous time, which may lie before the clip or, after a loop, past
    // its end: stepping from 0.8 to 1.1 into a clip starting at 1 gives 0 and then 0.1.
    return std::clamp(static_cast<float>(t) - clip.start, 0.0f, clip.duration);
}

} // namespace

void ContentCodec<TimelineTarget>::Read(const nlohmann::json& value, TimelineTarget& out, ReadContext& context)
{
    out.object.Reset();
    ObjectRef ref;
    bool isNull = false;
    if (!context.ReadRef(value, ref, isNull) || isNull) return;
    // The reference is resolved later through this address, so out must not move, nor its list
    // reallocate, until the deferred references have run.
    TimelineTarget* slot = &out;
    context.DeferReference(std::move(ref), [slot](GameObject& target, const ObjectRef& r) {
        if (r.type.empty() || r.type == "GameObject") {
            if (r.index != 0) return std::string("a reference to an object takes no \"index\"");
            slot->object = &target;
            return std::string();
        }
        Component* found = nullptr;
        std::string problem = FindReferencedComponent(target, r, typeid(Component), [](Component*) { return true; }, found);
        if (problem.empty()) slot->object = found;
        return problem;
    });
}

void TimelineTrackBinding::Describe(FieldTable<TimelineTrackBinding>& t)
{
    t.Field("track", &TimelineTrackBinding::track);
    t.Field("target", &TimelineTrackBinding::target);
}

void TimelineExposedReference::Describe(FieldTable<TimelineExposedReference>& t)
{
    t.Field("name", &TimelineExposedReference::name);
    t.Field("target", &TimelineExposedReference::target);
}

void TimelinePlayer::Describe(FieldTable<TimelinePlayer>& t)
{
    t.Field("timeline", &TimelinePlayer::timeline);
    t.Field("playOnAwake", &TimelinePlayer::playOnAwake);
    t.Field("wrapMode", &TimelinePlayer::wrapMode);
    t.Field("bindings", &TimelinePlayer::bindings);
    t.Field("exposedReferences", &TimelinePlayer::exposedReferences);
    t.Method("Play", &TimelinePlayer::Play);
    t.Method("Pause", &TimelinePlayer::Pause);
    t.Method("Resume", &TimelinePlayer::Resume);
    t.Method("Stop", &TimelinePlayer::Stop);
    t.Validate([](const TimelinePlayer& p, ContentReport& report) {
        for (std::size_t i = 0; i < p.bindings.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (p.bindings[i].track == p.bindings[j].track)
                    report.Error("bindings[" + std::to_string(i) + "].track", "track '" + p.bindings[i].track + "' is bound twice");
        if (p.timeline.empty()) return;
        GameError error;
        const auto asset = TimelineAsset::Load(p.timeline, error);
        if (!asset) {
            report.Error("timeline", error.FullText());
            return;
        }
        for (std::size_t i = 0; i < p.bindings.size(); ++i)
            if (asset->FindTrack(p.bindings[i].track) < 0)
                report.Error("bindings[" + std::to_string(i) + "].track",
                             "no track '" + p.bindings[i].track + "' in " + p.timeline.path());
    });
}

TimelinePlayer::~TimelinePlayer() = default;

bool TimelinePlayer::LoadAsset()
{
    // A live graph points into asset_, so the asset is not swapped until the player is stopped; a
    // changed timeline field takes effect at the next start.
    if (state_ != State::Stopped) return asset_ != nullptr;
    if (timeline.empty()) {
        asset_.reset();
        return false;
    }
    if (asset_ && loadedPath_ == timeline.fullPath()) return true;
    GameError error;
    asset_ = TimelineAsset::Load(timeline, error);
    loadedPath_ = asset_ ? timeline.fullPath() : std::string();
    if (!asset_) Console::LogError("Timeline", error.FullText());
    return asset_ != nullptr;
}

const TimelineAsset* TimelinePlayer::asset()
{
    LoadAsset();
    return asset_.get();
}

float TimelinePlayer::duration()
{
    const TimelineAsset* a = asset();
    return a ? a->duration : 0.0f;
}

void TimelinePlayer::BuildGraph()
{
    graph_.clear();
    graph_.resize(asset_->tracks.size());
    for (std::size_t i = 0; i < graph_.size(); ++i) {
        TrackState& ts = graph_[i];
        ts.track = &asset_->tracks[i];
        ts.bound = GetBinding(ts.track->name);
        ts.playable.player = this;
        ts.clips.resize(ts.track->clips.size());
        for (std::size_t c = 0; c < ts.clips.size(); ++c) {
            const TimelineClip& clip = ts.track->clips[c];
            if (clip.behaviour) {
                // The asset's behaviour is shared and const; each graph needs its own copy to hold
                // state and the player pointer.
                ts.clips[c].behaviour = clip.behaviour->Clone();
                ts.clips[c].behaviour->player_ = this;
            }
            // One input per clip, with or without a behaviour, since EvaluateTracks uses one index
            // for clips, states and inputs. Both pointers are borrowed, from the asset and from
            // the clip state.
            ts.playable.inputs.push_back({&clip, ts.clips[c].behaviour.get(), 0.0f, false});
        }
        if (ts.track->trackType && ts.track->trackType->makeMixer) ts.mixer = ts.track->trackType->makeMixer();
    }
    // A second pass, so game code in OnGraphStart runs only once the tracks are all built and
    // bound.
    for (TrackState& ts : graph_) {
        for (ClipState& cs : ts.clips)
            if (cs.behaviour) Guarded("OnGraphStart", *this, [&] { cs.behaviour->OnGraphStart(); });
        if (ts.mixer) Guarded("OnGraphStart", *this, [&] { ts.mixer->OnGraphStart(ts.bound.Get()); });
    }
}

void TimelinePlayer::TearDown()
{
    // The graph leaves the player first, so a notice that plays the player again builds a new one.
    std::vector<TrackState> graph = std::move(graph_);
    graph_.clear();
    // Reset before the notices: game code in them sees a stopped player at time 0, and a Play from
    // there starts at the beginning.
    state_ = State::Stopped;
    time_ = 0.0;
    // All pause notices go out before the first OnGraphStop. Clips already paused are skipped, so
    // a stop from Paused does not repeat the notice.
    for (TrackState& ts : graph)
        for (ClipState& cs : ts.clips)
            if (cs.behaviour && cs.notice == Notice::Playing) {
                cs.notice = Notice::Paused;
                Guarded("OnBehaviourPause", *this, [&] { cs.behaviour->OnBehaviourPause(); });
            }
    for (TrackState& ts : graph) {
        for (ClipState& cs : ts.clips)
            if (cs.behaviour) Guarded("OnGraphStop", *this, [&] { cs.behaviour->OnGraphStop(); });
        if (ts.mixer) Guarded("OnGraphStop", *this, [&] { ts.mixer->OnGraphStop(ts.bound.Get()); });
    }
}

void TimelinePlayer::EvaluateTracks(float delta, double previousTime)
{
    const float t = static_cast<float>(time_);
    const float total = asset_->duration;
    for (std::size_t ti = 0; ti < graph_.size() && !stopAsked_; ++ti) {
        TrackState& ts = graph_[ti];
        ts.playable.time = t;
        ts.playable.deltaTime = delta;
        for (std::size_t ci = 0; ci < ts.clips.size() && !stopAsked_; ++ci) {
            const TimelineClip& clip = ts.track->clips[ci];
            TrackInput& input = ts.playable.inputs[ci];
            input.active = ClipActive(clip, t, total);
            input.weight = input.active ? clip.WeightAt(t) : 0.0f;
            ClipState& cs = ts.clips[ci];
            if (!cs.behaviour) continue;
            if (state_ == State::Playing) {
                if (input.active && cs.notice != Notice::Playing) {
                    // Set before the call, so a Pause made inside OnBehaviourPlay finds this clip
                    // playing and sends it the matching pause notice.
                    cs.notice = Notice::Playing;
                    Guarded("OnBehaviourPlay", *this, [&] { cs.behaviour->OnBehaviourPlay(); });
                } else if (!input.active && cs.notice != Notice::Paused) {
                    cs.notice = Notice::Paused;
                    Guarded("OnBehaviourPause", *this, [&] { cs.behaviour->OnBehaviourPause(); });
                }
            }
            if (input.active && !stopAsked_) {
                const FrameInfo info{delta, input.weight, LocalTime(clip, time_), LocalTime(clip, previousTime), clip.duration};
                Guarded("ProcessFrame", *this, [&] { cs.behaviour->ProcessFrame(info, ts.bound.Get()); });
            }
        }
        if (ts.mixer && !stopAsked_)
            Guarded("ProcessFrame", *this, [&] { ts.mixer->ProcessFrame(ts.playable, ts.bound.Get()); });
    }
}

void TimelinePlayer::FireSignals(double from, double to, bool inclusiveStart)
{
    for (std::size_t ti = 0; ti < graph_.size() && !stopAsked_; ++ti) {
        const TrackState& ts = graph_[ti];
        for (const TimelineSignal& s : ts.track->signals) {
            if (stopAsked_) break;
            // A step's range excludes its start, which the step before already covered: with steps
            // from 1 to 2 and 2 to 3, a signal at 2 fires once, in the first. The inclusive form
            // serves the first frame of Play and the restart of a loop, where nothing has covered
            // the start yet.
            const bool after = inclusiveStart ? s.time >= from : s.time > from;
            if (!after || s.time > to) continue;
            Object* bound = ts.bound.Get();
            SignalReceiver* receiver = dynamic_cast<SignalReceiver*>(bound);
            // Bound to an object or to some other component, the track uses the receiver found on
            // that object; with none, the signal is dropped silently.
            if (!receiver) {
                GameObject* o = dynamic_cast<GameObject*>(bound);
                if (auto* c = dynamic_cast<Component*>(bound)) o = c->gameObject();
                if (o) receiver = o->GetComponent<SignalReceiver>();
            }
            if (receiver) Guarded("a signal", *this, [&] { receiver->Receive(s.name); });
        }
    }
}

void TimelinePlayer::FinishStopIfAsked()
{
    if (!stopAsked_ || evaluating_) return;
    stopAsked_ = false;
    if (state_ == State::Stopped) return;
    TearDown();
    stopped.Raise(this);
}

void TimelinePlayer::Play()
{
    if (state_ == State::Paused) {
        Resume();
        return;
    }
    if (state_ == State::Playing || evaluating_) return;
    if (!LoadAsset()) {
        if (timeline.empty())
            Console::LogWarning("Timeline", "The timeline player on " + gameObject()->Path() + " has no timeline");
        return;
    }
    time_ = std::clamp(time_, 0.0, static_cast<double>(asset_->duration));
    BuildGraph();
    state_ = State::Playing;
    evaluating_ = true;
    EvaluateTracks(0.0f, time_);
    if (!stopAsked_) FireSignals(time_, time_, true);
    evaluating_ = false;
    if (stopAsked_) {
        FinishStopIfAsked();
        return;
    }
    played.Raise(this);
}

void TimelinePlayer::Pause()
{
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    for (TrackState& ts : graph_)
        for (ClipState& cs : ts.clips)
            if (cs.behaviour && cs.notice == Notice::Playing) {
                cs.notice = Notice::Paused;
                Guarded("OnBehaviourPause", *this, [&] { cs.behaviour->OnBehaviourPause(); });
            }
    paused.Raise(this);
}

void TimelinePlayer::Resume()
{
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    // Called from inside an evaluation, it only changes the state and raises the event; the
    // running pass or the next one sends the play notices. Signals at the current time are not
    // fired again.
    if (!evaluating_) {
        evaluating_ = true;
        EvaluateTracks(0.0f, time_);
        evaluating_ = false;
        if (stopAsked_) {
            FinishStopIfAsked();
            return;
        }
    }
    played.Raise(this);
}

void TimelinePlayer::Stop()
{
    pausedByDisable_ = false;
    if (state_ == State::Stopped) {
        time_ = 0.0;
        return;
    }
    // Tearing down now would destroy the behaviour or mixer whose code is calling; the flag hands
    // the stop to FinishStopIfAsked.
    if (evaluating_) {
        stopAsked_ = true;
        return;
    }
    TearDown();
    stopped.Raise(this);
}

void TimelinePlayer::Evaluate()
{
    if (evaluating_) return;
    if (state_ == State::Stopped) {
        if (!LoadAsset()) return;
        time_ = std::clamp(time_, 0.0, static_cast<double>(asset_->duration));
        BuildGraph();
        // Paused, so Step leaves the time alone and a later Play resumes this graph instead of
        // building another.
        state_ = State::Paused;
    }
    evaluating_ = true;
    EvaluateTracks(0.0f, time_);
    evaluating_ = false;
    FinishStopIfAsked();
}

void TimelinePlayer::SetTime(float seconds)
{
    // Loads the asset for its duration; without one the limit is 0. Signals between the old and
    // the new time are not fired, since the next Step starts from here.
    const double limit = asset() ? asset_->duration : 0.0;
    time_ = std::clamp(static_cast<double>(std::isfinite(seconds) ? seconds : 0.0f), 0.0, limit);
}

void TimelinePlayer::SetRootSpeed(float speed)
{
    rootSpeed_ = std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f;
}

void TimelinePlayer::Step(float deltaTime)
{
    if (state_ != State::Playing || evaluating_ || !asset_) return;
    const double previous = time_;
    const double total = asset_->duration;
    const float step = deltaTime * rootSpeed_;
    double next = previous + step;
    bool wrapped = false;
    bool ended = false;
    if (next >= total) {
        switch (wrapMode) {
        case TimelineWrapMode::Hold:
            // The player stays in Playing: later steps evaluate the last frame again but fire no
            // signals, as the time no longer moves.
            next = total;
            break;
        case TimelineWrapMode::Loop:
            // With a total of 5, a step of 0.5 from 4.8 gives 5.3, which wraps to 0.3; the signals
            // after 4.8 up to 5 fire below, then those from 0 to 0.3. A total of 0 never counts as
            // wrapped and stays out of fmod, which has no result for it.
            wrapped = total > 0.0 && step > 0.0f;
            next = total > 0.0 ? std::fmod(next, total) : 0.0;
            break;
        case TimelineWrapMode::None:
            next = total;
            ended = true;
            break;
        }
    }
    time_ = next;
    evaluating_ = true;
    EvaluateTracks(step, previous);
    if (!stopAsked_) {
        if (wrapped) {
            FireSignals(previous, total, false);
            FireSignals(0.0, next, true);
        } else if (next > previous) {
            FireSignals(previous, next, false);
        }
    }
    evaluating_ = false;
    // Set only now, so the last frame and its signals are done before the graph goes.
    if (ended) stopAsked_ = true;
    FinishStopIfAsked();
}

Object* TimelinePlayer::GetBinding(std::string_view track) const
{
    for (const auto& b : bindings)
        if (b.track == track) return b.target.object.Get();
    return nullptr;
}

void TimelinePlayer::SetBinding(std::string_view track, Object* target)
{
    auto it = std::find_if(bindings.begin(), bindings.end(), [&](const TimelineTrackBinding& b) { return b.track == track; });
    if (it == bindings.end()) {
        bindings.push_back({std::string(track), {}});
        it = bindings.end() - 1;
    }
    it->target.object = target;
    // A running graph keeps its own handle, so it is updated too; the new target arrives with the
    // next ProcessFrame, without another OnGraphStart.
    for (TrackState& ts : graph_)
        if (ts.track->name == track) ts.bound = target;
}

Object* TimelinePlayer::ResolveExposed(std::string_view name) const
{
    for (const auto& r : exposedReferences)
        if (r.name == name) return r.target.object.Get();
    return nullptr;
}

void TimelinePlayer::SetExposed(std::string_view name, Object* target)
{
    for (auto& r : exposedReferences)
        if (r.name == name) {
            r.target.object = target;
            return;
        }
    exposedReferences.push_back({std::string(name), {target}});
}

void TimelinePlayer::OnEnable()
{
    // playOnAwake counts only for the first enable; later ones resume a player that OnDisable
    // paused and leave one that was already paused before it as it is.
    if (!awoken_) {
        awoken_ = true;
        if (playOnAwake) Play();
    } else if (pausedByDisable_) {
        pausedByDisable_ = false;
        Resume();
    }
}

void TimelinePlayer::OnDisable()
{
    if (state_ != State::Playing) return;
    pausedByDisable_ = true;
    Pause();
}

void TimelinePlayer::OnDestroy()
{
    // Gives behaviours and mixers their OnGraphStop, where a mixer can restore what it changed;
    // stopped is not raised here.
    if (state_ != State::Stopped) TearDown();
}
