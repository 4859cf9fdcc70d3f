/*
 * Maps inventory objects to the action handlers on the direct children of this object. The branch
 * list is collected afresh for each call, so added or removed children count at once, and pairing,
 * lookup and restart all walk it.
 */
#include "items/SceneItemInventoryHandler.h"

#include "items/InventoryHandler.h"
#include "items/InventoryObject.h"
#include "items/SceneItem.h"
#include "items/SceneItemActionHandler.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(SceneItemInventoryHandler);

void SceneItemInventoryHandler::Describe(FieldTable<SceneItemInventoryHandler>&) {}

std::vector<SceneItemActionHandler*> SceneItemInventoryHandler::Branches()
{
    std::vector<SceneItemActionHandler*> out;
    GameObject* self = gameObject();
    for (int i = 0; i < self->childCount(); ++i)
        if (auto* branch = self->GetChild(i)->GetComponent<SceneItemActionHandler>()) out.push_back(branch);
    return out;
}

void SceneItemInventoryHandler::PairWithInventory()
{
    SceneItem* item = gameObject()->GetComponentInParent<SceneItem>(true);
    for (SceneItemActionHandler* branch : Branches()) {
        auto* holder = branch->gameObject()->GetComponent<InventoryObjectHolder>();
        // Switched-off branches are paired too, although GetActionHandler passes over them. A
        // holder that names no object is skipped.
        if (holder && holder->InventoryObject() && item) holder->InventoryObject()->AddSceneItem(item);
    }
}

SceneItemActionHandler* SceneItemInventoryHandler::GetActionHandler(InventoryObject* obj)
{
    SceneItemActionHandler* fallback = nullptr;
    for (SceneItemActionHandler* branch : Branches()) {
        if (!branch->gameObject()->activeSelf()) continue;
        auto* holder = branch->gameObject()->GetComponent<InventoryObjectHolder>();
        // The test on obj keeps a null request from matching a holder that names no object; it
        // gets the default branch instead.
        if (holder && obj && holder->InventoryObject() == obj) return branch;
        // Only the first active branch without a holder is kept, and the loop goes on because an
        // exact match further down still wins.
        if (!holder && !fallback) fallback = branch;
    }
    return fallback;
}

void SceneItemInventoryHandler::LastActionDone()
{
    if (InventoryHandler* inventory = InventoryHandler::Find()) inventory->Unselect();
}

void SceneItemInventoryHandler::RestartAll(bool resetObjects)
{
    // Reaches switched-off branches as well, but leaves their own objects off.
    for (SceneItemActionHandler* branch : Branches()) branch->RestartAllActions(resetObjects);
}

void SceneItemInventoryHandler::EvaluateInventory(InventoryObject* /*obj*/) {}
