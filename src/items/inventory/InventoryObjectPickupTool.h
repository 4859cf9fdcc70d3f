#pragma once

// Hands an inventory object to the heroine from a timeline: a signal calls PickUp, which puts the
// object into the bar, shows it on the item screen and holds the timeline (its root speed at 0)
// until the player closes the screen; the screen's start of hiding lets the timeline go on.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"

class InventoryObject;
class TimelinePlayer;

class InventoryObjectPickupTool : public GameLayerObject {
public:
    // Authored.
    Handle<::InventoryObject> inventoryObject;
    Handle<TimelinePlayer> director;

    // Nothing without an object. The object goes into the bar (its own scene object is not
    // switched on), the item screen shows it, and the director holds until the screen starts to
    // hide.
    void PickUp();
    // The director goes on at normal speed; the screen is no longer listened to.
    void StartTimeline();

    static void Describe(FieldTable<InventoryObjectPickupTool>& t);

private:
    Subscription screenHide_;
};
