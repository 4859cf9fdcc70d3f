#pragma once

// Picks up all its child inventory objects at once (bound in scene data).

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class InventoryObjectStateHandler : public Behaviour {
public:
    // Each direct child that is active and carries an inventory object is picked up, in sibling order.
    void PickUpAllStates();

    static void Describe(FieldTable<InventoryObjectStateHandler>& t);
};
