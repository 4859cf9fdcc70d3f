#pragma once

// The pick-up action: the heroine picks an object up into the inventory and the item screen shows
// it. Lives with its object.

#include "items/SceneAction.h"

class InventoryObject;

class SceneActionPickUp : public SceneAction {
public:
    enum class PickUpAnimation { PickUp = 0, Operate = 1, Custom = 2 };

    PickUpAnimation pickUpAnimation = PickUpAnimation::PickUp;
    float animationDelay = 0.0f;
    // The object picked up.
    Handle<InventoryObject> inventoryObject;
    // Seconds before the item screen shows; 0 or less: at once.
    float itemScreenDelay = 0.0f;

    // The pick-up's own changes: the object goes into the inventory.
    void DoPickUp();
    void MakeActionChanges() override { DoPickUp(); }
    // Shows the item screen for the object at once, or after itemScreenDelay.
    void StartToShowItemScreen();
    ActionSubType GetActionType() override { return ActionSubType::PickUp; }

    static void Describe(FieldTable<SceneActionPickUp>& t);
};
