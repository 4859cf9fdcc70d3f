#pragma once

// The fixture of the start-up and progression tests: a fresh engine with a build list of the start
// scene "InitialiseGameScene" (the persistent "GameManager" object with its companions, its level
// objects and two build settings objects "FullBuild" and "OtherBuild"), the menu scenes "Loading",
// "LevelSelect", "DemoMenu" and "Overlay", and one scene per level scene name with an object
// tagged "MainGameObject" carrying a LevelManager. Data and content go to a temporary folder; the
// state that outlives an engine is reset before and after; every log line is captured.

#include "core/audio/AudioManager.h"
#include "core/audio/MasterVolumeManager.h"
#include "core/device/DeviceManager.h"
#include "core/device/ResolutionManager.h"
#include "core/device/ResolutionManagerFactory.h"
#include "core/game/AddEndScene.h"
#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/game/GameSettings.h"
#include "core/game/LevelData.h"
#include "core/game/SaveVersionHandler.h"
#include "core/input/InputHandler.h"
#include "core/level/LevelManager.h"
#include "core/services/AchievementManager.h"
#include "core/services/ServicesCore.h"
#include "core/text/TextManager.h"
#include "flow/game/LoadManager.h"
#include "platform/content/ContentRoot.h"
#include "platform/engine/Engine.h"
#include "platform/io/DataFolder.h"
#include "platform/io/SettingsStore.h"
#include "platform/io/TestFolder.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "ui/menus/MenuManager.h"
#include "ui/menus/MessageOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

struct LevelEntry {
    std::string objectName;
    int levelNum = 0;
    std::vector<LevelData::SceneData> scenes;
    LevelData::PlayState startState = LevelData::PlayState::Locked; // the FullBuild's levelSettings entry
};

// Play states read by name in failure messages.
inline void PrintTo(LevelData::PlayState state, std::ostream* out) { *out << PlayStateName(state); }

// What outlives an engine (the console switch) back at its start value; the game's own state
// starts clean with each engine.
inline void ResetProcessState() { Console::SetEnabled(true); }

class GameWorld : public ::testing::Test {
protected:
    GameWorld()
    {
        ResetProcessState();
        DataFolder::SetPath(data.path());
        ContentRoot::Set(content.path());
        levels = {
            {"Level0", 0, {{"0_a_TamarinPresents", true, false}, {"L0_a", false, false}}, LevelData::PlayState::Unplayed},
            {"Level1", 1, {{"L1_a", false, false}, {"L1_b", false, false}}, LevelData::PlayState::Locked},
            {"Level2", 2, {{"L2_a", false, false}}, LevelData::PlayState::Locked},
        };
    }
    ~GameWorld() override
    {
        ResetProcessState();
        DataFolder::Reset();
        ContentRoot::Set("");
    }

    // Registers every scene with the engine (the fixture's by default); call after adjusting levels
    // and the build hooks.
    void Register(Engine* target = nullptr)
    {
        Engine& e = target ? *target : engine;
        e.scenes().AddBuiltScene("InitialiseGameScene", [this](const BuildScene&, LoadedScene& scene) {
            scene.AddRoot(MakeGameManagerObject());
            return GameError();
        });
        for (const char* menu : {"Loading", "LevelSelect", "DemoMenu", "Overlay"})
            e.scenes().AddBuiltScene(menu, [](const BuildScene&, LoadedScene&) { return GameError(); });
        for (const auto& level : levels)
            for (const auto& sceneData : level.scenes) {
                if (sceneData.name.empty() ||
                    std::find(missingScenes.begin(), missingScenes.end(), sceneData.name) != missingScenes.end())
                    continue;
                e.scenes().AddBuiltScene(sceneData.name, [](const BuildScene&, LoadedScene& scene) {
                    auto root = std::make_unique<GameObject>("LevelManager");
                    root->SetTag("MainGameObject");
                    root->AttachComponent(std::make_unique<LevelManager>(), false);
                    scene.AddRoot(std::move(root));
                    return GameError();
                });
            }
    }

