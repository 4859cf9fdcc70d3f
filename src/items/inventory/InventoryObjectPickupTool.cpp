/*
 * Ties a timeline to the item screen through one subscription: PickUp sets it up and holds the
 * director, and the screen's hide event runs StartTimeline, which releases the director and drops
 * the subscription.
 */
#include "items/inventory/InventoryObjectPickupTool.h"

#include "core/level/LevelContext.h"
#include "items/inventory/InventoryHandler.h"
#include "items/inventory/InventoryObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/timeline/TimelinePlayer.h"
#include "ui/level/ItemScreen.h"
#include "ui/level/LevelUIManager.h"

HUSH_REGISTER_COMPONENT(InventoryObjectPickupTool);

void InventoryObjectPickupTool::Describe(FieldTable<InventoryObjectPickupTool>& t)
{
    t.Field("inventoryObject", &InventoryObjectPickupTool::inventoryObject);
    t.Field("director", &InventoryObjectPickupTool::director);
    t.Method("PickUp", &InventoryObjectPickupTool::PickUp);
    t.Method("StartTimeline", &InventoryObjectPickupTool::StartTimeline);
}

void InventoryObjectPickupTool::PickUp()
{
    InventoryObject* obj = inventoryObject.Get();
    if (!obj) return;
    // A level without an inventory skips only the bar; the item screen is still asked to show the
    // object.
    if (InventoryHandler* inventory = InventoryHandler::Find()) inventory->ShowInInventory(obj);
    LevelContext* context = LevelContext::Current();
    if (LevelUIManager* ui = context ? context->Interface<LevelUIManager>() : nullptr) {
        ui->ShowItemScreen(&obj->ItemScreenContent());
        // A second pick-up before the screen hides keeps the one listener.
        if (ItemScreen* screen = ui->ItemScreenPart(); screen && !screenHide_.active())
            screenHide_ = screen->onItemScreenStartHide.Subscribe([this] { StartTimeline(); });
    }
    if (TimelinePlayer* player = director.Get()) player->SetRootSpeed(0.0f);
}

// Dropping the subscription also makes it inactive again, which is what lets the next PickUp
// listen to the screen anew.
void InventoryObjectPickupTool::StartTimeline()
{
    if (TimelinePlayer* player = director.Get()) player->SetRootSpeed(1.0f);
    screenHide_.Reset();
}
