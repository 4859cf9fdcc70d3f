#pragma once

// The fixture of the layer-change and item tests: a level scene without game manager or level
// manager, built in code; its empty object tagged "MainGameObject" makes it a level for the level
// context. "GameLayers" carries the layer controller and has one layer root per
// entry of layerNums, each with a "Tilemap" (tile map and guide, 48 x 30 tiles of 1.2 units) and a
// "Rooms" child carrying the item manager and recording stand-ins for the room and trigger
// managers. The heroine ("MainCharacter"), the camera rig and the dialogue box (below "GameUI") are
// recording stand-ins; "Inventory" carries the level's inventory with one object and its bar of three
// slots; one
// object is tagged "OutsideOnlyLayer1". Every call to a stand-in is appended to calls.

#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "flow/layer/GameLayerController.h"
#include "items/inventory/InventoryHandler.h"
#include "items/inventory/InventoryObject.h"
#include "items/inventory/InventoryUI.h"
#include "items/InventoryBar.h"
#include "items/scene/SceneItemManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"
#include "ui/level/LevelUIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using CallLog = std::vector<std::string>;

// Adds a component while a scene is built; its lifecycle runs when the scene is loaded.
template <class T, class O>
T* Add(O&& object)
{
    return static_cast<T*>(object->AttachComponent(std::make_unique<T>(), false));
}

