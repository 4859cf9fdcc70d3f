#pragma once

// An NPC action handler that gives its NPC an equipment preset (an NPC_Equip on the NPC's object,
// by ID) and, when set, a new default idle. Lives with its object.

#include "characters/npc/NPC_ActionHandler.h"
#include "platform/content/FieldTable.h"
#include "platform/skeleton/AnimationReference.h"

#include <string>

class NPC_EquipHandler : public NPC_ActionHandler {
public:
    // Authored; empty values are left out.
    std::string equipID;
    AnimationReference newIdle;

    // The new default idle first, then the preset; nothing without an NPC.
    void DoActions() override;

    static void Describe(FieldTable<NPC_EquipHandler>& t);
};
