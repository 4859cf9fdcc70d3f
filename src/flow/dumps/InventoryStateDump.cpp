/*
 * Publishes two keys of the state dump, read from the live inventory whenever a provider runs. The
 * first lists the objects with their bar slots; the second, selectedItem, joins the item picked in
 * the scene with the object picked in the inventory. The items' dump registers that second key
 * too, so this registration has to come later to take effect.
 */
#include "flow/dumps/InventoryStateDump.h"

#include "core/layer/GameLayer.h"
#include "core/level/LevelContext.h"
#include "flow/layer/GameLayerController.h"
#include "items/inventory/InventoryHandler.h"
#include "items/inventory/InventoryObject.h"
#include "items/inventory/InventoryUI.h"
#include "items/scene/SceneItem.h"
#include "items/scene/SceneItemManager.h"
#include "platform/engine/StateDump.h"

#include <algorithm>

namespace {

// Walks level, layer controller, current layer and item manager; the first one missing ends the
// walk with null.
SceneItem* SelectedItem()
{
    LevelContext* context = LevelContext::Current();
    GameLayerController* layers = context ? context->Layers<GameLayerController>() : nullptr;
    GameLayer* layer = layers ? layers->CurrentGameLayer() : nullptr;
    SceneItemManager* items = layer ? layer->ItemManager<SceneItemManager>() : nullptr;
    return items ? items->GetSelectedItem() : nullptr;
}

} // namespace

void RegisterInventoryStateDump()
{
    StateDump::SetProvider("inventory", [] {
        InventoryHandler* inventory = InventoryHandler::Find();
        if (!inventory) return nlohmann::ordered_json();
        InventoryUI* bar = inventory->UI();
        const std::vector<InventoryObject*> shown = bar ? bar->ShownObjects() : std::vector<InventoryObject*>();
        nlohmann::ordered_json out;
        out["state"] = InventoryStateName(inventory->inventoryState);
        InventoryObject* selected = inventory->SelectedObject();
        out["selected"] = selected ? nlohmann::ordered_json(selected->name()) : nlohmann::ordered_json();
        nlohmann::ordered_json objects = nlohmann::ordered_json::object();
        for (InventoryObject* obj : inventory->GetInventoryObjects()) {
            // The slot is the distance from the start of the shown list: with two objects shown
            // the second gets 1. Without a bar the list is empty, so each object gets -1.
            const auto at = std::find(shown.begin(), shown.end(), obj);
            objects[obj->name()] = {{"state", InventoryObjectStateName(obj->state)},
                                    {"slot", at == shown.end() ? -1 : static_cast<int>(at - shown.begin())}};
        }
        out["objects"] = std::move(objects);
        return out;
    });
    StateDump::SetProvider("selectedItem", [] {
        SceneItem* item = SelectedItem();
        InventoryHandler* inventory = InventoryHandler::Find();
        InventoryObject* obj = inventory ? inventory->SelectedObject() : nullptr;
        const nlohmann::ordered_json itemName = item ? nlohmann::ordered_json(item->name()) : nlohmann::ordered_json();
        // Without a selected object the value keeps the plain form of the items' provider, a name
        // or null.
        if (!obj) return itemName;
        nlohmann::ordered_json out;
        out["item"] = itemName;
        out["object"] = obj->name();
        return out;
    });
}
