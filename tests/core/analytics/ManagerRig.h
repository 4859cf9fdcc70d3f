#pragma once

// The persistent "GameManager" object as the start scene carries it, cut down to what the menu and
// analytics tests need: GameManager, MenuManager and AnalyticsManager, with one build settings
// child, in a temporary data folder. Everything process-wide it touches is reset when it goes.

#include "core/analytics/AnalyticsManager.h"
#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/services/ServicesCore.h"
#include "platform/engine/Engine.h"
#include "platform/io/DataFolder.h"
#include "platform/log/Console.h"
#include "save/SaveManager.h"
#include "ui/menus/MenuManager.h"
#include "ui/menus/MessageOverlay.h"

#include <filesystem>
#include <functional>
#include <unistd.h>
#include <string>

class ManagerRig {
public:
    // configure runs on the build settings before the manager object wakes up.
    explicit ManagerRig(const std::function<void(BuildSettings&)>& configure = {})
    {
        folder = std::filesystem::temp_directory_path() /
                 ("hush-rig-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(folder);
        DataFolder::SetPath(folder.string());

        object = GameObject::Create("GameManager");
        object->SetActive(false);
        gameManager = object->AddComponent<GameManager>();
        menus = object->AddComponent<MenuManager>();
        analytics = object->AddComponent<AnalyticsManager>();
        GameObject* buildObject = GameObject::Create("FullGame", object);
        build = buildObject->AddComponent<BuildSettings>();
        build->filterConsoleDebug = true; // the console lines are what the tests read
        build->saveGameProgress = false;
        if (configure) configure(*build);
        gameManager->fullGameBuild = build;
    }
    ~ManagerRig()
    {
        GameManager::ResetForTests();
        AnalyticsManager::ResetForTests();
        MessageOverlay::ResetForTests();
        ServicesCore::ResetForTests();
        SaveManager::ResetForTests();
        DataFolder::Reset();
        Console::Reset();
        Console::SetStderr(false);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Wakes the manager object up (Awake and OnEnable in component order).
    void Start() { object->SetActive(true); }
    // The table of menu scenes the content authors.
    void AddMenuRow(MenuManager::MenuType type, const std::string& name)
    {
        menus->menuScenes.push_back(MenuManager::MenuScene{type, name, false});
    }

    std::filesystem::path folder;
    GameObject* object = nullptr;
    GameManager* gameManager = nullptr;
    MenuManager* menus = nullptr;
    AnalyticsManager* analytics = nullptr;
    BuildSettings* build = nullptr;

private:
    static int& counter()
    {
        static int n = 0;
        return n;
    }
};
