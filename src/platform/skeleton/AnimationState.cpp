#include "platform/skeleton/AnimationState.h"

#include "platform/skeleton/AnimationReference.h"
#include "platform/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace {

// Bounds the loop completions one update may report, so a huge step cannot stall the frame.
constexpr long kMaxCyclesPerUpdate = 1000;

float LerpAngle(float from, float to, float t)
{
    const float diff = std::fmod(std::fmod(to - from, 360.0f) + 540.0f, 360.0f) - 180.0f;
    return from + diff * t;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The loop cycle a track time lies in. Counted in double and held to +-kMaxCycle: a duration set
// in code may be tiny enough that the quotient leaves every integer type.
long CycleOf(float time, float duration)
{
    constexpr double kMaxCycle = 1e15;
    const double c = std::floor(static_cast<double>(time) / static_cast<double>(duration));
    if (std::isnan(c)) return 0;
    return static_cast<long>(std::clamp(c, -kMaxCycle, kMaxCycle));
}

} // namespace

float TrackEntry::AnimationTime() const
{
    const float duration = animationEnd - animationStart;
    if (loop && duration > 0.0f) return animationStart + std::fmod(trackTime, duration);
    return std::min(trackTime + animationStart, animationEnd);
}

float TrackEntry::TrackComplete() const
{
    const float duration = animationEnd - animationStart;
    if (duration != 0.0f) {
        if (loop) return duration * (1.0f + std::floor(trackTime / duration));
        if (trackTime < duration) return duration;
    }
    return trackTime;
}

float TrackEntry::MixAlpha() const
{
    if (!mixingFrom_ || mixDuration <= 0.0f) return 1.0f;
    return std::min(1.0f, mixTime_ / mixDuration);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data))
{
    emptyAnimation_.name = "<empty>";
}

TrackEntry* AnimationState::GetCurrent(int track) const
{
    if (track < 0 || track >= slotCount()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].get();
}

const AnimationData& AnimationState::Find(std::string_view name) const
{
    const AnimationData* a = data_->FindAnimation(name);
    if (!a) throw GameError("the skeleton data '" + data_->path + "' has no animation '" + std::string(name) + "'", ErrorCode::NotFound);
    return *a;
}

