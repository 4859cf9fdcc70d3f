#pragma once

// The hub of one level scene, on the scene's object tagged "MainGameObject": it reaches the game
// manager and the level's managers, holds the input state (player or timeline input), owns the
// level save handler, and reacts when a menu closes over the level. Lives as long as its scene.
// This is the part the start-up and the progression call; the level start on its layers, timeline
// control, pause and scene end come with the level's layers.

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <memory>
#include <string>

class BuildSettings;
class GameManager;
class InventoryHandler;
class LevelSaveHandler;
class LevelUIManager;

class LevelManager : public Behaviour {
public:
    enum class InputState { GameUserInput = 0, TimelineInput = 1, DialogTimelineInput = 2 };

    LevelManager();
    ~LevelManager() override;

    // Authored.
    bool useIntroTimeline = false;
    bool demoEndScene = false;
    bool goToNextScene = true;

    InputState state = InputState::GameUserInput;

    // The GameManager on the active object named "GameManager" (cached).
    ::GameManager* GameManager();
    // Created on first use.
    LevelSaveHandler* LevelSave();
    // The game manager's chosen build settings; not cached.
    BuildSettings* Settings();
    // The in-level interface and the inventory; null until the level's interface exists.
    ::LevelUIManager* UIManager() { return nullptr; }
    ::InventoryHandler* Inventory() { return nullptr; }
    InputState GameState() const { return state; }

    // A current level is known and its current scene may be saved.
    bool IsLevelSaveable();
    // A menu scene is active.
    bool IsMenuLoaded();

    // Level start: builds the level save record, applies alwaysUseIntroTimeline.
    void Start() override;
    // A menu closed over the level.
    void MenuUnloaded();
    // The scene has ended: the game manager moves on (the argument is not used).
    void LoadNextScene(bool shouldFadeOut);
    void ChangeGameState(InputState newState);

    static void Describe(FieldTable<LevelManager>& t);

private:
    Handle<::GameManager> gameManager;
    std::unique_ptr<LevelSaveHandler> _levelSaveManager;
};

// "GameUserInput", "TimelineInput", "DialogTimelineInput".
std::string InputStateName(LevelManager::InputState state);
