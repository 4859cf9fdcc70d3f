#pragma once

// The bell ringer: an NPC skeleton controller that drives a second skeleton, the bell rope, in step
// with its own bell animations. A rope grab rings the bell twice and leaves both skeletons in their
// loops; a single ring plays the rope's ring and sway under the NPC's own one-shot; every other
// animation is the plain NPC's. The rope's skeleton usually sits on a child object drawn as part of
// the NPC (AnimatedSkeleton::drawWithParent). Lives with its object; the ring routine ends with it.

#include "characters/npc/NPC_SkeletonController.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"

#include <string_view>

class AnimatedSkeleton;

class NPC_MultiSkeleton : public NPC_SkeletonController {
public:
    static constexpr std::string_view kRinging = "Bell_Ringing";
    static constexpr std::string_view kGrabRope = "Bell_GrabRope";
    static constexpr std::string_view kIdle = "Bell_Idle";
    static constexpr std::string_view kRopeRinging = "BellTower_RopeRinging";
    static constexpr std::string_view kRopeSway = "BellTower_RopeSway";

    // Authored: the rope's animated skeleton.
    Handle<AnimatedSkeleton> addOnSkeleton;

    // By the animation's name: "Bell_Ringing" rings the rope too, then plays as the plain NPC;
    // "Bell_GrabRope" starts the ring routine and leaves state and idle routine as they are (a
    // running ring routine is replaced); any other name plays as the plain NPC.
    void StartAnimationThenDefault(const AnimationReference& animRef) override;

    static void Describe(FieldTable<NPC_MultiSkeleton>& t);

private:
    Routine BellRing();
    // Sets a named animation on track 0 of a skeleton, queued after the current entry when queue;
    // an animation the skeleton lacks is logged and skipped. The duration of what was set, else 0.
    float Play(AnimatedSkeleton* skeleton, std::string_view animation, bool loop, bool queue = false);

    RoutineHandle bellRoutine_;
};
