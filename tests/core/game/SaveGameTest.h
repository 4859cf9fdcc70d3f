#pragma once

// The save fixture with the game parts that own the save records: a game manager with levels and
// build settings objects, made without running the start-up.

#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "platform/scene/GameObject.h"
#include "save/SaveTestSupport.h"

#include <memory>
#include <string>
#include <vector>

class SaveGameTest : public SaveTest {
protected:
    SaveGameTest() = default;

    BuildSettings* MakeBuild(bool release, bool demo)
    {
        auto* build = GameObject::Create(demo ? "DemoBuild" : "FullBuild")->AddComponent<BuildSettings>();
        build->ReleaseBuild = release;
        build->demoBuild = demo;
        return build;
    }

    // A game manager (start-up not run) with one level per entry of sceneLists, numbered in order,
    // each named "Level<i>" and Unplayed.
    GameManager* MakeGame(const std::vector<std::vector<std::string>>& sceneLists)
    {
        GameObject* object = GameObject::Create("GameManager");
        auto* gm = static_cast<GameManager*>(object->AttachComponent(std::make_unique<GameManager>(), false));
        for (std::size_t i = 0; i < sceneLists.size(); ++i) {
            auto* level = GameObject::Create("Level" + std::to_string(i), object)->AddComponent<LevelData>();
            level->levelNum = static_cast<int>(i);
            level->playState = LevelData::PlayState::Unplayed;
            for (const auto& name : sceneLists[i]) level->scenes.push_back({name, false, false});
        }
        return gm;
    }
};
