/*
 * Keeps the inventory's selection and active state in step with its bar. The state is switched by
 * the Enable and Disable methods, which touch the bar only while something is carried.
 * SelectObject merely records the choice, whereas Unselect also clears the bar's mark and raises
 * the event. Whether something is carried is worked out from the objects' own states on each call,
 * so there is no separate count to maintain.
 */
#include "items/InventoryHandler.h"

#include "core/game/GameManager.h"
#include "items/InventoryObject.h"
#include "items/InventoryUI.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(InventoryHandler);
HUSH_REGISTER_ENUM(InventoryHandler::InventoryState,
                   {{"Active", InventoryHandler::InventoryState::Active}, {"Inactive", InventoryHandler::InventoryState::Inactive}});

Event<InventoryObject*> InventoryHandler::onInventoryUnselected;

namespace {

// The fade of the bar when it comes back.
constexpr float kBarFadeInTime = 0.2f;

} // namespace

void InventoryHandler::Describe(FieldTable<InventoryHandler>&) {}

InventoryHandler* InventoryHandler::Find()
{
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    InventoryHandler* found = nullptr;
    engine->ForEachObject(false, [&](GameObject& object) {
        // The first match wins. A tagged object without an InventoryHandler leaves found empty, so
        // a later object can still match.
        if (!found && object.activeInHierarchy() && object.CompareTag("Inventory")) found = object.GetComponent<InventoryHandler>();
    });
    return found;
}

InventoryUI* InventoryHandler::UI()
{
    // The search is repeated as long as the handle is empty, and it also finds a bar that is
    // currently inactive.
    if (!ui_) ui_ = gameObject()->GetComponentInChildren<InventoryUI>(true);
    return ui_.Get();
}

void InventoryHandler::Start()
{
    // With nothing carried the state stays as it was, Inactive by default, so a later
    // EnableInteractivity still gets past its check.
    if (IsEmpty()) return;
    if (InventoryUI* ui = UI()) {
        ui->SetInteractable(true);
        ui->FadeIn(kBarFadeInTime);
    }
    inventoryState = InventoryState::Active;
}

std::vector<InventoryObject*> InventoryHandler::GetInventoryObjects()
{
    return gameObject()->GetComponentsInChildren<InventoryObject>(true);
}

bool InventoryHandler::IsEmpty()
{
    GameObject* objects = gameObject()->FindChild("Objects");
    if (!objects || !objects->activeInHierarchy()) return true;
    // Only active objects count: if the sole InInventory object is inactive, the inventory is
    // empty. The Objects node itself is left out even if it carries the component.
    for (InventoryObject* obj : objects->GetComponentsInChildren<InventoryObject>(false))
        if (obj->gameObject() != objects && obj->IsInInventory()) return false;
    return true;
}

void InventoryHandler::DisableInteractivity(bool hide)
{
    if (inventoryState != InventoryState::Active) return;
    if (!IsEmpty()) {
        if (InventoryUI* ui = UI()) {
            if (hide && ui->IsVisible()) ui->FadeOut(kBarFadeTime);
            ui->SetInteractable(false);
        }
    }
    // The state changes even when an empty inventory left the bar alone. A second call then
    // returns at the first check, and a later EnableInteractivity is accepted.
    inventoryState = InventoryState::Inactive;
}

void InventoryHandler::EnableInteractivity()
{
    if (inventoryState != InventoryState::Inactive) return;
    if (!IsEmpty()) {
        if (InventoryUI* ui = UI()) {
            ui->SetInteractable(true);
            if (!ui->IsVisible()) ui->FadeIn(kBarFadeInTime);
        }
    }
    // Set for an empty inventory as well, so that ShowInInventory can fade the bar in as soon as
    // the first object arrives.
    inventoryState = InventoryState::Active;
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
    if (!obj) {
        // With no object to report, the handle is just cleared and no event is raised.
        selectedObject.Reset();
        return;
    }
    Console::Log("Inventory", "UnselectObject " + obj->name());
    GameManager::BetaDebug("Inventory UnSelectObject  name " + obj->name());
    if (InventoryUI* ui = UI()) ui->UnselectButton(obj);
    // Cleared before the event, so listeners already see no selection and a listener that calls
    // Unselect again ends early. The local obj still carries the dropped object to them.
    selectedObject.Reset();
    onInventoryUnselected.Raise(obj);
}

void InventoryHandler::ShowInInventory(InventoryObject* obj)
{
    if (!obj) return;
    obj->state = InventoryObject::State::InInventory;
    // While inactive, only the object's state changes; the bar can then appear with the next
    // EnableInteractivity.
    if (inventoryState == InventoryState::Active)
        if (InventoryUI* ui = UI(); ui && !ui->IsVisible()) ui->FadeIn(kBarFadeInTime);
}
