/*
 * Keeps the level's inventory: which objects are held, which one is selected, and whether the
 * inventory can be used. What is held is stored as the state of each InventoryObject below this
 * object, and the handler counts and changes those states without a list of its own. InventoryUI
 * shows the slots and is optional; state changes go through without it. inventoryState says
 * whether the buttons respond, and DisableInteractivity and EnableInteractivity act only when it
 * really changes.
 */
#include "items/inventory/InventoryHandler.h"

#include "core/game/GameManager.h"
#include "core/level/LevelContext.h"
#include "items/inventory/InventoryObject.h"
#include "items/inventory/InventoryUI.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "save/SaveDataLevelManager.h"
#include "save/SaveRecordValues.h"
#include "ui/level/LevelUIManager.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(InventoryHandler);
HUSH_REGISTER_ENUM(InventoryHandler::InventoryState,
                   {{"Active", InventoryHandler::InventoryState::Active}, {"Inactive", InventoryHandler::InventoryState::Inactive}});

std::string InventoryStateName(InventoryHandler::InventoryState state) { return EnumToString(state); }

void InventoryHandler::Describe(FieldTable<InventoryHandler>& t)
{
    t.Method("FillInventoryForTest", &InventoryHandler::FillInventoryForTest);
    t.Method("Fill", &InventoryHandler::Fill);
    t.Method("TestButton", &InventoryHandler::TestButton);
    t.Method("EmptyInventory", &InventoryHandler::EmptyInventory);
    t.Method("Reset", &InventoryHandler::Reset);
    t.Method("Unselect", &InventoryHandler::Unselect);
    t.Method("PrintInventory", &InventoryHandler::PrintInventory);
}

InventoryHandler* InventoryHandler::Find()
{
    LevelContext* context = LevelContext::Current();
    return context ? context->Inventory<InventoryHandler>() : nullptr;
}

// Prefers the inventory UI of the level interface and falls back to one among the children when
// there is no interface or its UI is of another type. Only a found UI is kept, so a call made too
// early is simply tried again by the next one.
InventoryUI* InventoryHandler::UI()
{
    if (ui_) return ui_.Get();
    LevelContext* context = LevelContext::Current();
    LevelUIManager* levelUI = context ? context->Interface<LevelUIManager>() : nullptr;
    if (levelUI) ui_ = dynamic_cast<InventoryUI*>(levelUI->InventoryUI());
    if (!ui_) ui_ = gameObject()->GetComponentInChildren<InventoryUI>(true);
    return ui_.Get();
}

GameObject* InventoryHandler::ObjectsParent() { return gameObject()->FindChild("Objects"); }

// Active objects only, while GetInventoryObjects also takes inactive ones. Positions in the two
// lists can therefore differ and must not be mixed.
std::vector<InventoryObject*> InventoryHandler::ActiveObjects()
{
    return gameObject()->GetComponentsInChildren<InventoryObject>(false);
}

void InventoryHandler::Start()
{
    InventoryUI* ui = UI();
    // The UI object is switched on even for an empty inventory, so that it is ready for the first
    // pick-up; it is only made visible when something is held.
    if (ui) ui->gameObject()->SetActive(true);
    if (IsEmpty()) return;
    if (ui) {
        ui->MakeVisible();
        ui->FadeIn();
    }
    inventoryState = InventoryState::Active;
}

std::vector<InventoryObject*> InventoryHandler::GetInventoryObjects()
{
    return gameObject()->GetComponentsInChildren<InventoryObject>(true);
}

// Stores nothing but the states, in hierarchy order with inactive objects included, so the
// positions do not depend on what is switched on at the moment.
void InventoryHandler::Save(SaveDataInventory& record)
{
    record.savedInventoryObjects.clear();
    for (InventoryObject* object : GetInventoryObjects())
        record.savedInventoryObjects.push_back(SaveDataInventoryObject{static_cast<int>(object->state)});
}

