#pragma once

// The fixture of the action tests: a level scene built in code with its object tagged
// "MainGameObject", its sound, the level interface "GameUI" with a bare dialogue box, the heroine
// "MainCharacter" as a recording stand-in for what the actions ask of her, and one game layer
// "Layer0" at the origin. Items are made below the layer with their "ActionHandler".

#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "items/actions/SceneAction.h"
#include "items/scene/SceneItem.h"
#include "items/actions/SceneItemActionHandler.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "ui/level/DialogBox.h"
#include "ui/level/LevelUIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The heroine as the actions drive her; every request is appended to calls.
class FakeActionHeroine : public Behaviour, public IActionHeroine {
public:
    void StopAtAction(SceneAction* a) override { calls.push_back("stop " + a->name()); }
    void StartAction(SceneAction* a, ActionAnim anim, float) override
    {
        calls.push_back("action " + a->name() + " " + std::to_string(static_cast<int>(anim)));
    }
    Subscription SubscribeStateChanged(std::function<void(MC_StateType, MC_StateType)> handler) override
    {
        return stateChanged.Subscribe(std::move(handler));
    }
    void TurnTowardsPoint(Vector2) override { calls.push_back("turn"); }
    int GazeXDirection() override { return gaze; }
    void ChangeGazeXDirection() override
    {
        gaze = -gaze;
        calls.push_back("change gaze");
    }
    void StartHideState(SceneAction* a) override { calls.push_back("hide " + a->name()); }
    void StartToUnhide() override { calls.push_back("unhide"); }
    bool StartClimbing(SceneAction* a) override
    {
        calls.push_back("climb " + a->name());
        return climbAccepted;
    }
    void ResetMoveGoal() override { calls.push_back("reset goal"); }
    void ChangeClothes() override { otherClothes = !otherClothes; }
    bool HasChangedToOtherClothes() override { return otherClothes; }

    // She leaves her stop at the point and stands.
    void Arrive() { stateChanged.Raise(MC_StateType::StopAtPoint, MC_StateType::StandIdle); }

    Event<MC_StateType, MC_StateType> stateChanged;
    std::vector<std::string> calls;
    int gaze = 1;
    bool otherClothes = false;
    bool climbAccepted = true;
};

// A layer controller that records the layer changes asked of it.
class FakeLayers : public Behaviour, public ILayerController {
public:
    GameLayer* CurrentGameLayer() const override { return current; }
    GameLayer* NextGameLayer() const override { return nullptr; }
    bool LayerShiftInProgress() const override { return shifting; }
    void ChangeGameLayerFromTimeline(GameLayer* layer, float, TimelinePlayer*) override { requested.push_back(layer); }
    GameLayer* current = nullptr;
    bool shifting = false;
    std::vector<GameLayer*> requested;
};

class ActionWorld : public ::testing::Test {
protected:
    ActionWorld()
    {
        engine.scenes().AddBuiltScene("Actions", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Actions", LoadSceneMode::Single);
        GameObject::Create("MainGameObject")->SetTag("MainGameObject");
        GameObject* ui = GameObject::Create("GameUI");
        ui->SetTag("GameUI");
        ui->AddComponent<LevelUIManager>();
        box = GameObject::Create("DialogBox", ui)->AddComponent<DialogBox>();
        GameObject* she = GameObject::Create("MainCharacter");
        she->SetTag("MainCharacter");
        heroine = she->AddComponent<FakeActionHeroine>();
        layerObject = GameObject::Create("Layer0");
        layer = layerObject->AddComponent<GameLayer>();
        LevelContext* context = LevelContext::Current();
        subs.push_back(context->onHideUI.Subscribe([this](bool) { events.push_back("control taken"); }));
        subs.push_back(context->onActionControlComplete.Subscribe([this](GameLayer*) { events.push_back("control back"); }));
    }

    // An item named name below the layer with its handler; its components start on the next frame.
    SceneItemActionHandler* Item(const std::string& name)
    {
        GameObject* itemObject = GameObject::Create(name, layerObject);
        itemObject->AddComponent<SceneItem>();
        return GameObject::Create("ActionHandler", itemObject)->AddComponent<SceneItemActionHandler>();
    }
    template <class T>
    T* Action(SceneItemActionHandler* handler, const std::string& name)
    {
        return GameObject::Create(name, handler->gameObject())->AddComponent<T>();
    }
    int Count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
    bool Called(const std::string& call) const
    {
        return std::find(heroine->calls.begin(), heroine->calls.end(), call) != heroine->calls.end();
    }

    Engine engine;
    // Plays the actions' sounds on.
    AudioSystem audio{engine};
    LogCapture log;
    DialogBox* box = nullptr;
    FakeActionHeroine* heroine = nullptr;
    GameObject* layerObject = nullptr;
    GameLayer* layer = nullptr;
    std::vector<std::string> events;
    std::vector<Subscription> subs;
};