inline bool Has(const CallLog& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

class FakeHeroine : public Behaviour, public ILayerHeroine {
public:
    void InsertIntoNewLayer() override { calls->push_back("heroine insert"); }
    void ResetMoveGoal() override { calls->push_back("heroine reset goal"); }
    int GetCurrentTileIndex() override { return tile; }
    bool ReadyForSceneAction() override { return ready; }
    void TapPointFromUser(Vector2 point, bool doubleTap, bool tileCenter) override
    {
        goal = point;
        goalDoubleTap = doubleTap;
        goalTileCenter = tileCenter;
        calls->push_back("heroine walk");
    }
    int tile = -1;
    Vector2 goal;
    bool goalDoubleTap = false;
    bool goalTileCenter = false;
    bool ready = true;
    CallLog* calls = nullptr;
};

class FakeRooms : public Behaviour, public ILayerRoomManager {
public:
    GameObject* HeroineRoom() override { return heroineRoom; }
    void ExitLayer() override { Add("exit"); }
    void EnterRoomOnLayerChange(GameObject*, float, float, float) override { Add("enter"); }
    void StartUsingRoomCamera() override { Add("room camera"); }
    void CoverAllRooms() override { Add("cover all"); }
    void UseHeroineRoomCamera() override { Add("heroine room camera"); }
    GameObject* RoomObjectAt(Vector3) override { return heroineRoom; }
    void Add(const std::string& what) { calls->push_back(layerName + " rooms " + what); }
    GameObject* heroineRoom = nullptr;
    std::string layerName;
    CallLog* calls = nullptr;
};

class FakeTriggers : public Behaviour, public ILayerTriggers {
public:
    void FindAndInsertAllTriggers(Transform*) override { Add("insert"); }
    void UnactivateAllTriggers() override { Add("unactivate"); }
    void ActivateTriggersAtTileIndex(int tile) override { Add("activate " + std::to_string(tile)); }
    void EndTimelineControl() override { Add("end timeline"); }
    void Add(const std::string& what) { calls->push_back(layerName + " triggers " + what); }
    std::string layerName;
    CallLog* calls = nullptr;
};

class FakeCamera : public Behaviour, public ILayerCamera {
public:
    void SetBackgroundColor(const Color& c) override { background = c; calls->push_back("camera background"); }
    void ChangeBackgroundColor(const Color& c, float) override { background = c; calls->push_back("camera blend"); }
    void ActivateFarCamera(bool on) override { calls->push_back(on ? "far on" : "far off"); }
    void ZoomIn() override { calls->push_back("camera zoom in"); }
    std::string LiveVirtualCameraName() override { return "Live"; }
    Color background;
    CallLog* calls = nullptr;
};

class FakeDialogBox : public Behaviour, public IItemDialogBox {
public:
    bool CannotHideYet() const override { return cannotHideYet; }
    bool IsHiding() const override { return hiding; }
    void HideDialog() override
    {
        hiding = true;
        startHide.Raise();
    }
    Subscription SubscribeStartHide(std::function<void()> handler) override { return startHide.Subscribe(std::move(handler)); }
    Event<> startHide;
    bool cannotHideYet = false;
    bool hiding = true;
};

class LayerWorld : public ::testing::Test {
protected:
    // Builds and loads the scene; active[i] is layer i's own active flag; extra adds content to
    // layer i's "Rooms" object while the scene is built.
    void Load(std::vector<int> layerNums, std::vector<bool> active = {},
              std::function<void(int, GameObject& rooms)> extra = {})
    {
        engine.scenes().AddBuiltScene("Level", [&, layerNums, active, extra](const BuildScene&, LoadedScene& scene) {
            auto levelObject = std::make_unique<GameObject>("MainGameObject");
            levelObject->SetTag("MainGameObject");

            auto heroineObject = std::make_unique<GameObject>("MainCharacter");
            heroineObject->SetTag("MainCharacter");
            heroine = Add<FakeHeroine>(heroineObject);
            heroine->calls = &calls;

            auto cameraObject = std::make_unique<GameObject>("CameraRig");
            camera = Add<FakeCamera>(cameraObject);
            camera->calls = &calls;

            auto ui = std::make_unique<GameObject>("GameUI");
            ui->SetTag("GameUI");
            Add<LevelUIManager>(ui);
            dialog = Add<FakeDialogBox>(GameObject::Create("DialogBox", ui.get()));

            auto inventoryObject = std::make_unique<GameObject>("Inventory");
            inventoryObject->SetTag("Inventory");
            inventory = Add<InventoryHandler>(inventoryObject);
            barParts = AddInventoryBar(GameObject::Create("Bar", inventoryObject.get()), 3, false);
            bar = barParts.bar;
            GameObject* objects = GameObject::Create("Objects", inventoryObject.get());
            key = Add<InventoryObject>(GameObject::Create("Key", objects));

            auto outside = std::make_unique<GameObject>("Street");
            outside->SetTag("OutsideOnlyLayer1");
            outsideObject = outside.get();

            auto layersObject = std::make_unique<GameObject>("GameLayers");
            controller = Add<GameLayerController>(layersObject);
            for (size_t i = 0; i < layerNums.size(); ++i) {
                const std::string layerName = "Layer" + std::to_string(i);
                GameObject* root = GameObject::Create(layerName, layersObject.get());
                GameLayer* layer = Add<GameLayer>(root);
                layer->layerNum = layerNums[i];
                layer->backgroundColor = Color{0.1f * static_cast<float>(i), 0.0f, 0.0f, 1.0f};
                GameObject* tilemap = GameObject::Create("Tilemap", root);
                Add<TileMap>(tilemap);
                Add<TileMapGuide>(tilemap);
                GameObject* rooms = GameObject::Create("Rooms", root);
                items.push_back(Add<SceneItemManager>(rooms));
                FakeRooms* r = Add<FakeRooms>(rooms);
                r->layerName = layerName;
                r->calls = &calls;
                if (fakeTriggers) {
                    FakeTriggers* t = Add<FakeTriggers>(rooms);
                    t->layerName = layerName;
                    t->calls = &calls;
                }
                roomManagers.push_back(r);
                if (extra) extra(static_cast<int>(i), *rooms);
                if (i < active.size() && !active[i]) root->SetActive(false);
                controller->layers.push_back(layer);
                layers.push_back(layer);
            }
            scene.AddRoot(std::move(levelObject));
            scene.AddRoot(std::move(heroineObject));
            scene.AddRoot(std::move(cameraObject));
            scene.AddRoot(std::move(ui));
            scene.AddRoot(std::move(inventoryObject));
            scene.AddRoot(std::move(outside));
            scene.AddRoot(std::move(layersObject));
            return GameError();
        });
        ASSERT_FALSE(engine.scenes().LoadNow("Level", LoadSceneMode::Single));
    }

    // A tile mid-grid (column 24, row 15), where the item tests place their items.
    static constexpr int kItemTile = 744;

    // The world position of a tile's centre (tile 1.2 units, the grid centred on the origin).
    static Vector3 TileCentre(int index)
    {
        const int w = 48, h = 30;
        const int column = index % w - w / 2;
        const int row = index / w - h / 2;
        return {(static_cast<float>(column) + 0.5f) * 1.2f, (static_cast<float>(row) + 0.5f) * 1.2f, 0.0f};
    }

    // Off before Load: "Rooms" gets no recording trigger manager (a test adds the real one).
    bool fakeTriggers = true;
    Engine engine;
    LogCapture log;
    CallLog calls;
    FakeHeroine* heroine = nullptr;
    FakeCamera* camera = nullptr;
    FakeDialogBox* dialog = nullptr;
    InventoryHandler* inventory = nullptr;
    InventoryUI* bar = nullptr;
    InventoryBarParts barParts;
    InventoryObject* key = nullptr;
    GameObject* outsideObject = nullptr;
    GameLayerController* controller = nullptr;
    std::vector<GameLayer*> layers;
    std::vector<SceneItemManager*> items;
    std::vector<FakeRooms*> roomManagers;
};
