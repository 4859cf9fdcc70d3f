/*
 * Places NPCs on two layers, sets one of them walking and compares the "npcs" list of the state
 * dump with what each one is doing. The checks go by index, so they also fix the order: the NPC of
 * layer 0 comes before that of layer 1.
 */
#include "../../characters/npc/NpcFixture.h"

#include "platform/engine/StateDump.h"

#include <gtest/gtest.h>

namespace {

using NpcsDump = NpcTest;

TEST_F(NpcsDump, ListsTheNpcsOfEveryLayerWithPlaceAnimationFacingLayerAndState)
{
    NPC_SkeletonController* keeper = Npc("Keeper", 1.5f);
    Npc("Ringer", -2.0f, {}, layer1);
    // An NPC outside the layers' "NPCs" children is not one the dump looks for.
    GameObject* stray = GameObject::Create("Stray", layer0->gameObject());
    // It has a skeleton controller of its own, so only its place in the tree keeps it out of the
    // list.
    stray->AddComponent<AnimatedSkeleton>();
    stray->AddComponent<NPC_SkeletonController>();
    engine.RunFrames(1);
    keeper->Turn();
    keeper->WalkToPoint(nullptr, 0.0f, nullptr, false, false, {});
    engine.RunFrames(2);

    const auto npcs = StateDump::Build()["npcs"];
    ASSERT_EQ(npcs.size(), 2u);
    EXPECT_EQ(npcs[0]["name"], "Keeper");
    // Turn leaves Keeper facing -1, so the two frames after WalkToPoint each take one kStep off
    // its starting x of 1.5.
    EXPECT_NEAR(npcs[0]["position"][0].get<float>(), 1.5f - 2 * kStep, 1e-4f);
    EXPECT_EQ(npcs[0]["animation"], "Walk");
    EXPECT_EQ(npcs[0]["facing"], -1);
    EXPECT_EQ(npcs[0]["layer"], 0);
    EXPECT_EQ(npcs[0]["state"], "WalkToPoint");
    EXPECT_EQ(npcs[1]["name"], "Ringer");
    EXPECT_EQ(npcs[1]["animation"], "Idle");
    EXPECT_EQ(npcs[1]["facing"], 1);
    EXPECT_EQ(npcs[1]["layer"], 1);
    EXPECT_EQ(npcs[1]["state"], "Idle");
    EXPECT_EQ(npcs[1]["active"], true);
}

} // namespace
