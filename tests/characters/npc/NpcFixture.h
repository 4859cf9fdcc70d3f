#pragma once

// A small level for the NPC tests: two game layers ("Layer0" at z 0, "Layer1" at z 1.03) under
// "GameLayers" with its layer controller, each with a "Rooms" child carrying a RoomManager; an
// object tagged "MainGameObject" makes the scene a level. The NPC skeleton is written into a
// scratch content folder: a body and a hand slot (the hand shows a lamp, or the guard skin's
// baton), and animations Idle 2 s, Walk 1 s (steps at 0.25 and 0.75), Wave 0.5 s, Nod 1 s. Mixes
// are cuts except Idle -> Wave (0.25 s). A second file holds a Wave of another skeleton. The fixed
// step is 1/60 s.

#include "../../platform/render/RenderTestSupport.h"
#include "characters/npc/NPC_SkeletonController.h"
#include "core/fade/FadeTool.h"
#include "core/layer/GameLayer.h"
#include "flow/layer/GameLayerController.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/AnimationReference.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/MeshRenderer.h"
#include "platform/skeleton/SkeletonData.h"
#include "space/rooms/ColorBox.h"
#include "space/rooms/RoomManager.h"
#include "space/rooms/RoomScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

inline const char* kNpcSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 1}, {"name": "hand", "parent": "body", "x": 0.3}],
  "slots": [{"name": "Body", "bone": "body", "attachment": "Body"}, {"name": "Hand", "bone": "hand", "attachment": "Lamp"}],
  "skins": [
    {"name": "default", "attachments": {"Body": {"Body": {"size": [0.4, 1.6]}}, "Hand": {"Lamp": {"size": [0.1, 0.2]}}}},
    {"name": "Guard", "attachments": {"Hand": {"Baton": {"size": [0.05, 0.5]}}}},
    {"name": "Worker", "attachments": {}}],
  "animations": [
    {"name": "Idle", "duration": 2},
    {"name": "Walk", "duration": 1, "events": [{"time": 0.25, "name": "StepF"}, {"time": 0.75, "name": "StepB"}]},
    {"name": "Wave", "duration": 0.5},
    {"name": "Nod", "duration": 1}],
  "mixes": {"default": 0, "pairs": [{"from": "Idle", "to": "Wave", "duration": 0.25}]}
})";

inline const char* kOtherSkeleton = R"({
  "bones": [{"name": "root"}],
  "slots": [],
  "skins": [{"name": "default", "attachments": {}}],
  "animations": [{"name": "Wave", "duration": 0.5}]
})";

class NpcTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    NpcTest()
    {
        std::filesystem::create_directories(dir.File("skeletons"));
        std::ofstream(dir.File("skeletons/Npc.json")) << kNpcSkeleton;
        std::ofstream(dir.File("skeletons/Other.json")) << kOtherSkeleton;
        SkeletonData::ClearCache();
        EXPECT_FALSE(asset.Set("skeletons/Npc.json", dir.File("")));
        EXPECT_FALSE(other.Set("skeletons/Other.json", dir.File("")));

        engine.scenes().AddBuiltScene("Test", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Test", LoadSceneMode::Single);
        GameObject::Create("MainGameObject")->SetTag("MainGameObject");
        layersObject = GameObject::Create("GameLayers");
        layer0 = Layer("Layer0", 0);
        layer1 = Layer("Layer1", 1);
        layerController = layersObject->AddComponent<GameLayerController>();
        layerController->layers = {layer0, layer1};
        layerController->SetCurrentGameLayer(layer0);
    }
    ~NpcTest() override { SkeletonData::ClearCache(); }

    GameLayer* Layer(const std::string& name, int number)
    {
        GameObject* o = GameObject::Create(name, layersObject);
        o->transform().SetPosition({0.0f, 0.0f, 1.03f * static_cast<float>(number)});
        auto* layer = static_cast<GameLayer*>(o->AttachComponent(std::make_unique<GameLayer>(), false));
        layer->layerNum = number;
        GameObject::Create("Rooms", o)->AddComponent<RoomManager>();
        return layer;
    }
    RoomManager* Rooms(GameLayer* layer) { return layer->RoomsObject()->GetComponent<RoomManager>(); }

    // A room of the layer whose one border box is centred at c with size s; with a colour, one colour
    // box of that colour covers it.
    RoomScript* Room(GameLayer* layer, const std::string& name, Vector2 c, Vector2 s, const Color* tint = nullptr)
    {
        GameObject* o = GameObject::Create(name, layer->RoomsObject());
        GameObject* box = GameObject::Create("Box", GameObject::Create("Borders", o));
        box->transform().SetPosition({c.x, c.y, 0.0f});
        box->transform().SetLocalScale({s.x, s.y, 1.0f});
        if (tint) {
            GameObject* light = GameObject::Create("Light", GameObject::Create("ColorBoxes", o));
            light->transform().SetPosition({c.x, c.y, 0.0f});
            light->transform().SetLocalScale({s.x, s.y, 1.0f});
            auto* colorBox = light->AddComponent<ColorBox>();
            colorBox->topLeft = colorBox->topRight = colorBox->bottomLeft = colorBox->bottomRight = *tint;
        }
        auto* room = o->AddComponent<RoomScript>();
        room->InitWithGameLayer(layer);
        return room;
    }

    // An NPC below the layer's "NPCs" (made when missing) at x, idling on Idle and walking on Walk at
    // 1 unit/s; setup may change its fields before it wakes. It carries a renderer and a fade tool.
    NPC_SkeletonController* Npc(const std::string& name, float x = 0.0f,
                                const std::function<void(NPC_SkeletonController&)>& setup = {}, GameLayer* layer = nullptr)
    {
        layer = layer ? layer : layer0;
        GameObject* npcs = layer->gameObject()->FindChild("NPCs");
        if (!npcs) npcs = GameObject::Create("NPCs", layer->gameObject());
        GameObject* o = GameObject::Create(name, npcs);
        o->SetActive(false);
        o->transform().SetPosition({x, 0.0f, 0.0f});
        o->AddComponent<AnimatedSkeleton>()->skeletonDataAsset = asset;
        o->AddComponent<MeshRenderer>();
        auto* npc = o->AddComponent<NPC_SkeletonController>();
        o->AddComponent<FadeTool>();
        npc->defaultIdle = "Idle";
        npc->walk = "Walk";
        if (setup) setup(*npc);
        o->SetActive(true);
        return npc;
    }

    AnimationReference Ref(const std::string& animName) const { return AnimationReference(asset, animName); }
    AnimationState* StateOf(NPC_SkeletonController* npc) const { return npc->SkeletonAnimation()->animationState(); }
    TrackEntry* Track0(NPC_SkeletonController* npc) const { return StateOf(npc)->GetCurrent(0); }
    std::string Playing(NPC_SkeletonController* npc) const
    {
        const TrackEntry* e = Track0(npc);
        return e ? e->animation().name : std::string("none");
    }
    float X(NPC_SkeletonController* npc) const { return npc->transform().position().x; }
    int Frames(float seconds) const { return static_cast<int>(std::lround(seconds / kStep)); }
    void Run(float seconds) { engine.RunFrames(Frames(seconds)); }

    ScratchDir dir{"hush-npc"};
    SkeletonDataAsset asset;
    SkeletonDataAsset other;
    Engine engine;
    LogCapture log;
    GameObject* layersObject = nullptr;
    GameLayer* layer0 = nullptr;
    GameLayer* layer1 = nullptr;
    GameLayerController* layerController = nullptr;
};
