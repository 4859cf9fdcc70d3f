/*
 * Finds the parts of an elevator stop among its children on first use and answers position
 * questions from its trigger box. IsInRoom and MinYPos both go through Trigger, so they share its
 * cached area.
 */
#include "items/scene/ElevatorGroup.h"

#include "items/actions/SceneItemActionHandler.h"
#include "items/inventory/SceneItemInventoryHandler.h"
#include "items/scene/TriggerArea.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "space/camera/VirtualCamera.h"
#include "space/rooms/RoomScript.h"

HUSH_REGISTER_COMPONENT(ElevatorGroup);

void ElevatorGroup::Describe(FieldTable<ElevatorGroup>& t) { t.Field("itemCamera", &ElevatorGroup::itemCamera); }

TriggerArea* ElevatorGroup::Trigger()
{
    // A miss is not remembered, so the search is repeated on each call until an area is found.
    if (!_trigger) _trigger = gameObject()->GetComponentInChildren<TriggerArea>(false);
    return _trigger.Get();
}

SceneItemActionHandler* ElevatorGroup::ActionHandler()
{
    // Deeper handlers, such as the branches under an inventory handler, are deliberately out of
    // reach of this search.
    if (!_actionHandler)
        for (int i = 0; i < gameObject()->childCount() && !_actionHandler; ++i)
            _actionHandler = gameObject()->GetChild(i)->GetComponent<SceneItemActionHandler>();
    return _actionHandler.Get();
}

SceneItemInventoryHandler* ElevatorGroup::InventoryHandler()
{
    if (!_inventoryHandler) _inventoryHandler = gameObject()->GetComponentInChildren<SceneItemInventoryHandler>(false);
    return _inventoryHandler.Get();
}

bool ElevatorGroup::IsInRoom(RoomScript* room)
{
    TriggerArea* area = Trigger();
    if (!room || !area) return false;
    const Vector3 centre = area->Bounds().center;
    return room->IsInRoom({centre.x, centre.y});
}

float ElevatorGroup::MinYPos()
{
    TriggerArea* area = Trigger();
    if (!area) return 0.0f;
    const ::Bounds box = area->Bounds();
    // Extents are half sizes: a centre at y 3 with an extent of 1.5 gives 1.5.
    return box.center.y - box.extents.y;
}
