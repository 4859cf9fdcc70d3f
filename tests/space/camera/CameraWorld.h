/*
 * Builds the world in which the camera tests run. The constructor creates the layer, the heroine
 * and at last the main camera, so that each part finds what it depends on. A test derives from it,
 * adds views, switches or zooms through the controller and moves time on with Run. The two fakes
 * answer from plain public fields, which a test sets or reads directly.
 */
#pragma once

// The fixture of the camera rig's tests: an engine with trigger contacts on a 16:9 screen, frames
// of a quarter second; a level hub, the heroine (camera target 1.1 above her feet, body collider on
// the heroine's contact layer), a layer controller whose current layer lies at z 1.03 and whose
// change can be marked running, the layer's room manager that writes down its calls, and the main
// camera with its controller. Views are made with View().

#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "platform/camera/CameraBrain.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "space/camera/CameraArea.h"
#include "space/camera/CameraController.h"
#include "space/camera/VirtualCamera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The next layer is the same as the current one, and shifting is just a flag: a test can mark a
// change as running without any layer moving.
class FakeLayerController : public Behaviour, public ILayerController {
public:
    GameLayer* CurrentGameLayer() const override { return current; }
    GameLayer* NextGameLayer() const override { return current; }
    bool LayerShiftInProgress() const override { return shifting; }
    void ChangeGameLayerFromTimeline(GameLayer*, float, TimelinePlayer*) override {}
    GameLayer* current = nullptr;
    bool shifting = false;
};

// Of the requests only the one for the heroine's room camera is recorded, and it switches no
// camera. A test that needs the room's view afterwards has to switch to it itself.
class FakeRoomManager : public Behaviour, public ILayerRoomManager {
public:
    GameObject* HeroineRoom() override { return room; }
    void ExitLayer() override {}
    void EnterRoomOnLayerChange(GameObject*, float, float, float) override {}
    void StartUsingRoomCamera() override {}
    void CoverAllRooms() override {}
    void UseHeroineRoomCamera() override { calls.push_back("room camera"); }
    GameObject* RoomObjectAt(Vector3) override { return room; }
    GameObject* room = nullptr;
    std::vector<std::string> calls;
};

class CameraWorld : public ::testing::Test {
protected:
    CameraWorld()
    {
        engine.screen().SetSize(1600, 900);
        GameObject::Create("MainGameObject")->SetTag("MainGameObject");
        GameObject* layers = GameObject::Create("GameLayers");
        layerController = layers->AddComponent<FakeLayerController>();
        GameObject* layerObject = GameObject::Create("Layer1", layers);
        layerObject->transform().SetPosition(Vector3(0.0f, 0.0f, 1.03f));
        GameObject* roomsObject = GameObject::Create("Rooms", layerObject);
        rooms = roomsObject->AddComponent<FakeRoomManager>();
        rooms->room = GameObject::Create("RoomA", roomsObject);
        // Added after the rooms exist below it, so that they are there to be found when it wakes.
        layer = layerObject->AddComponent<GameLayer>();
        layerController->current = layer;

        heroine = GameObject::Create("MainCharacter");
        heroine->SetTag("MainCharacter");
        heroine->transform().SetPosition(Vector3(0.0f, 0.0f, 1.03f));
        target = GameObject::Create("CameraTarget", heroine);
        target->transform().SetLocalPosition(Vector3(0.0f, 1.1f, 0.0f));
        body = heroine->AddComponent<BoxCollider2D>();
        body->size = Vector2(0.6f, 2.2f);
        // Half the height of 2.2, so the box reaches from her feet up and her position is the
        // point she stands on.
        body->offset = Vector2(0.0f, 1.1f);
        // Areas react to this contact layer only; without it her body would count as just another
        // collider.
        body->contactLayer = CameraArea::kHeroineBodyLayer;

        GameObject* cameraObject = GameObject::Create("MainCamera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Camera>();
        // Comes last, when the tagged heroine, her target and the layers are already there.
        controller = cameraObject->AddComponent<CameraController>();
    }
    static VirtualCamera* View(const char* name, float size)
    {
        auto* v = GameObject::Create(name)->AddComponent<VirtualCamera>();
        v->orthographicSize = size;
        return v;
    }
    void Run(float seconds)
    {
        // The small tolerance keeps a rounding error from adding a frame: Run(0.5f) is two frames.
        // A time that is no multiple of 0.25 is rounded up, so 0.3 also takes two.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.25f) engine.Frame();
    }
    void PlaceHeroine(float x, float y) { heroine->transform().SetPosition(Vector3(x, y, 1.03f)); }

    // Declared first because the contact system holds on to it, and because the objects made in
    // the constructor's body need a living engine. Members are destroyed in reverse order, so the
    // contact system goes before the engine.
    Engine engine{Engine::Options{.step = 0.25f}};
    ContactSystem contacts{engine};
    FakeLayerController* layerController = nullptr;
    FakeRoomManager* rooms = nullptr;
    GameLayer* layer = nullptr;
    GameObject* heroine = nullptr;
    GameObject* target = nullptr;
    BoxCollider2D* body = nullptr;
    Camera* camera = nullptr;
    CameraController* controller = nullptr;
};
