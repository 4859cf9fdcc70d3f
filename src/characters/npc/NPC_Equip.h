#pragma once

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string>

// An authored equipment preset on an NPC's object: a skin, and an attachment for a slot.
class NPC_Equip : public Behaviour {
public:
    std::string ID;
    std::string skin;
    std::string slot;
    std::string attachment;

    static void Describe(FieldTable<NPC_Equip>& t);
};
