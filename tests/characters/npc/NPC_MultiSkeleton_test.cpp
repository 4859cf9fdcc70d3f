// The bell ringer drives the rope's skeleton in step with its own bell animations.

#include "characters/npc/NPC_MultiSkeleton.h"

#include "characters/npc/NpcHandlerWorld.h"

#include <vector>

namespace {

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
    EXPECT_EQ(started, (std::vector<std::string>{"Bell_GrabRope", "Bell_Ringing", "BellTower_RopeRinging", "Bell_Ringing",
                                                 "BellTower_RopeRinging", "Bell_Idle", "BellTower_RopeSway"}));
    TrackEntry* own = ringer->SkeletonAnimation()->animationState()->GetCurrent(0);
    TrackEntry* swing = rope->animationState()->GetCurrent(0);
    ASSERT_TRUE(own && swing);
    EXPECT_TRUE(own->loop && swing->loop);
    started.clear();
    Run(4.0f);
    EXPECT_TRUE(started.empty()) << "both stay in their loops";
}

TEST_F(BellRingerTest, OneRingSwaysTheRopeAfterwardsAndOtherAnimationsLeaveTheRope)
{
    ringer->StartAnimationThenDefault(Ref("Bell_Ringing"));
    EXPECT_EQ(ringer->state, NPC_SkeletonController::State::Animation);
    Run(1.5f);
    EXPECT_EQ(started, (std::vector<std::string>{"Bell_Ringing", "BellTower_RopeRinging", "BellTower_RopeSway", "Idle"}));
    started.clear();
    ringer->StartAnimationThenDefault(Ref("Wave"));
    Run(1.0f);
    EXPECT_EQ(started, (std::vector<std::string>{"Wave", "Idle"}));
    EXPECT_EQ(Playing(rope), "BellTower_RopeSway");
}

} // namespace
