// When a handler runs after its moment, and a scene action that drives an NPC through its handlers
// at its three moments: an animation as it starts, an equipment change at its changes, a walk once
// it is done.

#include "characters/npc/NPC_ActionHandler.h"

#include "characters/npc/NPC_AnimationHandler.h"
#include "characters/npc/NPC_Equip.h"
#include "characters/npc/NPC_EquipHandler.h"
#include "characters/npc/NPC_WalkHandler.h"
#include "characters/npc/NpcHandlerWorld.h"
#include "items/actions/SceneActionMulti.h"

namespace {

// A handler that counts its runs.
class CountingHandler : public NPC_ActionHandler {
public:
    void DoActions() override { ++runs; }
    int runs = 0;
};

// The delay of 0.5 s comes to four frames of 0.125 s. The count must still be 0 before the fourth
// frame and 1 after it; a delay of zero or less has no frames to wait and runs inside StartNPC.
TEST_F(NpcHandlerWorld, AHandlerWithoutDelayRunsWithinTheCallAndADelayedOneThatManySecondsLater)
{
    struct Case {
        float delay;
        int framesUntilRun;
    };
    for (const Case c : {Case{0.0f, 0}, Case{-1.0f, 0}, Case{0.5f, 4}}) {
        SCOPED_TRACE(c.delay);
        auto* handler = GameObject::Create("Handler", layerObject)->AddComponent<CountingHandler>();
        handler->delay = c.delay;
        handler->StartNPC();
        for (int frame = 0; frame < c.framesUntilRun; ++frame) {
            EXPECT_EQ(handler->runs, 0) << frame;
            engine.Frame();
        }
        EXPECT_EQ(handler->runs, 1);
        // Eight frames are twice the longest delay, so a handler that started itself again would
        // be caught.
        engine.RunFrames(8);
        EXPECT_EQ(handler->runs, 1) << "once per start";
    }
}

// Sets up one action with three NPC handlers on its own object, one for each moment, all driving
// the same worker. Each handler changes something different, so a test can tell from the worker
// which moments have passed.
class NpcAction : public NpcHandlerWorld {
protected:
    NpcAction()
    {
        worker = Npc("Worker");
        auto* preset = worker->gameObject()->AddComponent<NPC_Equip>();
        // The equipment handler below names the same ID; that is how it finds this preset on the
        // worker.
        preset->ID = "Hammer";
        preset->skin = "Worker";
        preset->slot = "Hand";
        preset->attachment = "Hammer";
        handler = Item("Lamp");
        look = Action<SceneActionMulti>(handler, "Look");
        GameObject* on = look->gameObject();
        wave = on->AddComponent<NPC_AnimationHandler>();
        wave->startEvent = NPC_ActionHandler::NPC_Start::OnActionStart;
        wave->npcAnimation = Ref("Wave");
        equip = on->AddComponent<NPC_EquipHandler>();
        equip->startEvent = NPC_ActionHandler::NPC_Start::OnActionChange;
        equip->equipID = "Hammer";
        walk = on->AddComponent<NPC_WalkHandler>();
        walk->startEvent = NPC_ActionHandler::NPC_Start::OnActionDone;
        walk->stopPoint = GameObject::Create("WorkbenchStop", layerObject);
        walk->stopPoint->transform().SetLocalPosition({2, 0, 0});
        // The list type is spelled out because the three pointers have different types, from which
        // a plain braced list cannot deduce a common one.
        for (NPC_ActionHandler* h : std::initializer_list<NPC_ActionHandler*>{wave, equip, walk}) h->npcController = worker;
        engine.Frame(); // the action gathers its handlers
    }

    NPC_SkeletonController* worker = nullptr;
    // This is the item's handler, which takes the heroine's focus and begins the action; it is not
    // one of the NPC handlers.
    SceneItemActionHandler* handler = nullptr;
    SceneActionMulti* look = nullptr;
    NPC_AnimationHandler* wave = nullptr;
    NPC_EquipHandler* equip = nullptr;
    NPC_WalkHandler* walk = nullptr;
};

TEST_F(NpcAction, TheActionStartsTheAnimationTheEquipmentAndTheWalkEachAtItsMoment)
{
    // The action does not start with ActionBegin alone here: the heroine's arrival follows, and
    // after it the handler for the start has run.
    handler->AddFocus();
    handler->ActionBegin();
    heroine->Arrive();
    EXPECT_EQ(Playing(worker), "Wave") << "as the action starts";
    EXPECT_EQ(worker->GetSkinName(), "") << "the changes have not come yet";

    engine.Frame();
    look->MakeActionChanges(); // no line and no sound: it is done at once
    // Both later moments pass within the call above, so the skin from the change and the walk from
    // the end can be checked together. The attachment is looked for two frames later.
    EXPECT_EQ(worker->GetSkinName(), "Worker");
    EXPECT_EQ(worker->state, NPC_SkeletonController::State::WalkToPoint) << "the action is done";
    engine.RunFrames(2);
    EXPECT_EQ(worker->GetAttachmentName("Hand"), "Hammer");

    Run(3.0f);
    EXPECT_NEAR(worker->transform().position().x, 2.0f, 0.125f);
    EXPECT_EQ(worker->state, NPC_SkeletonController::State::Idle);
    EXPECT_EQ(Playing(worker), "Idle");
}

} // namespace
