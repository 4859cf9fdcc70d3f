#pragma once

// Menus are scenes of their own. The menu manager knows them by kind through its authored table of
// menu scenes, loads them (as the only scene, or additively over a running level or another menu),
// makes a loaded menu the active scene and, when a menu scene unloads, makes the right remaining
// scene active again and gives it back its input and cover. It forwards device data to the open
// menus. The load manager reports every menu scene load and unload to it. A component on the
// persistent "GameManager" object; lives for the whole run.
//
// Input event systems and audio listeners are recognised by their component type names
// ("EventSystem", "AudioListener"), so the menu manager works with whatever provides them.

#include "core/device/DeviceManager.h"
#include "core/game/IGameMenus.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/engine/SceneManager.h"
#include "platform/math/Rect.h"
#include "platform/scene/Component.h"
#include "ui/menus/MessageOverlay.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class DisplayMenuScript;
class GameManager;
class LevelSelectManager;

class MenuManager : public Behaviour, public IGameMenus {
public:
    using MenuType = ::MenuType;

    // One row of the menu-scene table.
    struct MenuScene {
        MenuType type = MenuType::LevelSelect;
        std::string name;
        bool mobileOnly = false; // shown in the text form only

        // "MenuType <kind> name <name> mobileOnly <True|False>".
        std::string ToString() const;
        static void Describe(FieldTable<MenuScene>& t);
    };

    // Authored; a null row is allowed and skipped with a warning.
    std::vector<std::optional<MenuScene>> menuScenes;
    float menuFadeTime = 0.2f;
    Rect CurrentSafeArea;
    MessageOverlay::MessageType alertType = MessageOverlay::MessageType::DefaultError;

    // Table lookups.
    // The name of the first row of that kind; null rows warn "Remove null the MenuScene table";
    // no row warns "Could not find menuscene of type <kind>" and gives the empty name.
    std::string MenuNameFromType(MenuType menuType) override;
    // The first non-null row with that name, or null.
    const MenuScene* MenuSceneFromName(const std::string& sceneName) const;
    bool IsMenuScene(const std::string& name) const { return MenuSceneFromName(name) != nullptr; }
    // PC_DemoMenu's scene when the chosen build settings' mainMenu is DemoMenu, else LevelSelect's.
    std::string MainMenuName() override;
    // The active scene is a menu scene.
    bool IsMenuActive() const override;
    bool IsActiveScene(MenuType menuType);
    bool IsActiveScene(const std::string& name) const;
    // The active scene is not the PC_Settings menu.
    bool CanSwitchScreen();
    // Return went down while an Alt key is held, or an Alt key went down while Return is held.
    static bool ScreenSwitchKeysPressed();

    // Loading and unloading (unloads are asynchronous).
    // The main menu, asynchronously, as the only scene.
    void LoadMainMenu() override;
    // The main menu, the exit overlay or the settings menu, additively; none that is already
    // loading or loaded is loaded again.
    void AddMainMenu() override;
    void AddExitMenu();
    void AddDisplayMenu();
    // The WarningOverlay scene additively to show type; while one is loading, warns "Warning
    // overlay is already loading <old> new type <new>" and does nothing else.
    void AddWarningOverlay(MessageOverlay::MessageType type) override;
    // The exit overlay: unloads it and makes the main menu active. Another menu: unloads it when
    // more than one scene is loaded. Not a menu: warns "<name> scene is not a menu MenuManager".
    void RemoveMenu(const std::string& name);
    void RemoveMainMenu();
    // RemoveMenu for every loaded row, in table order.
    void RemoveAllMenus();
    // Unloads every loaded menu scene, whatever the scene count.
    void UnloadMenus() override;
    // Unloads the level select over a level; as the only scene, the level select goes to the game.
    void LevelSelectExit();
    // Unloads PC_Settings over another scene; as the only scene, loads the level select alone.
    void DisplayMenuExit();

    // Notices from the load manager.
    void MenuLoaded(Scene menuScene);
    void MenuUnloaded(Scene scene);
    // A scene of a level unloaded under a menu: the level select takes back its camera and input.
    void LevelsUnloaded();

    // Notes a safe-area change and passes the data to the open level select, display menu and
    // warning overlay. Null data: not measured yet.
    void DeviceDatasHasChanged(const DeviceManager::DeviceData* newDeviceData);
    void DeviceDatasHasChanged(const DeviceManager::DeviceData& newDeviceData) override { DeviceDatasHasChanged(&newDeviceData); }

    // The level select manager of a loaded scene (cached while it lives), or null.
    LevelSelectManager* GetLevelSelectManager();

    // A warning overlay whose scene failed to load clears the loading flag, so later warnings show.
    void Update() override;

    static void Describe(FieldTable<MenuManager>& t);

private:
    ::GameManager* Manager();
    const DeviceManager::DeviceData* CurrentDeviceData();
    void LoadAdditive(const std::string& name);
    void Unload(const std::string& name);
    void SetActiveAndLog(Scene scene, const char* what);
    void DeactivateDuplicates(Scene activeScene);
    DisplayMenuScript* GetDisplayMenu();

    Handle<::GameManager> gm_;
    Handle<LevelSelectManager> levelSelectManager_;
    Handle<DisplayMenuScript> displayMenu_;
    std::shared_ptr<AsyncOperation> overlayLoad_;
    // The additive menu loads still under way, by scene name.
    std::vector<std::pair<std::string, std::shared_ptr<AsyncOperation>>> menuLoads_;
};

// "LevelSelect", "WarningOverlay", ...
std::string MenuTypeName(MenuManager::MenuType type);
