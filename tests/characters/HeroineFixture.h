#pragma once

// The heroine in a small level: a 10 x 6 tile map (row 0 at the bottom; cell centres at
// x = 1.2 column - 5.4, y = 1.2 row - 3.0) inside the game layer "Layer0", which the layer
// controller on "GameLayers" holds as current; the layer's "Rooms" child carries a RoomManager.
// The heroine object ("MainCharacter", tagged so) has MC_Script, MC_StateController and her
// "CameraTarget" and "Skeleton" children; states are test states put into their slots. An empty
// object tagged "MainGameObject" makes the scene a level for the level context.

#include "../space/tiles/TileFixture.h"
#include "characters/MC_CameraTarget.h"
#include "characters/MC_Script.h"
#include "characters/MC_State.h"
#include "characters/MC_StateController.h"
#include "characters/skeleton/MC_ShaderColorController.h"
#include "characters/skeleton/MC_SkeletonController.h"
#include "core/layer/GameLayer.h"
#include "flow/layer/GameLayerController.h"
#include "space/rooms/RoomManager.h"
#include "space/rooms/RoomScript.h"

#include <string>
#include <vector>

// A state that notes the requests and taps it gets.
class NotingState : public MC_State {
public:
    explicit NotingState(std::vector<std::string>* notes) : notes_(notes) {}
    void StateBegin(const MC_StateParametersPtr& p) override
    {
        begunWith = p;
        notes_->push_back("begin " + (p ? p->ToString() : std::string("none")));
    }
    void TabPointFromUser(Vector2 p, bool doubleTap, bool tileCenter) override
    {
        notes_->push_back("tap " + std::to_string(p.x) + " " + std::to_string(p.y) + (doubleTap ? " double" : " single") +
                          (tileCenter ? " centre" : " point"));
    }
    MC_StateParametersPtr begunWith;

protected:
    std::vector<std::string>* notes_;
};

class HeroineTest : public TileMapTest {
protected:
    HeroineTest() : TileMapTest(10, 6)
    {
        levelObject = GameObject::Create("MainGameObject");
        levelObject->SetTag("MainGameObject");
        GameObject* layers = GameObject::Create("GameLayers");
        GameObject* layerObject = GameObject::Create("Layer0", layers);
        layer = static_cast<GameLayer*>(layerObject->AttachComponent(std::make_unique<GameLayer>(), false));
        root->SetParent(layerObject);
        GameObject* roomsObject = GameObject::Create("Rooms", layerObject);
        rooms = roomsObject->AddComponent<RoomManager>();

        heroine = GameObject::Create("MainCharacter");
        heroine->SetTag("MainCharacter");
        GameObject* target = GameObject::Create("CameraTarget", heroine);
        cameraTarget = target->AddComponent<MC_CameraTarget>();
        GameObject* skeletonObject = GameObject::Create("Skeleton", heroine);
        skeleton = skeletonObject->AddComponent<MC_SkeletonController>();
        tint = skeletonObject->AddComponent<MC_ShaderColorController>();
        mc = heroine->AddComponent<MC_Script>();
        controller = heroine->AddComponent<MC_StateController>();

        layerController = layers->AddComponent<GameLayerController>();
        layerController->SetCurrentGameLayer(layer);
    }

    // A noting state (or a subclass) serving type.
    template <class S = NotingState>
    S* State(MC_StateType type)
    {
        S* s = heroine->AddComponent<S>(&notes);
        controller->SetStateSlot(type, s);
        return s;
    }

    // A room object under "Rooms" whose one border box is centred at c with size s.
    RoomScript* Room(const std::string& name, Vector2 c, Vector2 s)
    {
        GameObject* o = GameObject::Create(name, rooms->gameObject());
        GameObject* borders = GameObject::Create("Borders", o);
        GameObject* box = GameObject::Create("Box", borders);
        box->transform().SetPosition({c.x, c.y, 0.0f});
        box->transform().SetLocalScale({s.x, s.y, 1.0f});
        return o->AddComponent<RoomScript>();
    }

    // Puts her feet at the bottom of cell (column, row): her camera point is then in that cell.
    void PlaceInCell(int column, int row)
    {
        mc->SetPosition({1.2f * column - 5.4f, 1.2f * row - 3.6f, 0.0f});
    }

    GameObject* levelObject = nullptr;
    GameLayer* layer = nullptr;
    RoomManager* rooms = nullptr;
    GameLayerController* layerController = nullptr;
    GameObject* heroine = nullptr;
    MC_CameraTarget* cameraTarget = nullptr;
    MC_SkeletonController* skeleton = nullptr;
    MC_ShaderColorController* tint = nullptr;
    MC_Script* mc = nullptr;
    MC_StateController* controller = nullptr;
    std::vector<std::string> notes;
};
