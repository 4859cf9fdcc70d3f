#pragma once

// The main menu's level select. The scene shows one of two layers at a time: the level layer, a
// horizontal snap scroll of level buttons with the chapter, headline and description of the
// focused level, and the play layer, one or two large play buttons for a chosen level. The manager
// runs every move between the two layers and out of the menu (into the game, to the settings menu,
// to the exit overlay), owns the menu cover, the level select's state and the pair of states of
// the move under way, and picks the layout presets of the level select and of the top button row
// for the device and hands them to the layers. The menu manager loads its scene and calls the
// entry points; buttons of the scene call the bound operations. Lives with the level select scene.

#include "core/device/DeviceManager.h"
#include "platform/base/Handle.h"
#include "platform/content/AssetRef.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "ui/menus/LevelSelectLayout.h"
#include "ui/menus/LevelSelectTransition.h"

class FadeTool;
class FeedbackManager;
class GameManager;
class LevelData;
class LevelSelectLayerLevel;
class LevelSelectLayerPlay;
class SettingsLevelSelectAll;
class SettingsLevelSelectSpecific;
class SettingsTopButtons;
class TextManager;

class LevelSelectManager : public Behaviour {
public:
    using LevelSelectState = ::LevelSelectState;
    using PlayOptions = LevelSelectPlayOptions;

    // Authored.
    float layerChangeDuration = -1.0f;
    float topButtonInactiveForTime = 0.5f;
    bool testState = false;
    bool startOnPlayLayer = false;
    int levelToTest = -1;
    Handle<GameObject> levelSelectSettingsParent;
    Handle<GameObject> menuButtonsSettingsParent;
    Handle<GameObject> buildVersionButton; // carries the build version text (optional)
    // The cover over the menu (the child "Cover" when not set), the menu camera's object and the
    // scene's event system object.
    Handle<FadeTool> cover;
    Handle<GameObject> menuCamera;
    Handle<GameObject> eventSystem;

    LevelSelectTransition transition;
    LevelSelectState state = LevelSelectState::None;
    Handle<SettingsLevelSelectSpecific> currentLevelSelectSettings;
    Handle<SettingsTopButtons> currentMenuButtonsSettings;

    // What the menu manager has done to it, for the state dump and tests.
    bool setupDone = false;
    int deviceDataUpdates = 0;
    bool lastSafeAreaNeedsUpdate = false;
    bool levelsUnloaded = false;

    // Without testState: levelToTest -1 and startOnPlayLayer off; with it, a warning.
    void Awake() override;
    // The feedback button goes unless the build shows it alone; on phones the cancel button shows
    // while the current level's scene is loaded.
    void Start() override;
    // Desktop, with the level select the active scene: Escape (idle pair) or the screen-switch keys.
    void Update() override;

    // Called by the menu manager.
    void SetupBeforeDeviceData();
    void DeviceDatasHasChanged(const DeviceManager::DeviceData* deviceData, bool safeAreaNeedsUpdate);
    // Idle pair only: the cover fades out, then its object goes; the top buttons rest a while.
    void FadeCoverOut();
    // Switches the menu camera's and the event system's objects on again.
    void LevelsUnloaded();
    // Idle pair only: the cover fades in, then a level still loaded under the menu is taken up
    // where it was left; otherwise the current level is resumed or restarted.
    void GoToGameWithCoverFade();

    // Bound to buttons.
    void CancelPressed();
    void PlayLayerCancelClicked();
    void GoToDisplayMenu();
    void Exit();
    void ShowAchivements();
    // Takes the toggle's object (it carries the sound on/off button).
    void ToggleAudio(GameObject* audioToggle);

    // Called by the layers; each refused unless the pair is idle.
    void GoFromLevelLayerToPlayLayer(LevelData* level, const SpriteAsset& levelImage);
    void GoFromLevelLayerToGame(LevelData* selectedLevel, PlayOptions options);
    void GoFromPlayLayerToGame(LevelData* selectedLevel, PlayOptions options);

    // Lookups.
    SettingsLevelSelectAll* SharedSettings();
    ::TextManager* TextManager();
    ::GameManager* GameManager();
    LevelSelectLayerLevel* LevelLayer();
    LevelSelectLayerPlay* PlayLayer();
    FadeTool* Cover();
    LevelSelectState CurrentState() const { return state; }

    static void Describe(FieldTable<LevelSelectManager>& t);

private:
    void EscapePressed();
    void GoToLevelLayer();
    void GoToPlayLayer(LevelData* level, const SpriteAsset& playImage);
    void GoToGame(LevelData* level, PlayOptions buttonType);
    void ChangeMenuState(LevelSelectState newState);
    void CoverAndThen(std::function<void()> then);
    FeedbackManager* Feedback();
    // The feedback form closes when the level layer is left.
    void HideFeedbackForm();
    bool IsLevelSelectScene();

    Handle<SettingsLevelSelectAll> _settings;
    bool settingsLooked_ = false;
    Handle<LevelSelectLayerLevel> _selectionLayer;
    Handle<LevelSelectLayerPlay> _playLayer;
    Handle<::TextManager> _textManager;
    Handle<::GameManager> _gameManager;
    Handle<FadeTool> _cover;
    Handle<FeedbackManager> _fm;
    Handle<LevelData> testLevel_;
};
