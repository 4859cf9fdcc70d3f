// The bell ringer drives the rope's skeleton in step with its own bell animations.

#include "characters/npc/NPC_MultiSkeleton.h"

#include "characters/npc/AnimationSequence.h"
#include "characters/npc/NpcHandlerWorld.h"

#include <algorithm>
#include <functional>

#include <vector>

namespace {

// Makes the ringer with the rope's skeleton below him and records the animation starts of both in
// one list. The shared list lets a test check the order between the two skeletons as well as what
// each one played.
class BellRingerTest : public NpcHandlerWorld {
protected:
    BellRingerTest()
    {
        ringer = Npc<NPC_MultiSkeleton>("BellRinger");
        rope = Skeleton("Rope", ringer->gameObject(), ropeAsset, "BellTower_RopeSway");
        rope->drawWithParent = true;
        rope->gameObject()->SetActive(true);
        ringer->addOnSkeleton = rope;
        engine.Frame(); // the rope's first sway has started
        // Subscribed after the first frame, so the rope's opening sway is not in the list. The
        // callbacks write to the fixture through this.
        subs.push_back(ringer->SkeletonAnimation()->animationState()->onStart.Subscribe(
            [this](TrackEntry& e) { started.push_back(e.animation().name); }));
        subs.push_back(rope->animationState()->onStart.Subscribe([this](TrackEntry& e) { started.push_back(e.animation().name); }));
    }

    NPC_MultiSkeleton* ringer = nullptr;
    AnimatedSkeleton* rope = nullptr;
    std::vector<std::string> started; // both skeletons' starts, in order
};

TEST_F(BellRingerTest, ARopeGrabRingsTwiceThenLoopsBothSkeletons)
{
    ringer->StartAnimationThenDefault(Ref("Bell_GrabRope"));
    EXPECT_EQ(ringer->state, NPC_SkeletonController::State::Idle) << "the grab leaves the state alone";
    Run(4.0f);
    // In each ring the ringer's own start comes first and the rope's follows, and the same holds
    // for the closing loops.
    EXPECT_EQ(started, (std::vector<std::string>{"Bell_GrabRope", "Bell_Ringing", "BellTower_RopeRinging", "Bell_Ringing",
                                                 "BellTower_RopeRinging", "Bell_Idle", "BellTower_RopeSway"}));
    TrackEntry* own = ringer->SkeletonAnimation()->animationState()->GetCurrent(0);
    TrackEntry* swing = rope->animationState()->GetCurrent(0);
    ASSERT_TRUE(own && swing);
    EXPECT_TRUE(own->loop && swing->loop);
    started.clear();
    // A loop that comes round again raises no new start, so an empty list means that neither
    // skeleton changed its animation.
    Run(4.0f);
    EXPECT_TRUE(started.empty()) << "both stay in their loops";
}

TEST_F(BellRingerTest, OneRingSwaysTheRopeAfterwardsAndOtherAnimationsLeaveTheRope)
{
    ringer->StartAnimationThenDefault(Ref("Bell_Ringing"));
    EXPECT_EQ(ringer->state, NPC_SkeletonController::State::Animation);
    Run(1.5f);
    // The rope goes back to its sway before the ringer's idle starts.
    EXPECT_EQ(started, (std::vector<std::string>{"Bell_Ringing", "BellTower_RopeRinging", "BellTower_RopeSway", "Idle"}));
    started.clear();
    ringer->StartAnimationThenDefault(Ref("Wave"));
    Run(1.0f);
    EXPECT_EQ(started, (std::vector<std::string>{"Wave", "Idle"}));
    EXPECT_EQ(Playing(rope), "BellTower_RopeSway");
}

TEST_F(BellRingerTest, AnAddOnCutShortByWhatKeepsHisStateLeavesHimIdlingWithAddOnsAgain)
{
    // Each cuts into the add-on on his own track without touching his state.
    AnimationSequence* sequence = ringer->gameObject()->AddComponent<AnimationSequence>();
    sequence->npcController = ringer;
    AnimationSequence::SequenceData nod;
    nod.animation = Ref("Nod");
    sequence->animationData = {nod};
    struct Case {
        const char* what;
        std::function<void()> interrupt;
    };
    const Case cases[] = {
        {"a rope grab", [&] { ringer->StartAnimationThenDefault(Ref("Bell_GrabRope")); }},
        {"a then-loop", [&] { ringer->StartAnimationThenLoop(Ref("Nod"), Ref("Bell_Idle")); }},
        {"a sequence record", [&] { sequence->StartAnimation({}); }},
    };
    ringer->idleAddOns = {Ref("Wave")};
    ringer->randomIdleTime = {3.0f, 3.5f}; // longer than the ring
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ringer->GoToIdle();
        // The first add-on is due after 3.5 s at the latest, which is 28 frames of 0.125 s; 40
        // frames leave a margin and keep a failure from looping forever.
        for (int frame = 0; frame < 40 && Playing(ringer) != "Wave"; ++frame) engine.Frame();
        ASSERT_EQ(Playing(ringer), "Wave") << "his add-on";
        ASSERT_EQ(ringer->state, NPC_SkeletonController::State::Animation);
        c.interrupt();
        // This ends 0.25 s before the earliest next add-on, so the state seen here is that of the
        // ringer between add-ons.
        Run(2.75f);
        EXPECT_EQ(ringer->state, NPC_SkeletonController::State::Idle);
        started.clear();
        // The window runs from 2.75 to 4.75 s after the cut. An add-on that starts at 3.5 s is
        // over at 4 s, so the ringer is back in Idle at the check.
        Run(2.0f); // the add-on is due 3 to 3.5 s after the cut and plays for 0.5 s
        EXPECT_NE(std::find(started.begin(), started.end(), "Wave"), started.end()) << "the next add-on comes";
        EXPECT_EQ(ringer->state, NPC_SkeletonController::State::Idle);
        // Ends the random add-ons so that none falls due before the next case sets its own idle
        // going.
        ringer->StopRandomIdle();
    }
}

} // namespace
