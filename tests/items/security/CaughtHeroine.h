/*
 * Builds a one-layer level in memory and attaches a real discovery handler to it, so tests can
 * drive the handler directly and check its effect on the heroine. The constructor loads an empty
 * scene first, then creates the tagged objects, the current layer and finally the handler.
 * Discovery, placement, tile update and respawn each append a word to one shared list, which lets
 * a test compare their order as well as their presence; speed and position are kept as plain
 * values.
 */
#pragma once

// The fixture of the discovery tests: a level scene built in code with the object tagged
// "MainGameObject" carrying the discovered handler, the layer controller stand-in "GameLayers"
// whose current layer is "Layer0", and the heroine "MainCharacter" as a stand-in that stands where
// she is put and records what a discovery asks of her.

#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/DiscoverySeams.h"
#include "items/security/DiscoveredHandler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Console.h"
#include "platform/math/Color.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class CaughtHeroine : public Behaviour, public ILayerHeroine, public IRoomHeroine, public IDiscoveredHeroine {
public:
    void Discovered() override { calls.push_back("discovered"); }
    // Takes x and y only and keeps her depth: from the starting z of 7, a placement at (3, -4)
    // leaves her at (3, -4, 7).
    void SetXYPosition(Vector2 p) override
    {
        position = {p.x, p.y, position.z};
        calls.push_back("placed");
    }
    void RespawnWhenDiscovered() override { calls.push_back("respawn"); }
    void AnimationSpeed(float s) override { speed = s; }
    void UpdateCurrentTile() override { calls.push_back("tile"); }

    void InsertIntoNewLayer() override {}
    void ResetMoveGoal() override {}
    int GetCurrentTileIndex() override { return tile; }
    bool ReadyForSceneAction() override { return true; }
    void TapPointFromUser(Vector2, bool, bool) override {}
    // Replaces all three coordinates and logs nothing, so a placement made this way does not show
    // up in the call list.
    void SetPosition(Vector3 p) override { position = p; }
    Vector3 CameraTargetPos() override { return position; }
    Color GetColor() override { return Color::white(); }
    void SetShaderColor(Color) override {}
    void ChangeColor(Color, float) override {}

    int tile = -1;
    Vector3 position{0.0f, 0.0f, 7.0f};
    float speed = 1.0f;
    std::vector<std::string> calls;
};

class CaughtLayers : public Behaviour, public ILayerController {
public:
    GameLayer* CurrentGameLayer() const override { return current; }
    GameLayer* NextGameLayer() const override { return current; }
    bool LayerShiftInProgress() const override { return false; }
    void ChangeGameLayerFromTimeline(GameLayer*, float, TimelinePlayer*) override {}
    GameLayer* current = nullptr;
};

class CaughtWorld : public ::testing::Test {
protected:
    CaughtWorld()
    {
        engine.scenes().AddBuiltScene("Caught", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Caught", LoadSceneMode::Single);
        GameObject* level = GameObject::Create("MainGameObject");
        level->SetTag("MainGameObject");
        GameObject* she = GameObject::Create("MainCharacter");
        she->SetTag("MainCharacter");
        heroine = she->AddComponent<CaughtHeroine>();
        layerObject = GameObject::Create("Layer0");
        GameObject::Create("GameLayers")->AddComponent<CaughtLayers>()->current = layerObject->AddComponent<GameLayer>();
        handler = level->AddComponent<DiscoveredHandler>();
    }

    Engine engine;
    LogCapture log;
    CaughtHeroine* heroine = nullptr;
    GameObject* layerObject = nullptr;
    DiscoveredHandler* handler = nullptr;
};
