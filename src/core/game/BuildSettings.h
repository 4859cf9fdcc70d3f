#pragma once

// The switches of one build: release, demo and phone flags, store, main menu kind, start level,
// the level states a fresh game starts with, debug switches, save switches with their version
// texts, analytics and the services environment, and the desktop aspect ratio. One component per
// build settings object, a child of the persistent "GameManager" object; the game manager chooses
// one at start-up (`GameManager::ChosenBuildSettings()`) and every part reads that one. The values
// are authored; nothing in play writes them.

#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

class BuildSettings : public Behaviour {
public:
    enum class PC_Store { Steam = 0, GOG = 1, Dummy = 2, SteamDemo = 3 };
    enum class MainMenu { LevelSelect = 0, DemoMenu = 2 };
    enum class Environment { Development = 0, Production = 1, BetaTest = 2 };

    // The play state one level starts with; name is the level object's name, for display.
    struct LevelTest {
        std::string name;
        LevelData::PlayState playState = LevelData::PlayState::Locked;
        static void Describe(FieldTable<LevelTest>& t);
    };

    bool ReleaseBuild = true;
    bool demoBuild = false;
    bool mobilePlatform = false;
    PC_Store pcStore = PC_Store::Dummy;
    int buildNumber = 0;
    MainMenu mainMenu = MainMenu::LevelSelect;
    bool showMenuButton = true;
    int StartLevelIndex = 0;
    bool alwaysUseIntroTimeline = false;
    std::vector<LevelTest> levelSettings;
    bool showFeedbackButton = false;
    GameManager::CheatMenu ingameCheatMenu = GameManager::CheatMenu::FullCheat;
    bool filterConsoleDebug = false;
    bool betaDebugOn = false;
    bool saveGameProgress = true;
    std::string gameSaveVersion = "Default";
    bool saveLevelProgress = false;
    std::string levelSaveVersion = "NQ_1.1.16";
    bool analyticsOn = false;
    Environment servicesEnvironment = Environment::Development;
    Vector2 aspectRatio{0.0f, 0.0f};

    // The playState of every levelSettings entry, in list order.
    std::vector<LevelData::PlayState> GetLevetState() const;
    // Readies every level for a restart and sets its state directly to its entry's state (no
    // events). A level without an entry keeps its state, with a warning.
    void InitLevels(const std::vector<LevelData*>& levels);
    // Editor tool: one entry per level of the game manager's active children, states kept by position.
    void UpdateLevelTests();

    static void Describe(FieldTable<BuildSettings>& t);
};

// "development", "production", "betatest": the environment name handed to the online services.
std::string EnvironmentServicesName(BuildSettings::Environment environment);
