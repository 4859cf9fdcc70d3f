// The equipment handler gives its NPC a preset and a new default idle; empty fields are left out.

#include "characters/npc/NPC_EquipHandler.h"

#include "characters/npc/NPC_Equip.h"
#include "characters/npc/NpcHandlerWorld.h"

namespace {

// The two presets differ only in ID and attachment, so a Wrench in the hand can only come from the
// ID the handler names. The first start, with both fields empty, must leave the skin and the idle
// as they were.
TEST_F(NpcHandlerWorld, TheEquipHandlerAppliesThePresetAndTheIdleItNames)
{
    NPC_SkeletonController* npc = Npc("Worker");
    for (const char* id : {"Hammer", "Wrench"}) {
        auto* preset = npc->gameObject()->AddComponent<NPC_Equip>();
        preset->ID = id;
        preset->skin = "Worker";
        preset->slot = "Hand";
        preset->attachment = id;
    }
    auto* handler = GameObject::Create("Handler", layerObject)->AddComponent<NPC_EquipHandler>();
    handler->npcController = npc;
    handler->StartNPC();
    EXPECT_EQ(npc->GetSkinName(), "") << "nothing named, nothing changed";
    EXPECT_EQ(npc->defaultIdle, "Idle");

    handler->equipID = "Wrench";
    handler->newIdle = Ref("Nod");
    handler->StartNPC();
    // The attachment is read after two frames, as in the action's test.
    engine.RunFrames(2);
    EXPECT_EQ(npc->GetSkinName(), "Worker");
    EXPECT_EQ(npc->GetAttachmentName("Hand"), "Wrench");
    EXPECT_EQ(npc->defaultIdle, "Nod");
}

} // namespace
