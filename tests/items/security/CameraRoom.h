#pragma once

// The fixture of the security camera tests: a level scene built in code with the discovery handler
// on its object tagged "MainGameObject", the heroine "MainCharacter" as a stand-in that counts her
// discoveries, and one game layer of two rooms with a security camera in the West room.

#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/DiscoverySeams.h"
#include "core/level/LevelContext.h"
#include "items/security/GuardViewCone.h"
#include "core/level/DiscoverySeams.h"
#include "items/security/SecurityCamera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <vector>

// In a namespace of their own: other test fixtures have stand-ins of the same names.
namespace camera_room {

// Two rooms side by side: West below x 0, East from x 0.
class FakeRooms : public Behaviour, public ILayerRoomManager {
public:
    GameObject* HeroineRoom() override { return heroineRoom; }
    void ExitLayer() override {}
    void EnterRoomOnLayerChange(GameObject*, float, float, float) override {}
    void StartUsingRoomCamera() override {}
    void CoverAllRooms() override {}
    void UseHeroineRoomCamera() override {}
    GameObject* RoomObjectAt(Vector3 position) override { return position.x < 0.0f ? west : east; }
    GameObject* west = nullptr;
    GameObject* east = nullptr;
    GameObject* heroineRoom = nullptr;
};

class FakeSecurityHeroine : public Behaviour, public IRoomHeroine, public IDiscoveredHeroine {
public:
    void SetPosition(Vector3 p) override { point = p; }
    Vector3 CameraTargetPos() override { return point; }
    Color GetColor() override { return Color::white(); }
    void SetShaderColor(Color) override {}
    void ChangeColor(Color, float) override {}
    void Discovered() override { ++discovered; }
    void SetXYPosition(Vector2) override {}
    void RespawnWhenDiscovered() override {}
    void AnimationSpeed(float) override {}
    Vector3 point;
    int discovered = 0;
};

class FakeDiscoveredHandler : public Behaviour, public ILevelDiscovery {
public:
    void StartDiscoveredState() override { ++started; }
    void Restart(Vector3 point) override { restarts.push_back(point); }
    void CountDiscovery() override { ++counted; }
    int started = 0;
    int counted = 0;
    std::vector<Vector3> restarts;
};

// A level with one layer of two rooms, the heroine, the discovery handler and a camera in the West
// room at (-5, 4) whose cone (a child) looks down and right.
class CameraRoom : public ::testing::Test {
protected:
    CameraRoom()
    {
        engine.scenes().AddBuiltScene("Cameras", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Cameras", LoadSceneMode::Single);
        GameObject* level = GameObject::Create("MainGameObject");
        level->SetTag("MainGameObject");
        discovered = level->AddComponent<FakeDiscoveredHandler>();
        GameObject* she = GameObject::Create("MainCharacter");
        she->SetTag("MainCharacter");
        heroine = she->AddComponent<FakeSecurityHeroine>();
        layerObject = GameObject::Create("Layer0");
        layer = layerObject->AddComponent<GameLayer>();
        rooms = GameObject::Create("Rooms", layerObject)->AddComponent<FakeRooms>();
        rooms->west = GameObject::Create("West", rooms->gameObject());
        rooms->east = GameObject::Create("East", rooms->gameObject());
        GameObject* cameraObject = GameObject::Create("Camera", layerObject);
        cameraObject->transform().SetPosition({-5.0f, 4.0f, 0.0f});
        GameObject* coneObject = GameObject::Create("Cone", cameraObject);
        coneObject->transform().SetLocalEulerAngles({0.0f, 0.0f, -45.0f});
        coneObject->AddComponent<GuardViewCone>();
        lamp = GameObject::Create("Lamp", layerObject);
        camera = cameraObject->AddComponent<SecurityCamera>();
        camera->deactivateOnRestart.push_back(lamp);
    }
    // She stands with her camera point at p in room.
    void Place(Vector3 p, GameObject* room)
    {
        heroine->point = p;
        rooms->heroineRoom = room;
    }

    Engine engine;
    LogCapture log;
    FakeDiscoveredHandler* discovered = nullptr;
    FakeSecurityHeroine* heroine = nullptr;
    FakeRooms* rooms = nullptr;
    GameObject* lamp = nullptr;
    GameObject* layerObject = nullptr;
    GameLayer* layer = nullptr;
    SecurityCamera* camera = nullptr;
};

// Two units along the cone's axis from the camera.
inline const Vector3 kInView{-5.0f + 1.4142f, 4.0f - 1.4142f, 0.0f};

} // namespace camera_room
