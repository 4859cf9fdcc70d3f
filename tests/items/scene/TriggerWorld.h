#pragma once

// The fixture of the trigger tests: the layer world (tests/core/layer/LayerWorld.h) whose first
// layer's "Rooms" carries the real trigger manager; triggers are made below it by tile.

#include "core/layer/LayerWorld.h"
#include "core/level/LevelManager.h"
#include "items/scene/TriggerArea.h"
#include "items/scene/TriggerManager.h"
#include "items/scene/TriggerScript.h"

#include <functional>
#include <string>

class TriggerWorld : public LayerWorld {
protected:
    static constexpr int T = 744;

    // Loads the world; extra adds triggers below "Rooms" while the scene is built.
    void LoadWithTriggers(std::function<void(GameObject& rooms)> extra)
    {
        fakeTriggers = false;
        Load({0}, {}, [this, extra](int, GameObject& rooms) {
            manager = Add<TriggerManager>(&rooms);
            if (extra) extra(rooms);
        });
        controller->StartLevelOnLayer(layers[0]);
    }

    // A trigger object below parent with its "TriggerArea" on tile, width tiles wide.
    template <class K>
    static K* MakeTrigger(GameObject& parent, const std::string& name, int tile, float width = 1)
    {
        GameObject* object = GameObject::Create(name, &parent);
        GameObject* area = GameObject::Create("TriggerArea", object);
        area->transform().SetPosition(TileCentre(tile));
        Add<TriggerArea>(area)->tileSize = {width, 1};
        return Add<K>(object);
    }

    void Walk(const std::vector<int>& tiles)
    {
        for (int tile : tiles) manager->ActivateTriggersAtTileIndex(tile);
    }

    // Game time passes (the fixed step of 60 frames a second).
    void Pass(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0f) + 1); }

    // A level manager for the manager to ask for the input state.
    LevelManager* Level()
    {
        if (!level_) {
            level_ = Add<LevelManager>(GameObject::Create("Level", layers[0]->gameObject()));
            manager->_lM = level_;
        }
        return level_;
    }

    TriggerManager* manager = nullptr;
    LevelManager* level_ = nullptr;
};