std::shared_ptr<TrackEntry>& AnimationState::Slot(int track)
{
    if (track < 0) throw GameError("track index " + std::to_string(track) + " is negative", ErrorCode::NotFound);
    if (track >= slotCount()) tracks_.resize(static_cast<std::size_t>(track) + 1);
    return tracks_[static_cast<std::size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const AnimationData& animation, bool loop, const TrackEntry* last)
{
    auto entry = std::make_shared<TrackEntry>();
    entry->animation_ = &animation;
    entry->empty_ = &animation == &emptyAnimation_;
    entry->trackIndex_ = track;
    entry->loop = loop;
    entry->animationEnd = animation.duration;
    entry->mixDuration = last ? data_->GetMix(last->animation().name, animation.name) : 0.0f;
    return entry;
}

void AnimationState::SetCurrent(int track, std::shared_ptr<TrackEntry> entry, bool interrupt)
{
    auto& slot = Slot(track);
    std::shared_ptr<TrackEntry> from = std::move(slot);
    slot = entry;
    if (from) {
        if (interrupt) Queue(NoticeKind::Interrupt, from);
        entry->mixingFrom_ = std::move(from);
        entry->mixTime_ = 0.0f;
    }
    Queue(NoticeKind::Start, entry);
}

std::shared_ptr<TrackEntry> AnimationState::SetWith(int track, const AnimationData& animation, bool loop)
{
    auto& slot = Slot(track);
    bool interrupt = true;
    std::shared_ptr<TrackEntry> current = slot;
    if (current) {
        current->next_ = nullptr;
        if (!current->updated_) {
            // Never shown: it ends now, and the new entry mixes from what it was mixing from.
            slot = current->mixingFrom_;
            current->mixingFrom_ = nullptr;
            Queue(NoticeKind::Interrupt, current);
            End(current);
            current = slot;
            interrupt = false;
        }
    }
    auto entry = NewEntry(track, animation, loop, current.get());
    SetCurrent(track, entry, interrupt);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddWith(int track, const AnimationData& animation, bool loop, float delay, const float* mix)
{
    auto& slot = Slot(track);
    TrackEntry* last = slot.get();
    while (last && last->next_) last = last->next_.get();
    auto entry = NewEntry(track, animation, loop, last);
    if (mix) entry->mixDuration = *mix;
    if (!last) {
        SetCurrent(track, entry, true);
        entry->delay_ = std::max(delay, 0.0f);
    } else {
        last->next_ = entry;
        if (delay <= 0.0f) delay = std::max(delay + last->TrackComplete() - entry->mixDuration, 0.0f);
        entry->delay_ = delay;
    }
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop)
{
    return SetWith(track, Find(name), loop);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const AnimationReference& animation, bool loop)
{
    return SetWith(track, Find(animation.name()), loop);
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay)
{
    return AddWith(track, Find(name), loop, delay, nullptr);
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const AnimationReference& animation, bool loop, float delay)
{
    return AddWith(track, Find(animation.name()), loop, delay, nullptr);
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int track, float mix)
{
    auto entry = SetWith(track, emptyAnimation_, false);
    entry->mixDuration = std::max(mix, 0.0f);
    entry->trackEnd = entry->mixDuration;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddEmptyAnimation(int track, float mix, float delay)
{
    mix = std::max(mix, 0.0f);
    auto entry = AddWith(track, emptyAnimation_, false, delay, &mix);
    entry->trackEnd = mix;
    return entry;
}

void AnimationState::ClearTrack(int track)
{
    if (track < 0 || track >= slotCount() || !tracks_[static_cast<std::size_t>(track)]) return;
    std::shared_ptr<TrackEntry> current = std::move(tracks_[static_cast<std::size_t>(track)]);
    current->next_ = nullptr;
    End(current);
    EndMixingFrom(*current);
}

void AnimationState::ClearTracks()
{
    for (int i = 0; i < slotCount(); ++i) ClearTrack(i);
}

void AnimationState::End(const std::shared_ptr<TrackEntry>& entry)
{
    if (entry->ended_) return;
    entry->ended_ = true;
    Queue(NoticeKind::End, entry);
}

void AnimationState::EndMixingFrom(TrackEntry& to)
{
    std::shared_ptr<TrackEntry> from = std::move(to.mixingFrom_);
    while (from) {
        std::shared_ptr<TrackEntry> deeper = std::move(from->mixingFrom_);
        End(from);
        from = std::move(deeper);
    }
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, float delta, bool events)
{
    TrackEntry& e = *entry;
    const bool first = !e.updated_;
    e.updated_ = true;
    const float old = e.trackTime;
    const float now = old + delta;
    e.trackTime = now;
    if (delta <= 0.0f && !first) return;

    // Times are in track time; a time t is reached when old < t <= now (old <= t on the first step,
    // so events at 0 fire once).
    auto reached = [&](float t) { return (t > old || (first && t >= old)) && t <= now; };
    struct Hit {
        float time;
        const AnimationEventData* event; // null for a completion
    };
    std::vector<Hit> hits;
    const float duration = e.animationEnd - e.animationStart;
    const auto& animEvents = e.animation().events;
    auto addEvents = [&](float base) {
        if (!events) return;
        for (const auto& ev : animEvents) {
            const float t = ev.time - e.animationStart;
            if (t < 0.0f || t > duration) continue;
            if (reached(base + t)) hits.push_back({base + t, &ev});
        }
    };
    if (duration <= 0.0f) {
        if (first) {
            addEvents(0.0f);
            hits.push_back({0.0f, nullptr});
        }
    } else if (e.loop) {
        const long firstCycle = first ? 0 : CycleOf(old, duration);
        const long lastCycle = std::min(CycleOf(now, duration), firstCycle + kMaxCyclesPerUpdate);
        for (long c = firstCycle; c <= lastCycle; ++c) {
            const float base = static_cast<float>(c) * duration;
            addEvents(base);
            const float end = base + duration;
            if (end > old && end <= now) hits.push_back({end, nullptr});
        }
    } else {
        addEvents(0.0f);
        if (now >= duration && (old < duration || (first && old <= duration))) hits.push_back({duration, nullptr});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.time < b.time; });
    for (const Hit& h : hits) {
        if (h.event) Queue(NoticeKind::Event, entry, {h.event->name, h.event->time});
        else Queue(NoticeKind::Complete, entry);
    }
}

void AnimationState::UpdateMixingFrom(TrackEntry& to, float delta)
{
    if (!to.mixingFrom_) return;
    std::shared_ptr<TrackEntry> from = to.mixingFrom_;
    UpdateMixingFrom(*from, delta);
    // Entries mixing out report completions but not their events, so a step is never heard twice.
    Advance(from, delta * from->timeScale, false);
    to.mixTime_ += delta;
    if (to.mixTime_ >= to.mixDuration) EndMixingFrom(to);
}

void AnimationState::Update(float delta)
{
    delta = std::max(0.0f, delta * timeScale);
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        std::shared_ptr<TrackEntry> current = tracks_[i];
        if (!current) continue;
        float d = delta * current->timeScale;
        float realDelta = delta;
        if (current->delay_ > 0.0f) {
            current->delay_ -= d;
            if (current->delay_ > 0.0f) continue;
            d = -current->delay_;
            realDelta = current->timeScale > 0.0f ? d / current->timeScale : 0.0f;
            current->delay_ = 0.0f;
        }
        Advance(current, d, true);
        UpdateMixingFrom(*current, realDelta);
        while (current->next_ && current->trackTime >= current->next_->delay_) {
            std::shared_ptr<TrackEntry> next = std::move(current->next_);
            // The successor starts where the start point fell within this update; a start point
            // already passed when it was queued starts it now, from its beginning.
            float over = current->timeScale > 0.0f ? (current->trackTime - next->delay_) / current->timeScale : 0.0f;
            over = std::min(over, realDelta);
            next->delay_ = 0.0f;
            SetCurrent(static_cast<int>(i), next, true);
            Advance(next, over * next->timeScale, true);
            next->mixTime_ = over;
            if (next->mixTime_ >= next->mixDuration) EndMixingFrom(*next);
            current = next;
            realDelta = over;
        }
        if (!current->next_ && !current->mixingFrom_ && current->trackTime >= current->trackEnd) {
            tracks_[i] = nullptr;
            End(current);
        }
    }
    Drain();
}

void AnimationState::Queue(NoticeKind kind, const std::shared_ptr<TrackEntry>& entry, SkeletonEvent event)
{
    notices_.push_back({kind, entry, std::move(event)});
}

void AnimationState::Drain()
{
    if (draining_) return;
    draining_ = true;
    // Handlers may set or queue animations; their notices join this same delivery.
    for (std::size_t i = 0; i < notices_.size(); ++i) {
        const Notice n = notices_[i];
        TrackEntry& e = *n.entry;
        switch (n.kind) {
        case NoticeKind::Start: e.onStart.Raise(e); onStart.Raise(e); break;
        case NoticeKind::Interrupt: e.onInterrupt.Raise(e); onInterrupt.Raise(e); break;
        case NoticeKind::End: e.onEnd.Raise(e); onEnd.Raise(e); break;
        case NoticeKind::Complete: e.onComplete.Raise(e); onComplete.Raise(e); break;
        case NoticeKind::Event: e.onEvent.Raise(e, n.event); onEvent.Raise(e, n.event); break;
        }
    }
    notices_.clear();
    draining_ = false;
}

namespace {

// Poses the bones an entry (and what it mixes from) animates, at the given weight over the pose so far.
// A mixed-from entry plays at its own alpha, so a layer that starts to mix out does not jump to full
// weight. Bones only the mixed-from entries animate are eased back to base, the pose the lower tracks
// gave (the setup pose for track 0), so an empty entry fades its layer out to what lies below.
// The animation time whose pose shows now. An animation with a pose rate holds each pose until the
// clock's next tick of that rate: every figure on that clock changes pose in the same frames.
float HeldTime(const TrackEntry& e, double clock)
{
    const AnimationData& a = e.animation();
    const float time = e.AnimationTime();
    if (a.posesPerSecond <= 0.0f || clock < 0.0) return time;
    const double step = 1.0 / a.posesPerSecond;
    float held = time - static_cast<float>(std::fmod(clock, step));
    // Before its first tick an entry shows its start; a loop past its first round, the round before.
    if (held < 0.0f) held = e.loop && a.duration > 0.0f && e.trackTime >= a.duration ? held + a.duration : 0.0f;
    return std::max(held, 0.0f);
}

void ApplyEntry(const TrackEntry& e, float weight, const std::vector<BonePose>& base, const SkeletonData& data,
                std::vector<BonePose>& bones, double clock)
{
    std::vector<char> below(bones.size(), 0);
    float w = weight;
    float easeBack = 0.0f;
    if (const TrackEntry* from = e.mixingFrom()) {
        ApplyEntry(*from, std::clamp(from->alpha, 0.0f, 1.0f), base, data, bones, clock);
        for (const BoneTimeline& t : from->animation().bones) below[static_cast<std::size_t>(t.bone)] = 1;
        for (const TrackEntry* f = from->mixingFrom(); f; f = f->mixingFrom())
            for (const BoneTimeline& t : f->animation().bones) below[static_cast<std::size_t>(t.bone)] = 1;
        easeBack = e.MixAlpha();
        w *= easeBack;
    }
    const AnimationData& a = e.animation();
    const float time = HeldTime(e, clock);
    for (const BoneTimeline& t : a.bones) {
        const auto b = static_cast<std::size_t>(t.bone);
        BonePose& pose = bones[b];
        const BoneData& setup = data.bones[b];
        float angle = 0.0f;
        if (a.RotationAt(t, time, angle)) pose.rotation = LerpAngle(pose.rotation, setup.rotation + angle, w);
        Vector2 offset;
        if (a.TranslationAt(t, time, offset)) {
            pose.x = Lerp(pose.x, setup.x + offset.x, w);
            pose.y = Lerp(pose.y, setup.y + offset.y, w);
        }
        below[b] = 0;
    }
    for (std::size_t b = 0; b < bones.size(); ++b) {
        if (!below[b]) continue;
        bones[b].rotation = LerpAngle(bones[b].rotation, base[b].rotation, easeBack);
        bones[b].x = Lerp(bones[b].x, base[b].x, easeBack);
        bones[b].y = Lerp(bones[b].y, base[b].y, easeBack);
    }
}

} // namespace

void AnimationState::Apply(Skeleton& skeleton, double clock) const
{
    // Bone indexes belong to one skeleton kind; another kind's skeleton is left as it is.
    if (&skeleton.data() != data_.get()) return;
    std::vector<BonePose>& bones = skeleton.bones();
    const SkeletonData& data = skeleton.data();
    for (std::size_t b = 0; b < bones.size(); ++b) {
        bones[b].x = data.bones[b].x;
        bones[b].y = data.bones[b].y;
        bones[b].rotation = data.bones[b].rotation;
    }
    std::vector<BonePose> base;
    for (const auto& entry : tracks_) {
        if (!entry || entry->delay() > 0.0f) continue;
        base = bones;
        ApplyEntry(*entry, std::clamp(entry->alpha, 0.0f, 1.0f), base, data, bones, clock);
    }
    skeleton.UpdateWorldTransform();
}
