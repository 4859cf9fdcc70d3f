/*
 * Runs one pass over the direct children and leaves slot and state changes to each object's own
 * PickUpObj; deeper descendants are not visited.
 */
#include "items/inventory/InventoryObjectStateHandler.h"

#include "items/inventory/InventoryObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(InventoryObjectStateHandler);

void InventoryObjectStateHandler::Describe(FieldTable<InventoryObjectStateHandler>& t)
{
    t.Method("PickUpAllStates", &InventoryObjectStateHandler::PickUpAllStates);
}

void InventoryObjectStateHandler::PickUpAllStates()
{
    GameObject* self = gameObject();
    for (int i = 0; i < self->childCount(); ++i) {
        GameObject* child = self->GetChild(i);
        InventoryObject* obj = child ? child->GetComponent<InventoryObject>() : nullptr;
        // PickUpObj switches its object on, so without this check used-up objects, which are off,
        // would come back.
        if (obj && child->activeSelf()) obj->PickUpObj();
    }
}
