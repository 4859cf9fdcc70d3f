#pragma once

// The action fixture with the level's inventory: "Inventory" (tagged) with its handler and
// "Objects", a bar of three slots below the level interface, and a bare item screen there too.

#include "items/ActionWorld.h"
#include "items/InventoryBar.h"
#include "items/inventory/InventoryHandler.h"
#include "items/inventory/InventoryObject.h"
#include "platform/ui/Text.h"
#include "ui/level/ItemScreen.h"

#include <string>
#include <vector>

class InventoryWorld : public ActionWorld {
protected:
    InventoryWorld()
    {
        GameObject* ui = box->gameObject()->parent();
        barParts = AddInventoryBar(GameObject::Create("InventoryBar", ui), 3, true);
        bar = barParts.bar;
        GameObject* screenObject = GameObject::Create("ItemScreen", ui);
        GameObject::Create("Background", screenObject);
        GameObject::Create("ItemImage", screenObject)->AddComponent<Image>();
        GameObject::Create("HeadlineText", screenObject)->AddComponent<Text>();
        GameObject::Create("BodyText", screenObject)->AddComponent<Text>();
        screen = screenObject->AddComponent<ItemScreen>();
        GameObject* inventoryObject = GameObject::Create("Inventory");
        inventoryObject->SetTag("Inventory");
        inventory = inventoryObject->AddComponent<InventoryHandler>();
        objects = GameObject::Create("Objects", inventoryObject);
    }

    InventoryObject* Object(const std::string& name)
    {
        return GameObject::Create(name, objects)->AddComponent<InventoryObject>();
    }
    // The name of each slot's object, "" for a free slot.
    std::vector<std::string> Slots()
    {
        std::vector<std::string> out;
        for (InventoryObject* o : bar->ShownObjects()) out.push_back(o ? o->name() : "");
        return out;
    }

    InventoryBarParts barParts;
    InventoryUI* bar = nullptr;
    ItemScreen* screen = nullptr;
    InventoryHandler* inventory = nullptr;
    GameObject* objects = nullptr;
};
