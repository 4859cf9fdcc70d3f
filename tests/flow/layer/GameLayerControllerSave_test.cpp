// The layer controller's part of the level save, through the text of the level file: a level saved
// on its third layer resumes there with the other layers switched off, a removed trigger stays
// removed and an inventory object saved Used is switched off again.

#include "items/scene/TriggerWorld.h"

#include "core/level/SaveFinderGameObject.h"
#include "items/inventory/InventoryHandler.h"
#include "items/inventory/InventoryObject.h"
#include "items/scene/ObjectTrigger.h"
#include "platform/json/JsonRecord.h"
#include "save/SaveDataLevelManager.h"

namespace {

class LayerSave : public TriggerWorld {
protected:
    void SetUp() override
    {
        fakeTriggers = false;
        Load({0, 1, 2}, {}, [this](int n, GameObject& rooms) {
            Add<TriggerManager>(&rooms);
            if (n == 2)
                for (const char* name : {"Sign_1", "Line_2", "Music_3"}) triggers.push_back(MakeTrigger<TriggerScript>(rooms, name, T));
        });
    }

    // The record of the level as it stands, written and read back as the level file is.
    SaveDataLevelManager SavedAndReadBack()
    {
        SaveDataLevelManager record;
        controller->Save(record.savedLayerController);
        inventory->Save(record.savedInventory);
        SaveDataLevelManager read;
        EXPECT_FALSE(SaveDataLevelManager::FromText(ToJson(record), read, {}));
        return read;
    }

    std::vector<TriggerScript*> triggers;
};

TEST_F(LayerSave, ALevelSavedOnItsThirdLayerResumesThereWithItsRemovedTriggerAndUsedObject)
{
    controller->StartLevelOnLayer(layers[2]);
    triggers[1]->gameObject()->SetActive(false); // removed while she played
    key->ChangeState(InventoryObject::State::Used);
    key->gameObject()->SetActive(false);
    const SaveDataLevelManager file = SavedAndReadBack();
    EXPECT_EQ(file.savedLayerController.currentLayerNumber, 2);

    // The scene as it loads again: the first layer current, every trigger on, the key not found.
    controller->StartLevelOnLayer(layers[0]);
    layers[1]->gameObject()->SetActive(true);
    layers[2]->gameObject()->SetActive(true);
    triggers[1]->gameObject()->SetActive(true);
    key->ChangeState(InventoryObject::State::InInventory);
    key->gameObject()->SetActive(true);

    controller->Restore(file.savedLayerController);
    inventory->Restore(file.savedInventory);
    EXPECT_EQ(controller->CurrentGameLayer(), layers[2]);
    EXPECT_FALSE(layers[0]->gameObject()->activeSelf());
    EXPECT_FALSE(layers[1]->gameObject()->activeSelf());
    EXPECT_TRUE(layers[2]->gameObject()->activeSelf());
    EXPECT_TRUE(triggers[0]->gameObject()->activeSelf());
    EXPECT_FALSE(triggers[1]->gameObject()->activeSelf());
    EXPECT_TRUE(triggers[2]->gameObject()->activeSelf());
    EXPECT_EQ(key->state, InventoryObject::State::Used);
    EXPECT_FALSE(key->gameObject()->activeSelf());
}

TEST_F(LayerSave, ARecordThatDoesNotFitTheLevelRestoresNoneOfTheMismatchedPart)
{
    controller->StartLevelOnLayer(layers[2]);
    triggers[1]->gameObject()->SetActive(false);
    SaveDataLevelManager file = SavedAndReadBack();
    triggers[1]->gameObject()->SetActive(true);

    // A file of a level with one trigger fewer: no trigger of that layer is touched.
    file.savedLayerController.savedGameLayers[2].saveDataTriggerManager.savedTriggers.pop_back();
    controller->Restore(file.savedLayerController);
    EXPECT_TRUE(triggers[1]->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("savedTriggers records 2 live 3"));

    // A file of a level with fewer layers: the restore stops at the first layer without a record,
    // and the current layer is not switched.
    controller->StartLevelOnLayer(layers[0]);
    file.savedLayerController.savedGameLayers.pop_back();
    controller->Restore(file.savedLayerController);
    EXPECT_EQ(controller->CurrentGameLayer(), layers[0]);

    // Inventory records that do not pair with the objects change none of them.
    key->ChangeState(InventoryObject::State::InInventory);
    file.savedInventory.savedInventoryObjects.push_back(SaveDataInventoryObject{2});
    inventory->Restore(file.savedInventory);
    EXPECT_EQ(key->state, InventoryObject::State::InInventory);
    EXPECT_TRUE(key->gameObject()->activeSelf());
}

} // namespace

namespace {

TEST_F(LayerSave, WhatATriggerSwitchesIsMarkedOnceAndKeptWithItsLayer)
{
    GameObject* lamp = GameObject::Create("Lamp", layers[1]->gameObject());
    ObjectTrigger* trigger = MakeTrigger<ObjectTrigger>(*layers[1]->RoomsObject(), "Lamp_7", T);
    trigger->activateObjects = {lamp, nullptr};
    trigger->deactivateObjects = {lamp};
    TriggerManager* rooms = layers[1]->TriggerManager<TriggerManager>();
    rooms->MakeGameObjectsSavable();
    rooms->MakeGameObjectsSavable();
    EXPECT_EQ(lamp->GetComponents<SaveFinderGameObject>().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Remove null from trigger Lamp_7"));
    EXPECT_EQ(trigger->gameObject()->GetComponents<SaveFinderGameObject>().size(), 0u) << "a trigger keeps its own record";

    // The layer keeps the lamp's record: switched off when saved, off again after a restore.
    lamp->SetActive(false);
    SaveDataLevelManager file = SavedAndReadBack();
    ASSERT_EQ(file.savedLayerController.savedGameLayers[1].savedDataFromGameObjects.size(), 1u);
    lamp->SetActive(true);
    controller->Restore(file.savedLayerController);
    EXPECT_FALSE(lamp->activeSelf());
}

} // namespace
