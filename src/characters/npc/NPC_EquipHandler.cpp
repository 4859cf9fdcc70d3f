/*
 * Turns an authored preset ID and an optional idle into calls on the NPC controller when the base
 * handler runs.
 */
#include "characters/npc/NPC_EquipHandler.h"

#include "characters/npc/NPC_SkeletonController.h"
#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(NPC_EquipHandler);

void NPC_EquipHandler::DoActions()
{
    NPC_SkeletonController* npc = npcController.Get();
    if (!npc) return;
    // Each setting is tested separately, so either works without the other.
    if (!newIdle.name().empty()) npc->ChangeDefaultIdle(newIdle);
    if (!equipID.empty()) npc->Equip(equipID);
}

void NPC_EquipHandler::Describe(FieldTable<NPC_EquipHandler>& t)
{
    t.Base<NPC_ActionHandler>();
    t.Field("equipID", &NPC_EquipHandler::equipID);
    t.Field("newIdle", &NPC_EquipHandler::newIdle);
}