void InventoryHandler::Restore(const SaveDataInventory& record)
{
    const std::vector<InventoryObject*> objects = GetInventoryObjects();
    Console::Log("Save", "savedInventoryObjects " + std::to_string(record.savedInventoryObjects.size()) + " inventoryObjects " +
                             std::to_string(objects.size()));
    // All or nothing: with differing counts the positions could point to the wrong objects, so no
    // state is applied.
    if (!SaveRecordValues::SameCount(record.savedInventoryObjects.size(), objects.size(), "savedInventoryObjects")) return;
    for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->UpdateStateFromSave(record.savedInventoryObjects[i].state);
}

bool InventoryHandler::IsEmpty()
{
    GameObject* objects = ObjectsParent();
    // A missing or hidden "Objects" parent counts as empty, whatever states the objects below it
    // have.
    if (!objects || !objects->activeInHierarchy()) return true;
    for (InventoryObject* obj : objects->GetComponentsInChildren<InventoryObject>(false))
        if (obj->IsInInventory()) return false;
    return true;
}

bool InventoryHandler::IsInInventory(InventoryObject* obj)
{
    GameObject* objects = ObjectsParent();
    if (!obj || !objects || !objects->activeInHierarchy()) return false;
    for (InventoryObject* o : objects->GetComponentsInChildren<InventoryObject>(false))
        if (o == obj) return true;
    return false;
}

int InventoryHandler::NumOfObjectsInInventory()
{
    int n = 0;
    for (InventoryObject* obj : ActiveObjects())
        if (obj->IsInInventory()) ++n;
    return n;
}

// Counts every active object, whatever its state; FillInventoryForTest uses it as the total to go
// through.
int InventoryHandler::NumUnusedInventoryObjects() { return static_cast<int>(ActiveObjects().size()); }

float InventoryHandler::InventoryUIHeight()
{
    InventoryUI* ui = UI();
    return IsEmpty() || !ui ? 0.0f : ui->InventoryHeightWorld();
}

void InventoryHandler::ShowInInventory(InventoryObject* obj)
{
    if (!obj) return;
    InventoryUI* ui = UI();
    if (ui) {
        // Asked before the state change below, because afterwards obj itself would count as held
        // and the first object would no longer set up the background.
        if (IsEmpty()) ui->InitBackground();
        // An object that already holds a slot keeps it: it is not shown twice.
        const std::vector<InventoryObject*> shown = ui->ShownObjects();
        if (std::find(shown.begin(), shown.end(), obj) == shown.end())
            ui->ShowObjectInInventory(obj, inventoryState == InventoryState::Active);
    }
    obj->ChangeState(InventoryObject::State::InInventory);
}

void InventoryHandler::ResetObject(InventoryObject* obj)
{
    if (!obj) return;
    if (InventoryUI* ui = UI()) ui->RemoveObject(obj);
    obj->ChangeState(InventoryObject::State::NotFound);
}

void InventoryHandler::EmptyInventory()
{
    // Only active objects are put back to not found; inactive ones keep their state.
    for (InventoryObject* obj : ActiveObjects()) obj->ChangeState(InventoryObject::State::NotFound);
    if (InventoryUI* ui = UI()) ui->HideAll();
    inventoryState = InventoryState::Inactive;
}

void InventoryHandler::SelectObject(InventoryObject* obj)
{
    if (!obj) {
        Unselect();
        return;
    }
    Console::Log("Inventory", "SelectObject " + obj->name());
    GameManager::BetaDebug("Inventory SelectObject  name " + obj->name());
    selectedObject = obj;
}

void InventoryHandler::Unselect()
{
    InventoryObject* obj = selectedObject.Get();
    // With nothing selected no event is raised; listeners hear only of a real unselect.
    if (!obj) {
        selectedObject.Reset();
        return;
    }
    Console::Log("Inventory", "UnselectObject " + obj->name());
    GameManager::BetaDebug("Inventory UnSelectObject  name " + obj->name());
    if (InventoryUI* ui = UI()) ui->UnselectButton(obj);
    // Cleared before the event, so listeners already see an inventory without a selection; obj
    // still holds the pointer they are given.
    selectedObject.Reset();
    onInventoryUnselected.Raise(obj);
}

