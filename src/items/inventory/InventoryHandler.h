#pragma once

// The level's inventory, on the object tagged "Inventory": the objects the heroine can carry (the
// InventoryObject components below its child "Objects"), the selected one, and whether the bar is
// active (shown, its slots answer clicks) or inactive. It shows picked-up objects in the bar
// (InventoryUI, handed out by the level interface). Scene actions, timelines and layer changes
// make it inactive while they control the heroine. Raises onInventoryUnselected when the selected
// object is dropped. Lives with its level scene.

#include "core/level/LevelManager.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

class GameObject;
class InventoryObject;
class InventoryUI;
class Text;

class InventoryHandler : public Behaviour, public ILevelInventory {
public:
    enum class InventoryState { Active = 0, Inactive = 1 };

    // The selected object was dropped; the argument is the object that was selected.
    Event<InventoryObject*> onInventoryUnselected;

    InventoryState inventoryState = InventoryState::Inactive;

    // The bar's object comes on; with something in the inventory the bar shows and fades in and
    // the state becomes active.
    void Start() override;

    // The inventory of the level (the level context's object tagged "Inventory"); none outside
    // levels or when the level has none.
    static InventoryHandler* Find();

    // Queries.
    // No active object below "Objects" is in the inventory.
    bool IsEmpty() override;
    // obj is one of the active objects below "Objects", whatever its state.
    bool IsInInventory(InventoryObject* obj);
    // Active objects below the handler that are in the inventory.
    int NumOfObjectsInInventory();
    // Active objects below the handler.
    int NumUnusedInventoryObjects();
    // Every object below the handler, inactive ones included, in hierarchy order.
    std::vector<InventoryObject*> GetInventoryObjects();
    // The level save: one state per inventory object, in GetInventoryObjects order, and back. A
    // record whose count differs from the objects' restores none of them (logged).
    void Save(SaveDataInventory& record) override;
    void Restore(const SaveDataInventory& record) override;
    bool ObjectIsSelected() const { return static_cast<bool>(selectedObject); }
    InventoryObject* SelectedObject() const { return selectedObject.Get(); }
    float InventoryUIHeight();
    // The bar: the level interface's, else one below the handler; none when missing.
    InventoryUI* UI();

    // Changes.
    // The object goes into the first free slot of the bar and becomes InInventory.
    void ShowInInventory(InventoryObject* obj);
    // Its slot leaves the bar and it becomes NotFound.
    void ResetObject(InventoryObject* obj);
    // Every active object becomes NotFound, the bar hides, the state becomes inactive.
    void EmptyInventory();
    void Reset() { EmptyInventory(); }
    // Makes obj the selected object (the bar has already marked its slot).
    void SelectObject(InventoryObject* obj);
    // Drops the selected object, unmarks its slot and raises onInventoryUnselected; nothing when
    // none is selected.
    void Unselect() override;
    // A world tap: Unselect.
    void TapOnScreen() { Unselect(); }
    // Nothing unless active. Unless the inventory is empty: the bar fades out when hide and it is
    // visible, and its slots stop answering clicks. Then the state becomes inactive.
    void DisableInteractivity(bool hide);
    // Nothing unless inactive. Unless empty: slots answer clicks, the bar fades in unless visible.
    // Then the state becomes active.
    void EnableInteractivity() override;
    void ShowItemScreen(InventoryObject* obj);
    void ChangeLocalState(InventoryState state);

    // Reports and tests.
    // "<name>: <state> | " for every object of GetInventoryObjects.
    std::string AllObjectsString();
    void PrintInventory();
    // Picks up the active objects below the handler whose index lies in [from, to].
    void PickUpObjects(int from, int to);
    // Shows the objects a bar at a time, then an empty bar, then starts again.
    void FillInventoryForTest();
    void Fill() { FillInventoryForTest(); }
    // A test button's press: first finds, once, the label (the child "Text") of the interface
    // control selected now, then fills as above.
    void TestButton();
    // That label; null before the first press or when the control had none.
    Text* buttonText() const { return buttonText_.Get(); }

    static void Describe(FieldTable<InventoryHandler>& t);

private:
    GameObject* ObjectsParent();
    std::vector<InventoryObject*> ActiveObjects();

    Handle<InventoryObject> selectedObject;
    Handle<InventoryUI> ui_;
    Handle<Text> buttonText_;
    bool buttonTextLooked_ = false;
    int lastTimeFilledToNum = -1;
};

std::string InventoryStateName(InventoryHandler::InventoryState state);
