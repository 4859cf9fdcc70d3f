#pragma once

// Plays animations of one skeleton kind on numbered tracks. Each track has a current entry, the
// entries it still mixes from and a queue of entries to start later. Update advances time and
// collects the notices (start, interrupt, end, complete, event); they are delivered at the end of
// Update, first to the entry's own listeners and then to the state's. Apply poses a skeleton from
// the tracks, lower tracks first, each over the ones below by its alpha. Owned by its
// AnimatedSkeleton; entries are shared so that callers may keep them after they end.
//
// Timing rules, all in the previous entry's track time:
// - a queued entry with a delay above 0 starts once the previous entry's track time reaches it;
// - a delay of 0 or less is turned, when queued, into the time at which the mix into the new entry
//   ends exactly when the previous entry ends (a looping one: at its next loop completion);
// - set replaces at once and mixes from the old entry over the pair mix (or the default mix);
// - an entry mixed out ends (end notice) in the update where the mix into its successor completes.

#include "platform/base/Event.h"
#include "platform/skeleton/SkeletonData.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AnimationReference;
class Skeleton;

// A named event of an animation, as passed to event notices.
struct SkeletonEvent {
    std::string name;
    float time = 0.0f; // in animation time
};

class TrackEntry {
public:
    // The animation played; an empty entry plays an animation named "<empty>" of duration 0.
    const AnimationData& animation() const { return *animation_; }
    int trackIndex() const { return trackIndex_; }
    bool isEmpty() const { return empty_; }

    // Settable; read by every update.
    bool loop = false;
    float animationStart = 0.0f;
    float animationEnd = 0.0f; // the animation's duration when started
    float trackTime = 0.0f;    // seconds this entry has played, scaled by its time scale
    float timeScale = 1.0f;
    float alpha = 1.0f;
    float mixDuration = 0.0f;
    // Track time after which the entry ends on its own (empty entries: their mix); infinite otherwise.
    float trackEnd = std::numeric_limits<float>::infinity();

    // Seconds mixed into this entry from the one it replaced; at or above mixDuration when done.
    float mixTime() const { return mixTime_; }
    // The entry this one still mixes from, or null.
    TrackEntry* mixingFrom() const { return mixingFrom_.get(); }
    // The entry queued after this one, or null.
    TrackEntry* next() const { return next_.get(); }
    // The start delay still to pass, in the previous entry's track time (0 once started).
    float delay() const { return delay_; }
    // The time within the animation: wrapped for a looping entry, held at the end for a one-shot.
    float AnimationTime() const;
    // True once the track time reached the animation's length (after the first loop, for loops).
    bool IsComplete() const { return trackTime >= animationEnd - animationStart; }
    // The track time of the coming completion: the next loop end, the end, or now when past it.
    float TrackComplete() const;
    // Mix weight of this entry over the one it mixes from: 0..1, 1 without a mix.
    float MixAlpha() const;

    Event<TrackEntry&> onStart;
    Event<TrackEntry&> onInterrupt;
    Event<TrackEntry&> onEnd;
    Event<TrackEntry&> onComplete;
    Event<TrackEntry&, const SkeletonEvent&> onEvent;

private:
    friend class AnimationState;

    const AnimationData* animation_ = nullptr;
    int trackIndex_ = 0;
    bool empty_ = false;
    bool updated_ = false; // advanced at least once
    bool ended_ = false;
    float delay_ = 0.0f;
    float mixTime_ = 0.0f;
    std::shared_ptr<TrackEntry> mixingFrom_;
    std::shared_ptr<TrackEntry> next_;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    // Scales every track's time; 0 holds them.
    float timeScale = 1.0f;

    // One slot per track ever used; an entry or null per slot.
    const std::vector<std::shared_ptr<TrackEntry>>& tracks() const { return tracks_; }
    int slotCount() const { return static_cast<int>(tracks_.size()); }
    // The current entry of a track; null for an empty or unknown track.
    TrackEntry* GetCurrent(int track) const;

    // Plays an animation on a track at once, replacing the current entry (interrupt notice) and
    // dropping its queue. An entry replaced before any update ends at once and is not mixed from.
    // Throws GameError (NotFound) for an animation name the data lacks or a negative track.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    std::shared_ptr<TrackEntry> SetAnimation(int track, const AnimationReference& animation, bool loop);
    // Queues an animation after the last entry of a track (timing rules above); on an empty track
    // it becomes current at once and waits a positive delay before it plays. Throws like Set.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
    std::shared_ptr<TrackEntry> AddAnimation(int track, const AnimationReference& animation, bool loop, float delay);
    // Mixes the track out to the setup pose over mix seconds, then clears it (end notices).
    std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mix);
    // Queues such a mix-out; a delay of 0 or less makes the mix end when the previous entry ends.
    std::shared_ptr<TrackEntry> AddEmptyAnimation(int track, float mix, float delay);
    // Ends a track's entries now (end notices, nearest first); queued entries are dropped silently.
    void ClearTrack(int track);
    void ClearTracks();

    // Advances every track by delta seconds (times timeScale) and delivers the notices.
    void Update(float delta);
    // Poses the skeleton's bones from the tracks (setup pose, then each track by its alpha). With a
    // clock (seconds, 0 or more) animations with a pose rate change pose on that clock's ticks.
    void Apply(Skeleton& skeleton, double clock = -1.0) const;

    Event<TrackEntry&> onStart;
    Event<TrackEntry&> onInterrupt;
    Event<TrackEntry&> onEnd;
    Event<TrackEntry&> onComplete;
    Event<TrackEntry&, const SkeletonEvent&> onEvent;

private:
    enum class NoticeKind { Start, Interrupt, End, Complete, Event };
    struct Notice {
        NoticeKind kind;
        std::shared_ptr<TrackEntry> entry;
        SkeletonEvent event;
    };

    const AnimationData& Find(std::string_view name) const;
    std::shared_ptr<TrackEntry> NewEntry(int track, const AnimationData& animation, bool loop, const TrackEntry* last);
    std::shared_ptr<TrackEntry>& Slot(int track);
    std::shared_ptr<TrackEntry> SetWith(int track, const AnimationData& animation, bool loop);
    // mix, when given, replaces the pair mix before the delay rule uses it.
    std::shared_ptr<TrackEntry> AddWith(int track, const AnimationData& animation, bool loop, float delay, const float* mix);
    void SetCurrent(int track, std::shared_ptr<TrackEntry> entry, bool interrupt);
    // Moves an entry's track time forward, collecting its events (when wanted) and completions.
    void Advance(const std::shared_ptr<TrackEntry>& entry, float delta, bool events);
    void UpdateMixingFrom(TrackEntry& to, float delta);
    void EndMixingFrom(TrackEntry& to);
    void End(const std::shared_ptr<TrackEntry>& entry);
    void Queue(NoticeKind kind, const std::shared_ptr<TrackEntry>& entry, SkeletonEvent event = {});
    void Drain();

    std::shared_ptr<const SkeletonData> data_;
    AnimationData emptyAnimation_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<Notice> notices_;
    bool draining_ = false;
};
