#pragma once

// What the game state asks of the menus, which live on a higher floor: the menu manager on the
// persistent "GameManager" object implements IGameMenus, and GameManager::MenuManager() hands it
// out. The menu kinds and the warning kinds are declared here so that the game state can name
// them; the menu manager and the warning overlay keep them under their own names.

#include "core/device/DeviceManager.h"

#include <string>

// The kinds of menu scene in the menu manager's table.
enum class MenuType { LevelSelect = 0, WarningOverlay = 4, Loading = 5, PC_ExitOverlay = 6, PC_Settings = 7, PC_DemoMenu = 8 };

// The warnings the warning overlay shows.
enum class WarningMessageType {
    MemoryFull = 4,
    AchievementsNotAvailable = 5,
    AchievementsNotSignedIn = 6,
    AchievementsOfflineError = 7,
    SteamOverlayDisabled = 8,
    DefaultError = 9,
};

class IGameMenus {
public:
    virtual ~IGameMenus() = default;

    // The scene name of the first table row of that kind; the empty name (with a warning) when none.
    virtual std::string MenuNameFromType(MenuType menuType) = 0;
    // The main menu's scene name for the chosen build settings.
    virtual std::string MainMenuName() = 0;
    // The active scene is a menu scene.
    virtual bool IsMenuActive() const = 0;
    // The main menu, as the only scene (asynchronously) or additively over the running scenes.
    virtual void LoadMainMenu() = 0;
    virtual void AddMainMenu() = 0;
    // The warning overlay, additively, showing type; one at a time.
    virtual void AddWarningOverlay(WarningMessageType type) = 0;
    // Unloads every loaded menu scene.
    virtual void UnloadMenus() = 0;
    // New screen data for the open menus.
    virtual void DeviceDatasHasChanged(const DeviceManager::DeviceData& newDeviceData) = 0;
};