// The state changes even when the inventory is empty, so a later enable is not ignored. Because of
// the guard, a call with hide after one without it does nothing: the inventory stays visible.
void InventoryHandler::DisableInteractivity(bool hide)
{
    if (inventoryState != InventoryState::Active) return;
    if (!IsEmpty()) {
        if (InventoryUI* ui = UI()) {
            if (hide && ui->IsVisible()) ui->FadeOut();
            ui->MakeButtonsInteractive(false);
        }
    }
    inventoryState = InventoryState::Inactive;
}

void InventoryHandler::EnableInteractivity()
{
    if (inventoryState != InventoryState::Inactive) return;
    if (!IsEmpty()) {
        if (InventoryUI* ui = UI()) {
            // The buttons respond before the fade starts, and the fade is left out when the
            // inventory was disabled without hiding it.
            ui->MakeButtonsInteractive(true);
            if (!ui->IsVisible()) ui->FadeIn();
        }
    }
    inventoryState = InventoryState::Active;
}

void InventoryHandler::ShowItemScreen(InventoryObject* obj)
{
    LevelContext* context = LevelContext::Current();
    LevelUIManager* levelUI = context ? context->Interface<LevelUIManager>() : nullptr;
    if (obj && levelUI) levelUI->ShowItemScreen(&obj->ItemScreenContent());
}

// Sets only the state; buttons and visibility stay as they are, unlike with EnableInteractivity
// and DisableInteractivity.
void InventoryHandler::ChangeLocalState(InventoryState state)
{
    if (state != inventoryState) inventoryState = state;
}

std::string InventoryHandler::AllObjectsString()
{
    std::string out;
    for (InventoryObject* obj : GetInventoryObjects()) out += obj->name() + ": " + InventoryObjectStateName(obj->state) + " | ";
    return out;
}

void InventoryHandler::PrintInventory()
{
    if (InventoryUI* ui = UI()) ui->PrintInventory();
}

// Both ends are included and clamped to the list: from -1 to 9 with 4 objects picks up 0 to 3. The
// list is taken once before the loop, so a pick-up that changes what is active does not shift the
// indexes.
void InventoryHandler::PickUpObjects(int from, int to)
{
    const std::vector<InventoryObject*> objects = ActiveObjects();
    for (int i = std::max(from, 0); i <= to && i < static_cast<int>(objects.size()); ++i)
        objects[static_cast<std::size_t>(i)]->PickUpObj();
}

void InventoryHandler::TestButton()
{
    if (!buttonTextLooked_) {
        // Set before the lookup, so a press without a selected button or label is not looked up
        // again.
        buttonTextLooked_ = true;
        EventSystem* events = EventSystem::current();
        GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
        GameObject* label = selected ? selected->FindChild("Text") : nullptr;
        if (label) buttonText_ = label->GetComponent<Text>();
    }
    FillInventoryForTest();
}

void InventoryHandler::FillInventoryForTest()
{
    InventoryUI* ui = UI();
    const int slots = ui ? ui->CanContainNumObjects() : 0;
    const int n = NumUnusedInventoryObjects();
    // When everything fits, the call alternates between full and empty. With no objects at all the
    // range is 0 to -1 and nothing is picked up.
    if (slots >= n) {
        if (!IsEmpty()) {
            EmptyInventory();
            return;
        }
        PickUpObjects(0, n - 1);
    } else {
        EmptyInventory();
        // Otherwise each call shows the next group. With n = 10, slots = 4 and last = -1 the calls
        // pick up 0 to 3, 4 to 7 and 8 to 9; the fourth finds last = 9, leaves the inventory empty
        // and starts over at -1.
        const int last = lastTimeFilledToNum;
        if (last >= n - 1) {
            lastTimeFilledToNum = -1;
            return;
        }
        const int end = last + slots < n ? last + slots : n - 1;
        lastTimeFilledToNum = end;
        PickUpObjects(last + 1, end);
    }
    // EmptyInventory may have left the state inactive. Since it is set directly here,
    // EnableInteractivity would return at once, so the buttons and the fade are handled below.
    inventoryState = InventoryState::Active;
    if (ui) {
        ui->MakeButtonsInteractive(true);
        ui->FadeIn();
    }
}
