#pragma once

// The level's inventory, on the object tagged "Inventory": the objects the heroine can carry (the
// InventoryObject components below its child "Objects"), the selected one, and whether the bar is
// active (shown, its slots answer clicks) or inactive. Scene actions, timelines and layer changes
// make it inactive while they control the heroine. Raises onInventoryUnselected when the selected
// object is dropped. Lives with its level scene.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <vector>

class InventoryObject;
class InventoryUI;

class InventoryHandler : public Behaviour {
public:
    enum class InventoryState { Active = 0, Inactive = 1 };

    // The selected object was dropped; the argument is the object that was selected.
    Event<InventoryObject*> onInventoryUnselected;
    // The bar's fade when interactivity is switched off.
    static constexpr float kBarFadeTime = 0.2f;

    InventoryState inventoryState = InventoryState::Inactive;

    // The bar becomes active (faded in) when something is in the inventory.
    void Start() override;

    // The inventory of the level (the level context's object tagged "Inventory"); none outside
    // levels or when the level has none.
    static InventoryHandler* Find();

    // Nothing unless active. Unless the inventory is empty: the bar fades out when hide and it is
    // visible, and its slots stop answering clicks. Then the state becomes inactive.
    void DisableInteractivity(bool hide);
    // Nothing unless inactive. Unless empty: slots answer clicks, the bar fades in unless visible.
    // Then the state becomes active.
    void EnableInteractivity();
    // Drops the selected object, unmarks its slot and raises onInventoryUnselected; nothing when
    // none is selected.
    void Unselect();
    // No active object below "Objects" is in the inventory.
    bool IsEmpty();
    // Makes obj the selected object (the bar has already marked its slot).
    void SelectObject(InventoryObject* obj);
    // A world tap: Unselect.
    void TapOnScreen() { Unselect(); }
    bool ObjectIsSelected() const { return static_cast<bool>(selectedObject); }
    InventoryObject* SelectedObject() const { return selectedObject.Get(); }
    // The object goes into the bar and becomes InInventory.
    void ShowInInventory(InventoryObject* obj);
    // Every object below the handler, inactive ones included, in hierarchy order.
    std::vector<InventoryObject*> GetInventoryObjects();
    // The bar: the one on the handler's object or below it; none when missing.
    InventoryUI* UI();

    static void Describe(FieldTable<InventoryHandler>& t);

private:
    Handle<InventoryObject> selectedObject;
    Handle<InventoryUI> ui_;
};
