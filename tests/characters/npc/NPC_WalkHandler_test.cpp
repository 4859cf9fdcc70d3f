// The walk handler: sequences before and after the walk, the animation handler at arrival, the
// objects switched on at arrival, and a missing stop point.

#include "characters/npc/NPC_WalkHandler.h"

#include "characters/npc/AnimationSequence.h"
#include "characters/npc/NPC_AnimationHandler.h"
#include "characters/npc/NpcHandlerWorld.h"
#include "items/actions/ActionTool.h"

namespace {

// The NPC stands at 0 facing right and the stop point lies at -1.5, so it must either turn or walk
// backwards. At 1 unit/s the walk takes 1.5 s, or 12 frames of 0.125 s.
class WalkHandlerTest : public NpcHandlerWorld {
protected:
    WalkHandlerTest()
    {
        // The builder also runs one frame, so the NPC has started and idles before a handler
        // refers to it.
        npc = Npc("Porter");
        handler = GameObject::Create("Handler", layerObject)->AddComponent<NPC_WalkHandler>();
        handler->npcController = npc;
        handler->stopPoint = GameObject::Create("Stop", layerObject);
        handler->stopPoint->transform().SetLocalPosition({-1.5f, 0, 0});
        door = GameObject::Create("Door", layerObject);
        door->SetActive(false);
    }
    // A sequence on the NPC that plays one animation once.
    AnimationSequence* Sequence(const std::string& animation)
    {
        auto* sequence = npc->gameObject()->AddComponent<AnimationSequence>();
        sequence->npcController = npc;
        AnimationSequence::SequenceData record;
        record.animation = Ref(animation);
        sequence->animationData.push_back(record);
        return sequence;
    }

    NPC_SkeletonController* npc = nullptr;
    NPC_WalkHandler* handler = nullptr;
    GameObject* door = nullptr;
};

TEST_F(WalkHandlerTest, WithoutAStopPointItReportsAndLeavesTheNpcAlone)
{
    handler->stopPoint = nullptr;
    // The door is listed so that its staying off shows the arrival step did not run either.
    handler->activateOnArriveList = {door};
    handler->StartNPC();
    Run(2.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "StartWalking missing stop point Handler"));
    EXPECT_EQ(npc->state, NPC_SkeletonController::State::Idle);
    EXPECT_FLOAT_EQ(npc->transform().position().x, 0.0f);
    EXPECT_FALSE(door->activeSelf());
}

TEST_F(WalkHandlerTest, AnAfterSequenceWithoutAHandlerPlaysAndTheObjectsComeOnAtArrival)
{
    handler->animationsAfterWalk = Sequence("Nod");
    handler->turnBeforeMove = true;
    // Tile group separators among the objects make their change when they are enabled.
    GameObject* split = GameObject::Create("Split", layerObject);
    auto* separator = split->AddComponent<ActionToolTileGroupSeparator>();
    GameObject* idle = GameObject::Create("IdleSplit", layerObject);
    auto* off = idle->AddComponent<ActionToolTileGroupSeparator>();
    // The object stays active and only its component is off, so activating the object at arrival
    // must not trigger the change.
    off->SetEnabled(false);
    split->SetActive(false);
    // The null entry sits in the middle on purpose: it is reported, and the entries behind it must
    // still be handled.
    handler->activateOnArriveList = {door, nullptr, split, idle};
    handler->StartNPC();
    EXPECT_EQ(npc->state, NPC_SkeletonController::State::WalkToPoint);
    // Eight frames cover about 1 of the 1.5 units, so this is a look at the NPC mid-walk, already
    // turned.
    Run(1.0f);
    EXPECT_LT(npc->transform().localScale().x, 0.0f) << "turned towards the stop point";
    EXPECT_FALSE(door->activeSelf()) << "not there yet";
    Run(1.0f);
    // The tolerance is the distance walked in one frame.
    EXPECT_NEAR(npc->transform().position().x, -1.5f, 0.125f);
    EXPECT_TRUE(door->activeSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Null obj added to walkhandler Handler"));
    EXPECT_TRUE(split->activeSelf() && separator->changesIsDone);
    EXPECT_FALSE(off->changesIsDone) << "a switched-off separator makes no change";
    engine.Frame();
    EXPECT_EQ(Playing(npc), "Nod");
    // Longer than the 0.5 s Nod, so the sequence has played its single record to the end.
    Run(1.0f);
    EXPECT_FALSE(handler->animationsAfterWalk->IsInProgress());
}

TEST_F(WalkHandlerTest, ABeforeSequencePrecedesTheWalkAndTheAnimationHandlerRunsAtArrival)
{
    handler->animationsBeforeWalk = Sequence("Wave");
    // The arrival animation comes from a handler component here, where the previous test used a
    // sequence. The door likewise goes through the single-object field and not the list.
    auto* nod = GameObject::Create("Nod", layerObject)->AddComponent<NPC_AnimationHandler>();
    nod->npcController = npc;
    nod->npcAnimation = Ref("Nod");
    handler->animationHandler = nod;
    handler->activateOnArrive = door;
    handler->StartNPC();
    engine.Frame();
    EXPECT_EQ(Playing(npc), "Wave");
    EXPECT_FLOAT_EQ(npc->transform().position().x, 0.0f) << "the walk waits for the sequence";
    // Wave takes 0.5 s, the walk 1.5 s and Nod 0.5 s, about 2.5 s in all. Four seconds leaves room
    // for the frames lost between the stages and for the return to idle.
    Run(4.0f);
    EXPECT_NEAR(npc->transform().position().x, -1.5f, 0.125f) << "walked backwards: no turn";
    // A positive scale means the NPC still faces right although it moved left, since
    // turnBeforeMove was left unset.
    EXPECT_GT(npc->transform().localScale().x, 0.0f);
    EXPECT_TRUE(door->activeSelf());
    EXPECT_EQ(npc->state, NPC_SkeletonController::State::Idle) << "the handler's one-shot went back to idle";
}

} // namespace
