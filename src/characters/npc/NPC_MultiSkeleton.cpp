/*
 * Keeps a second skeleton, the rope, in step with the NPC's own for two animation names and leaves
 * other names to the base class. kGrabRope runs a whole bell sequence as a routine timed by the
 * durations Play returns; kRinging starts a single ring on the rope and hands the NPC's side to
 * the base.
 */
#include "characters/npc/NPC_MultiSkeleton.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonData.h"

#include <string>

HUSH_REGISTER_COMPONENT(NPC_MultiSkeleton);

void NPC_MultiSkeleton::StartAnimationThenDefault(const AnimationReference& animRef)
{
    if (animRef.name() == kRinging) {
        // The ring is set at once and the looping sway queued behind it, so the order of these two
        // calls matters.
        Play(addOnSkeleton.Get(), kRopeRinging, false);
        Play(addOnSkeleton.Get(), kRopeSway, true, true);
        NPC_SkeletonController::StartAnimationThenDefault(animRef);
    } else if (animRef.name() == kGrabRope) {
        // Ends a sequence still running, so that two never drive the same tracks.
        StopRoutine(bellRoutine_);
        bellRoutine_ = StartRoutine(BellRing());
    } else {
        NPC_SkeletonController::StartAnimationThenDefault(animRef);
    }
}

Routine NPC_MultiSkeleton::BellRing()
{
    AnimatedSkeleton* own = SkeletonAnimation();
    co_await Wait::Seconds{Play(own, kGrabRope, false)};
    for (int ring = 0; ring < 2; ++ring) {
        // Fetched anew for each ring, so no skeleton pointer is carried across a wait.
        own = SkeletonAnimation();
        const float ringing = Play(own, kRinging, false);
        Play(addOnSkeleton.Get(), kRopeRinging, false);
        // The NPC's ring sets the pace for both skeletons; a missing animation gives 0 seconds.
        co_await Wait::Seconds{ringing};
    }
    Play(SkeletonAnimation(), kIdle, true);
    Play(addOnSkeleton.Get(), kRopeSway, true);
    bellRoutine_.Reset();
}

float NPC_MultiSkeleton::Play(AnimatedSkeleton* skeleton, std::string_view animation, bool loop, bool queue)
{
    AnimationState* tracks = skeleton ? skeleton->animationState() : nullptr;
    if (!tracks) return 0.0f;
    const AnimationData* data = tracks->data().FindAnimation(animation);
    if (!data) {
        Debug::LogError("Bell ringer " + name() + ": no animation " + std::string(animation) + " on " +
                        skeleton->gameObject()->name());
        return 0.0f;
    }
    if (queue) tracks->AddAnimation(0, animation, loop, 0.0f);
    else tracks->SetAnimation(0, animation, loop);
    return data->duration;
}

void NPC_MultiSkeleton::Describe(FieldTable<NPC_MultiSkeleton>& t)
{
    t.Base<NPC_SkeletonController>();
    t.Field("addOnSkeleton", &NPC_MultiSkeleton::addOnSkeleton);
}
