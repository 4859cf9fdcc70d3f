#pragma once

// The one component that lives for the whole run. It sits on the persistent object "GameManager"
// (the prefab that the start scene "InitialiseGameScene" places, and that a run started directly
// in another scene instances before that scene), beside its companions (load, menu, device,
// resolution, achievement, text, analytics and master volume managers, the game settings and the
// save version handler), with one child object per level (LevelData) and the build settings
// objects (BuildSettings). It decides which build settings are in force, holds the game state and the
// level list with the current level, decides the first scene at start-up, moves the player through
// levels and scenes, writes the game progress, and is the hub through which other parts reach its
// companions. The first instance registers itself as the engine's game manager (Instance()); a
// later duplicate switches its own object off and destroys it.

#include "core/device/DeviceManager.h"
#include "core/game/LevelData.h"
#include "core/level/LevelContext.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

#include <memory>
#include <string>
#include <vector>

class AchievementManager;
class AnalyticsManager;
class BuildSettings;
class GameSettings;
class InventoryHandler;
class LevelManager;
class IGameMenus;
class ILevelInterface;
class SaveDataGameManager;
class TextManager;

class GameManager : public Behaviour {
public:
    enum class GameState { InitStateNotSat = 0, FullPlayGame = 1 };
    enum class CheatMenu { FullCheat = 0, CheatSelection = 1, NoCheat = 2 };

    GameManager();
    ~GameManager() override;

    // The current engine's live instance; null before start-up and without an engine.
    static GameManager* Instance();
    // Chooses, for the current engine's next start-up, the build settings object (a child of the manager object) of
    // this object name instead of the authored `fullGameBuild` (the --build option). An unknown
    // name is logged as an error and the authored one is used. Empty: the authored one.
    static void SetBuildOverride(const std::string& buildSettingsObjectName);
    static const std::string& BuildOverride();

    // Authored and run-time fields, in declaration order.
    Handle<BuildSettings> fullGameBuild;
    bool filterConsoleDebugOn = false;
    bool initFromSaveChosen = false; // set by LoadLevelFromSave, never cleared in the run
    std::unique_ptr<SaveDataGameManager> saveDataGameManager;
    GameState currentState = GameState::InitStateNotSat;
    std::string loadedLevelSceneName;
    bool audioIsMuted = false;

    // The scene loaded once start-up is done. When none was decided but build settings are chosen,
    // the Loading menu scene (stored); without build settings the empty name.
    std::string FirstSceneName();
    void SetFirstSceneName(const std::string& name) { _firstSceneName = name; }
    GameState State() const { return currentState; }
    BuildSettings* ChosenBuildSettings() const { return _chosenBuildSettings.Get(); }
    bool GoToNextSceneBeforeSave() const { return _goToNextSceneBeforeSave; }
    void SetGoToNextSceneBeforeSave(bool flag) { _goToNextSceneBeforeSave = flag; }
    // The LevelData components of the manager's active children, depth first in hierarchy order (cached).
    std::vector<LevelData*> Levels();
    LevelData* CurrentLevel() const { return _currentLevel.Get(); }
    void SetCurrentLevel(LevelData* level) { _currentLevel = level; }
    bool TutorialHasPlayed() const { return _tutorialHasPlayed; }
    void SetTutorialHasPlayed(bool flag) { _tutorialHasPlayed = flag; }

    // Companions on the manager object (cached, except GameSettings).
    ::GameSettings* GameSettings() const;
    // The menus (the menu manager).
    IGameMenus* MenuManager();
    ::DeviceManager* DeviceManager();
    ::AchievementManager* AchievementManager();
    ::TextManager* TextManager();
    ::AnalyticsManager* AnalyticsManager();
    // The level manager of the object tagged "MainGameObject" (cached while its scene lives); null
    // outside level scenes, and so are the two below.
    ::LevelManager* LevelManager();
    ILevelInterface* LevelUIManager();
    // The level's inventory (T is the inventory handler's class, known to the floors that use it).
    template <class T = ::InventoryHandler>
    T* InventoryHandler()
    {
        LevelContext* context = LevelManager() ? LevelContext::Current() : nullptr;
        return context ? context->Inventory<T>() : nullptr;
    }

    // "Beta: " + text + "\n" on the platform log when the chosen build settings switch betaDebugOn
    // on; nothing otherwise (also without a game manager).
    static void BetaDebug(const std::string& debugString);
    // The application version; on phone platforms with build settings, followed by " b " + buildNumber.
    std::string GetVersion() const;
    bool AnalyticsOn() const;
    bool IsAudioMuted() const { return audioIsMuted; }
    void MuteAudio(bool mute) { audioIsMuted = mute; }
    // Submits the level's feedback form (its report written locally, with "Submit" logged); logs
    // "Could not submit to Trello" when the level has no feedback form.
    void SubmitToTrello();
    void RemoveSaveFiles();
    void RemoveAllSaves();