    // Loads the start scene (its start-up runs) and plays frames until the Loading scene is active.
    void Boot()
    {
        Register();
        ASSERT_FALSE(engine.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));
        RunUntilActive("Loading");
    }

    // Boot, then the loading screen's call, then frames until the first scene is active.
    void BootToFirstScene()
    {
        Boot();
        Manager()->GetComponent<LoadManager>()->GoToNextAfterPCLoadScene();
        const std::string first = Manager()->FirstSceneName();
        RunUntilActive(first);
    }

    void RunUntilActive(const std::string& sceneName, int maxFrames = 10)
    {
        for (int i = 0; i < maxFrames && SceneManager::GetActiveScene().name() != sceneName; ++i) engine.Frame();
        ASSERT_EQ(SceneManager::GetActiveScene().name(), sceneName);
    }

    GameManager* Manager() const { return GameManager::Instance(); }
    LevelData* Level(int index) const { return Manager()->GetLevelDataFromIndex(index); }
    BuildSettings* Build(const std::string& objectName) const
    {
        for (BuildSettings* b : Manager()->gameObject()->GetComponentsInChildren<BuildSettings>(true))
            if (b->name() == objectName) return b;
        return nullptr;
    }
    std::vector<LevelData::PlayState> States() const
    {
        std::vector<LevelData::PlayState> out;
        for (LevelData* level : Manager()->Levels()) out.push_back(level->playState);
        return out;
    }
    // Objects of that name in every live scene, the persistent one included.
    int ObjectCount(const std::string& name) const
    {
        int count = 0;
        Engine::Current()->ForEachObject(true, [&](GameObject& o) { count += o.name() == name ? 1 : 0; });
        return count;
    }
    bool DataFileExists(const std::string& name) const { return std::filesystem::exists(data.File(name)); }

    std::unique_ptr<GameObject> MakeGameManagerObject()
    {
        auto root = std::make_unique<GameObject>("GameManager");
        auto* gm = static_cast<GameManager*>(root->AttachComponent(std::make_unique<GameManager>(), false));
        root->AttachComponent(std::make_unique<LoadManager>(), false);
        auto* menus = static_cast<MenuManager*>(root->AttachComponent(std::make_unique<MenuManager>(), false));
        menus->menuScenes = {MenuManager::MenuScene{MenuManager::MenuType::Loading, "Loading", false},
                             MenuManager::MenuScene{MenuManager::MenuType::LevelSelect, "LevelSelect", false},
                             MenuManager::MenuScene{MenuManager::MenuType::PC_DemoMenu, "DemoMenu", false},
                             MenuManager::MenuScene{MenuManager::MenuType::WarningOverlay, "Overlay", false}};
        root->AttachComponent(std::make_unique<DeviceManager>(), false);
        root->AttachComponent(std::make_unique<ResolutionManagerFactory>(), false);
        root->AttachComponent(std::make_unique<AchievementManager>(), false);
        root->AttachComponent(std::make_unique<TextManager>(), false);
        root->AttachComponent(std::make_unique<MasterVolumeManager>(), false);
        root->AttachComponent(std::make_unique<GameSettings>(), false);
        root->AttachComponent(std::make_unique<SaveVersionHandler>(), false);

        for (const auto& setup : levels) {
            GameObject* object = GameObject::Create(setup.objectName, root.get());
            auto* level = static_cast<LevelData*>(object->AttachComponent(std::make_unique<LevelData>(), false));
            level->levelNum = setup.levelNum;
            level->scenes = setup.scenes;
            level->nameForAnalytics = setup.objectName;
        }
        for (const char* buildName : {"FullBuild", "OtherBuild"}) {
            GameObject* object = GameObject::Create(buildName, root.get());
            auto* build = static_cast<BuildSettings*>(object->AttachComponent(std::make_unique<BuildSettings>(), false));
            build->ReleaseBuild = false;
            build->betaDebugOn = true;
            build->filterConsoleDebug = true;
            for (const auto& setup : levels) build->levelSettings.push_back({setup.objectName, setup.startState});
            if (configureBuild) configureBuild(*build);
        }
        gm->fullGameBuild = root->FindChild("FullBuild")->GetComponent<BuildSettings>();
        if (configureRoot) configureRoot(*root);
        return root;
    }

    TestFolder data;
    TestFolder content;
    LogCapture log;
    std::vector<LevelEntry> levels;
    std::vector<std::string> missingScenes;      // level scenes left out of the build list
    std::function<void(BuildSettings&)> configureBuild; // applied to both build settings objects
    std::function<void(GameObject&)> configureRoot;     // the GameManager object, before loading
    Engine engine;
};
