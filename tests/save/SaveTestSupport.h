#pragma once

// The fixture of the save tests: a fresh engine with an active scene "Test", the data folder
// pointed at a temporary folder, the save manager at its start-of-run state, and every log line
// captured. Helpers build a game manager with levels and build settings objects without running
// the start-up.

#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "platform/engine/Engine.h"
#include "platform/io/DataFolder.h"
#include "platform/io/FileStore.h"
#include "platform/io/TestFolder.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "save/SaveManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class SaveTest : public ::testing::Test {
protected:
    SaveTest()
    {
        DataFolder::SetPath(folder.path());
        SaveManager::ResetForTests();
        GameManager::ResetForTests();
        engine.scenes().AddBuiltScene("Test", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Test", LoadSceneMode::Single);
    }
    ~SaveTest() override
    {
        FileStore::ClearFaultHook();
        SaveManager::ResetForTests();
        GameManager::ResetForTests();
        DataFolder::Reset();
    }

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

    bool Exists(const std::string& fileName) const { return std::filesystem::exists(folder.File(fileName)); }

    TestFolder folder;
    LogCapture log;
    Engine engine;
};
