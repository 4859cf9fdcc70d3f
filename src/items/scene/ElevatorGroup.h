#pragma once

// One stop of an elevator (its top or its bottom): a plain component on the stop's object, with
// the stop's own trigger area, action handler, inventory branches and close-up camera below it.
// The elevator asks it which room holds it and where its trigger box ends below. Lives with its
// object.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class RoomScript;
class SceneItemActionHandler;
class SceneItemInventoryHandler;
class TriggerArea;
class VirtualCamera;

class ElevatorGroup : public Behaviour {
public:
    // Authored, may be none: the stop's close-up camera.
    Handle<VirtualCamera> itemCamera;

    // Lookups, each kept once found: the first active trigger area below the stop; the handler of
    // the first direct child that carries one; the first active inventory handler below.
    TriggerArea* Trigger();
    SceneItemActionHandler* ActionHandler();
    SceneItemInventoryHandler* InventoryHandler();

    // The room holds the centre of the stop's trigger box; false without a room or an area.
    bool IsInRoom(RoomScript* room);
    // The lower edge of the stop's trigger box (centre y - extent y); 0 without an area.
    float MinYPos();

    static void Describe(FieldTable<ElevatorGroup>& t);

private:
    Handle<TriggerArea> _trigger;
    Handle<SceneItemActionHandler> _actionHandler;
    Handle<SceneItemInventoryHandler> _inventoryHandler;
};
