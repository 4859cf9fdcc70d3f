#pragma once

// One thing the heroine can carry and use on scene items (a key, a tool, a note): a scene object
// below the level's inventory handler's child "Objects". Its state says whether it is not found
// yet, in the inventory bar, or used up. Items that want it register with it at level start; used
// on the last of them (or at once when it is for single use) it leaves the bar for good. It builds
// the item screen's content that shows it. InventoryObjectHolder ties a bar slot, or an item's
// inventory branch, to its object. All live with the level scene.

#include "core/shared/IActionLock.h"
#include "platform/base/Handle.h"
#include "platform/content/AssetRef.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "ui/level/ItemScreenContent.h"

#include <string>
#include <vector>

class InventoryHandler;
class SceneItem;

class InventoryObject : public Behaviour, public IActionLock {
public:
    enum class State { NotFound = 0, InInventory = 1, Used = 2 };

    // Authored.
    std::string textTag = "DefaultPickUpText";
    // The picture in the bar slot and on the item screen.
    SpriteAsset screenSprite;
    // Used up at its first use on an item.
    bool removeAfterFirstUse = false;
    State state = State::NotFound;

    // The item screen's content from the texts of textTag.
    void Start() override;

    bool IsInInventory() const { return state == State::InInventory; }
    const ::ItemScreenContent& ItemScreenContent() const { return itemContent; }

    // Switches its own object on and shows it in the bar of the inventory above it.
    void PickUpObj();
    void PickUp() { PickUpObj(); }
    // Sets and logs a new state; the same state again does nothing.
    void ChangeState(State newState);
    // Open when used, or when it is the "Mask" and is carried.
    bool IsLocked() override;
    // An item that wants the object; each item once.
    void AddSceneItem(SceneItem* item);
    const std::vector<Handle<SceneItem>>& UsedOnItems() const { return usedOnItems; }
    // Used on a wanting item: once no item wants it any more, or at its first use when it is for
    // single use, it is used up (out of the bar, its object off).
    void UsedOnSceneItem(SceneItem* item);
    // Used on an item that takes it again and again: not found again and out of the bar; its object
    // stays on so that it can be picked up again.
    void ReusedOnSceneItem(SceneItem* item);
    void RemoveFromInventory();
    // A level save's state: Used switches the object off, InInventory picks it up; then the state.
    void UpdateStateFromSave(int savedState);

    static void Describe(FieldTable<InventoryObject>& t);

private:
    // The nearest inventory handler above the object.
    ::InventoryHandler* Inventory();
    void RemoveSlot();

    std::vector<Handle<SceneItem>> usedOnItems;
    ::ItemScreenContent itemContent;
};

// Names the inventory object of a bar slot or of an item's inventory branch.
class InventoryObjectHolder : public Behaviour {
public:
    Handle<::InventoryObject> obj;
    ::InventoryObject* InventoryObject() const { return obj.Get(); }
    void SetInventoryObject(::InventoryObject* o) { obj = o; }
    static void Describe(FieldTable<InventoryObjectHolder>& t);
};

std::string InventoryObjectStateName(InventoryObject::State state);
