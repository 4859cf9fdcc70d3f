#include "characters/npc/AnimationSequence.h"

#include "characters/npc/NPC_SkeletonController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentReport.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/AnimationState.h"

HUSH_REGISTER_COMPONENT(AnimationSequence);
HUSH_REGISTER_ENUM(AnimationSequence::AnimEndEvent,
                   {{"Turn", AnimationSequence::AnimEndEvent::Turn}, {"None", AnimationSequence::AnimEndEvent::None}});

namespace {

// The track-0 entry of the record's animation on the NPC's skeleton; none (logged) when the NPC,
// its skeleton or the animation is missing, so the sequence goes on without it.
std::shared_ptr<TrackEntry> SetOnNpc(NPC_SkeletonController* npc, const AnimationReference& animation, bool loop)
{
    AnimatedSkeleton* s = npc ? npc->SkeletonAnimation() : nullptr;
    AnimationState* state = s && s->valid() ? s->animationState() : nullptr;
    if (!state) return nullptr;
    if (!state->data().FindAnimation(animation.name())) {
        Debug::LogError("AnimationSequence: no animation '" + animation.name() + "' in " + state->data().path + " for " +
                        npc->gameObject()->Path());
        return nullptr;
    }
    return state->SetAnimation(0, animation.name(), loop);
}

} // namespace

void AnimationSequence::SequenceData::Describe(FieldTable<SequenceData>& t)
{
    t.Field("animation", &SequenceData::animation);
    t.Field("loop", &SequenceData::loop);
    t.Field("time", &SequenceData::time, ContentRanges::kSecondsOrNone);
    t.Field("delay", &SequenceData::delay, ContentRanges::kSeconds);
    t.Field("end", &SequenceData::end);
}

void AnimationSequence::StartAnimation(std::function<void()> done)
{
    Stop();
    if (!gameObject()->activeInHierarchy()) {
        Debug::LogWarning("AnimationSequence on " + gameObject()->Path() + " is switched off and plays nothing");
        return;
    }
    RoutineHandle started = StartRoutine(Play(std::move(done)));
    // A list that ends at once has cleared the handle (and its callback may have started another).
    if (started.IsRunning()) playRoutine_ = started;
}

bool AnimationSequence::IsInProgress() const { return playRoutine_.IsRunning(); }

void AnimationSequence::Stop()
{
    StopRoutine(playRoutine_);
    playRoutine_.Reset();
}

void AnimationSequence::AnimEnd(AnimEndEvent endEvent)
{
    if (endEvent != AnimEndEvent::Turn) return;
    if (NPC_SkeletonController* npc = npcController.Get()) npc->Turn();
}

Routine AnimationSequence::Play(std::function<void()> done)
{
    if (NPC_SkeletonController* npc = npcController.Get()) npc->StopWalking();
    else Debug::LogWarning("AnimationSequence on " + gameObject()->Path() + " has no NPC to play on");
    SequenceData previous; // no animation, end None
    // The list may be changed by content bindings while it plays; the records are read by index.
    for (std::size_t i = 0; i < animationData.size(); ++i) {
        const SequenceData r = animationData[i];
        if (r.delay > 0.0f) co_await Wait::Seconds{r.delay};
        std::shared_ptr<TrackEntry> entry = SetOnNpc(npcController.Get(), r.animation, r.loop);
        co_await Wait::NextFrame{};
        if (!previous.animation.name().empty() && previous.end == AnimEndEvent::Turn)
            if (NPC_SkeletonController* npc = npcController.Get()) npc->Turn();
        if (r.loop) {
            if (r.time > 0.0f) co_await Wait::Seconds{r.time};
        } else if (entry) {
            // Named: the compiler mishandles a temporary wait with a callable inside co_await. A
            // record whose entry another animation replaced has ended too: it never completes.
            Wait::Until over{[npc = npcController, entry] { return !npc || npc->IsDoneOrReplaced(*entry); }};
            co_await over;
        }
        previous = r;
    }
    playRoutine_.Reset();
    if (done) done();
}

void AnimationSequence::Describe(FieldTable<AnimationSequence>& t)
{
    t.Field("npcController", &AnimationSequence::npcController);
    t.Field("animationData", &AnimationSequence::animationData);
    t.Method("AnimEnd", &AnimationSequence::AnimEnd);
    t.Method("Stop", &AnimationSequence::Stop);
}
