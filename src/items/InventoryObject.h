#pragma once

// One thing the heroine can carry and use on scene items (a key, a tool, a note): a scene object
// below the level's inventory handler's child "Objects". Its state says whether it is not found
// yet, in the inventory bar, or used up. Items that want it register with it at level start.
// InventoryObjectHolder ties a bar slot, or an item's inventory branch, to its object. Both live
// with the level scene.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

class SceneItem;

class InventoryObject : public Behaviour {
public:
    enum class State { NotFound = 0, InInventory = 1, Used = 2 };

    std::string textTag = "DefaultPickUpText";
    bool removeAfterFirstUse = false;
    State state = State::NotFound;

    bool IsInInventory() const { return state == State::InInventory; }
    // An item that wants the object; each item once.
    void AddSceneItem(SceneItem* item);
    const std::vector<Handle<SceneItem>>& UsedOnItems() const { return usedOnItems; }

    static void Describe(FieldTable<InventoryObject>& t);

private:
    std::vector<Handle<SceneItem>> usedOnItems;
};

// Names the inventory object of a bar slot or of an item's inventory branch.
class InventoryObjectHolder : public Behaviour {
public:
    Handle<::InventoryObject> obj;
    ::InventoryObject* InventoryObject() const { return obj.Get(); }
    void SetInventoryObject(::InventoryObject* o) { obj = o; }
    static void Describe(FieldTable<InventoryObjectHolder>& t);
};
