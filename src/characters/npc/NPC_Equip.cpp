/*
 * Describes the four preset strings to the content system; the component is plain data without
 * behaviour.
 */
#include "characters/npc/NPC_Equip.h"

#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(NPC_Equip);

void NPC_Equip::Describe(FieldTable<NPC_Equip>& t)
{
    t.Field("ID", &NPC_Equip::ID);
    t.Field("skin", &NPC_Equip::skin);
    t.Field("slot", &NPC_Equip::slot);
    t.Field("attachment", &NPC_Equip::attachment);
}