    // Start-up.
    void UpdateBuildSettingsAndChangeGameState(GameState newState);
    // The first-scene decision: chooses the build settings, points the save manager at its files,
    // resumes the progress or sets the levels up from the build settings.
    void InitiliseFullGame();
    // Called by the load manager once the loading screen is done: loads the first scene as soon as
    // the resolution manager is ready.
    void StartFullGame();
    // New screen data: relayed to the level interface and the menus.
    void DeviceDatasHasChanged(const DeviceManager::DeviceData& newData);
    // Menu bookkeeping of the current level.
    void MenuLoaded();
    void MenuUnloaded(Scene scene);

    // Level queries.
    int NumberOfLevels();
    LevelData* GetLevelDataFromIndex(int index);
    // The level at position num when num is inside the list and some level has that number.
    LevelData* GetLevelDataFromNumber(int num);
    LevelData* GetLevelDataFromSceneName(const std::string& sceneName);
    bool IsLevelOrCutscene(const std::string& sceneName);
    // The first level at position levelnum or later that is not Skip; null when none.
    LevelData* FindNextLevel(int levelnum);
    bool OtherLevelsInProgress(const LevelData* level);
    bool AnyLevelsInProgress();
    bool AnyLevelsLoaded();
    bool IsLevelLoaded();
    bool IsLevelLoaded(int num);
    bool IsLastLevel(int levelNum);
    bool IsMenuActive();
    // True only for a scene of the build list; otherwise logs the scene's name and build index.
    bool IsSceneAvailableFromSceneManager(const std::string& sceneName);

    // Level operations.
    // Gives level i the state states[i]; levels without an entry keep theirs, with a warning.
    void SetLevelStates(const std::vector<LevelData::PlayState>& states);
    void AdjustLevelData();
    void InsertScene(const LevelData::SceneData& sceneData, int levelNum, int sceneNum);
    void UnlockNextLevel();
    void ShouldGoToNextSceneBeforeSave();
    void ProgressLevelForSave();
    void SaveGameProgress();
    // The progress record: one level record per level in list order, the current level's number
    // (0 without one), the tutorial flag.
    SaveDataGameManager CreateSaveData();
    // Without a current level nothing changes. Otherwise the current level, the level records by
    // position (none when the record holds fewer records than the game has levels: an error is
    // logged) and the tutorial flag.
    void UpdateSaveData(SaveDataGameManager& record);
    // Applies a read record: the current level becomes the level at position currentLevelNum;
    // record i goes to level i; then the tutorial flag. A differing level count is warned about. A
    // position without a level is logged and stops the restore there (the tutorial flag is then
    // not applied). True when the whole record was applied: every field read and taken.
    bool InsertSaveData(const SaveDataGameManager& record);
    // Run by the load manager for every loaded scene that is neither a menu nor the start scene.
    void UpdateAllOnSceneLoadBeforeStart(const std::string& sceneName);
    void SetNewLevelManager();
    // Called when a scene has ended: next scene, next level or main menu; then the progress save.
    void SceneCompletedLoadNext();
    void GoToNextLevel();
    void LoadLevelFromStart(LevelData* level);
    void StartFirstLevel();
    void RestartLevel(LevelData* level, bool deleteSave);
    void LoadLevelFromMenu(LevelData* level);
    void LoadLevelFromSave(LevelData* level);
    void RemoveBeforeNextScene(LevelData* nextLevel);
    void UpdateZoomOutCount();
    void UpdateRunCount();

    void Awake() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    // The platform's low-memory notice.
    void OnLowMemory();

    static void Describe(FieldTable<GameManager>& t);

private:
    void UpdateBuildSettings(BuildSettings* newSettings);
    void ChangeGameState(GameState newState);
    BuildSettings* BuildSettingsToUse();
    void LoadSceneSingle(const std::string& name);

    std::string _firstSceneName;
    Handle<BuildSettings> _chosenBuildSettings;
    bool _goToNextSceneBeforeSave = false;
    std::vector<Handle<LevelData>> _levels;
    Handle<::DeviceManager> _deviceManager;
    Handle<::AchievementManager> _achievementManager;
    Handle<IGameMenus> _menuManager;
    Handle<::TextManager> _textManager;
    Handle<::AnalyticsManager> _am;
    bool _tutorialHasPlayed = false;
    Handle<LevelData> _currentLevel;
    Handle<::LevelManager> _levelManager;
    Subscription lowMemorySubscription_;
};

// "InitStateNotSat" / "FullPlayGame".
std::string GameStateName(GameManager::GameState state);
