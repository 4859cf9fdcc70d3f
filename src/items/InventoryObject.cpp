/*
 * Registers the inventory object and its holder for content, and keeps each object's list of
 * interested scene items free of duplicates.
 */
#include "items/InventoryObject.h"

#include "items/SceneItem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(InventoryObject);
HUSH_REGISTER_COMPONENT(InventoryObjectHolder);
HUSH_REGISTER_ENUM(InventoryObject::State, {{"NotFound", InventoryObject::State::NotFound},
                                            {"InInventory", InventoryObject::State::InInventory},
                                            {"Used", InventoryObject::State::Used}});

void InventoryObject::Describe(FieldTable<InventoryObject>& t)
{
    t.Field("textTag", &InventoryObject::textTag);
    t.Field("removeAfterFirstUse", &InventoryObject::removeAfterFirstUse);
    // As a content field, the state can be set in the level data, so an object may begin as
    // carried instead of NotFound.
    t.Field("state", &InventoryObject::state);
}

void InventoryObject::AddSceneItem(SceneItem* item)
{
    if (!item) return;
    // A plain search keeps the order of registration: adding A, B and A again leaves A, B.
    for (const Handle<SceneItem>& known : usedOnItems)
        if (known == item) return;
    usedOnItems.push_back(item);
}

void InventoryObjectHolder::Describe(FieldTable<InventoryObjectHolder>& t) { t.Field("obj", &InventoryObjectHolder::obj); }
