/*
 * Keeps three things in step for a carried object: its state, its slot in the bar and whether its
 * scene object is on. A pick-up goes through the handler above the object, which fills the slot,
 * while leaving the bar sets the state first and then frees the slot. Wanting items have to
 * register through AddSceneItem before the object is used, because the list running empty is what
 * decides that it is used up.
 */
#include "items/inventory/InventoryObject.h"

#include "core/game/GameManager.h"
#include "core/level/LevelContext.h"
#include "core/text/TextManager.h"
#include "items/inventory/InventoryHandler.h"
#include "items/inventory/InventoryUI.h"
#include "items/scene/SceneItem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(InventoryObject);
HUSH_REGISTER_COMPONENT(InventoryObjectHolder);
HUSH_REGISTER_ENUM(InventoryObject::State, {{"NotFound", InventoryObject::State::NotFound},
                                            {"InInventory", InventoryObject::State::InInventory},
                                            {"Used", InventoryObject::State::Used}});

std::string InventoryObjectStateName(InventoryObject::State state) { return EnumToString(state); }

void InventoryObject::Describe(FieldTable<InventoryObject>& t)
{
    t.Field("textTag", &InventoryObject::textTag);
    t.Field("screenSprite", &InventoryObject::screenSprite);
    t.Field("removeAfterFirstUse", &InventoryObject::removeAfterFirstUse);
    t.Field("state", &InventoryObject::state);
    t.Method("PickUpObj", &InventoryObject::PickUpObj);
    t.Method("PickUp", &InventoryObject::PickUp);
}

void InventoryObject::Start()
{
    LevelContext* context = LevelContext::Current();
    TextManager* texts = context ? context->Level<TextManager>() : nullptr;
    // Set before the check for texts, so the item screen's content has its picture even when the
    // level has no text manager.
    itemContent.sprite = screenSprite;
    if (!texts) return;
    const TextManager::ItemScreenText text = texts->PickUpTextFromTag(textTag);
    itemContent.itemTypeText = text.itemTypeHeadline.value_or("");
    itemContent.headlineText = text.itemScreenHeadline.value_or("");
    itemContent.bodyText = text.itemScreenBody.value_or("");
}

::InventoryHandler* InventoryObject::Inventory() { return gameObject()->GetComponentInParent<::InventoryHandler>(true); }

// The object is switched on first because the handler's queries look only at active objects. With
// no handler above it, only the state changes.
void InventoryObject::PickUpObj()
{
    gameObject()->SetActive(true);
    if (::InventoryHandler* inventory = Inventory()) inventory->ShowInInventory(this);
    else ChangeState(State::InInventory);
}

void InventoryObject::ChangeState(State newState)
{
    if (newState == state) return;
    state = newState;
    Console::Log("Inventory", "InventoryObject ChangeState state " + InventoryObjectStateName(state) + " name " + name());
    GameManager::BetaDebug("Inventory object " + InventoryObjectStateName(state) + " name " + name());
}

// "Mask" is locked while NotFound and open from InInventory on; another object, say a key, is
// still locked while carried and opens only once Used.
bool InventoryObject::IsLocked()
{
    if (state == State::Used) return false;
    return !(name() == "Mask" && state == State::InInventory);
}

void InventoryObject::AddSceneItem(SceneItem* item)
{
    if (!item) return;
    for (const Handle<SceneItem>& known : usedOnItems)
        if (known == item) return;
    usedOnItems.push_back(item);
}

void InventoryObject::RemoveSlot()
{
    ::InventoryHandler* inventory = Inventory();
    if (InventoryUI* bar = inventory ? inventory->UI() : nullptr) bar->RemoveObject(this);
}

// With two items registered, the first use strikes one off and returns with the object still in
// the bar; the second empties the list and uses it up. With no registered item left, a single use
// is enough.
void InventoryObject::UsedOnSceneItem(SceneItem* item)
{
    // Handles of destroyed items go too, so an item that no longer exists can't keep the object in
    // the bar.
    std::erase_if(usedOnItems, [&](const Handle<SceneItem>& known) { return !known || known == item; });
    if (!usedOnItems.empty() && !removeAfterFirstUse) return;
    ChangeState(State::Used);
    RemoveSlot();
    gameObject()->SetActive(false);
}

// The list of wanting items is left as it is, so the item still counts as wanting the object after
// the next pick-up.
void InventoryObject::ReusedOnSceneItem(SceneItem*)
{
    ChangeState(State::NotFound);
    RemoveSlot();
}

// Uses the object up whatever items are still registered for it.
void InventoryObject::RemoveFromInventory()
{
    ChangeState(State::Used);
    RemoveSlot();
    gameObject()->SetActive(false);
}

void InventoryObject::UpdateStateFromSave(int savedState)
{
    // Checked before the cast, so a number outside 0 to 2, such as 3, is logged and leaves the
    // object as it was.
    if (savedState < 0 || savedState > static_cast<int>(State::Used)) {
        Debug::LogWarning("InventoryObject " + name() + " has no state " + std::to_string(savedState));
        return;
    }
    const State saved = static_cast<State>(savedState);
    if (saved != state) {
        if (saved == State::Used) gameObject()->SetActive(false);
        else if (saved == State::InInventory) PickUpObj();
    }
    // Completes the Used and NotFound cases; after a pick-up that has already set InInventory it
    // does nothing.
    ChangeState(saved);
}

void InventoryObjectHolder::Describe(FieldTable<InventoryObjectHolder>& t) { t.Field("obj", &InventoryObjectHolder::obj); }
