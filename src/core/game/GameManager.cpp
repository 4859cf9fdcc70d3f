/*
 * Runs the start-up decision and serves as the meeting point for the other managers. Awake
 * registers the instance, picks the build settings and enters InitiliseFullGame, which either
 * restores saved progress or prepares a new game, and leaves the first scene's name for
 * FirstSceneName. Settings take effect through UpdateBuildSettings alone, before the game state
 * changes. The remaining methods find companions on demand, keep them in handles, and pass menu,
 * screen and low-memory notices on to them.
 */
#include "core/game/GameManager.h"

#include "core/analytics/AnalyticsManager.h"
#include "core/game/AddEndScene.h"
#include "core/game/BuildSettings.h"
#include "core/game/GameSettings.h"
#include "core/game/IGameLoading.h"
#include "core/game/IGameMenus.h"
#include "core/game/LogText.h"
#include "core/game/SaveVersionHandler.h"
#include "core/input/InputHandler.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSeams.h"
#include "core/services/AchievementManager.h"
#include "core/shared/EngineServices.h"
#include "core/text/TextManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "save/SaveDataGameManager.h"
#include "save/SaveManager.h"

HUSH_REGISTER_ENUM(GameManager::GameState,
                   {{"InitStateNotSat", GameManager::GameState::InitStateNotSat}, {"FullPlayGame", GameManager::GameState::FullPlayGame}});
HUSH_REGISTER_ENUM(GameManager::CheatMenu, {{"FullCheat", GameManager::CheatMenu::FullCheat},
                                            {"CheatSelection", GameManager::CheatMenu::CheatSelection},
                                            {"NoCheat", GameManager::CheatMenu::NoCheat}});
HUSH_REGISTER_COMPONENT(GameManager);

namespace {

// The engine's game manager and the build settings chosen for its start-up.
struct GameManagerState {
    // Kept among the engine's services rather than in a static, so the instance belongs to one
    // engine.
    Handle<GameManager> instance;
    std::string buildOverride;
};

// The level manager on the first active object tagged "MainGameObject" that has one, or null.
::LevelManager* FindLevelManager()
{
    Engine* engine = Engine::Current();
    return engine ? engine->FindFirst<::LevelManager>(ObjectQuery{.tag = "MainGameObject"}) : nullptr;
}

} // namespace

std::string GameStateName(GameManager::GameState state) { return EnumToString(state); }

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

GameManager* GameManager::Instance()
{
    GameManagerState* state = ExistingEngineService<GameManagerState>();
    return state ? state->instance.Get() : nullptr;
}

void GameManager::SetBuildOverride(const std::string& buildSettingsObjectName)
{
    if (GameManagerState* state = EngineService<GameManagerState>()) state->buildOverride = buildSettingsObjectName;
}

const std::string& GameManager::BuildOverride()
{
    // Gives the returned reference something to point to when no state exists yet.
    static const std::string none;
    GameManagerState* state = ExistingEngineService<GameManagerState>();
    return state ? state->buildOverride : none;
}

void GameManager::Describe(FieldTable<GameManager>& t) { t.Field("fullGameBuild", &GameManager::fullGameBuild); }

// An override is matched against the object names of the settings below the manager, inactive ones
// included, and the first match wins. The authored settings are the fallback, which may itself be
// null.
BuildSettings* GameManager::BuildSettingsToUse()
{
    const std::string& wanted = BuildOverride();
    if (wanted.empty()) return fullGameBuild.Get();
    // Gathered only for the error message, which lists what could have been chosen.
    std::vector<std::string> names;
    for (BuildSettings* settings : gameObject()->GetComponentsInChildren<BuildSettings>(true)) {
        if (settings->name() == wanted) return settings;
        names.push_back(settings->name());
    }
    Debug::LogError("Build settings \"" + wanted + "\" not found under " + name() + " (available: " + JoinNames(names) +
                    "); using " + (fullGameBuild ? fullGameBuild->name() : std::string("none")));
    return fullGameBuild.Get();
}

void GameManager::Awake()
{
    GameManagerState& state = Engine::Current()->services().Get<GameManagerState>();
    if (!state.instance) {
        DontDestroyOnLoad(gameObject());
        // Must be set before the settings are chosen below: BetaDebug and AddEndScene reach the
        // manager through Instance().
        state.instance = this;
        lowMemorySubscription_ = Engine::Current()->lowMemory.Subscribe([this] { OnLowMemory(); });
        Console::Log("Init", "GameManager Awake " + name() + " version " + Application::version());

        // The authored handle is overwritten with the result, so later uses of fullGameBuild
        // already include the override.
        fullGameBuild = BuildSettingsToUse();
        // Settings that sit elsewhere are moved under the manager, so that they persist with it
        // across scene loads.
        if (BuildSettings* build = fullGameBuild.Get(); build && build->gameObject()->parent() != gameObject())
            build->gameObject()->SetParent(gameObject(), false);

        // Without settings there are no save files or start level to work from, so only the state
        // is set. FirstSceneName then returns an empty name unless one is set.
        if (!fullGameBuild)
            UpdateBuildSettingsAndChangeGameState(GameState::FullPlayGame);
        else
            InitiliseFullGame();

        // Comes after the branch above, so the loader is told only once the state and the start-up
        // choices are settled.
        if (IGameLoading* loading = GetComponent<IGameLoading>()) loading->GameMangerInitilised();
    } else if (state.instance.Get() != this) {
        gameObject()->SetActive(false);
        Destroy(gameObject());
    }
}

void GameManager::UpdateBuildSettingsAndChangeGameState(GameState newState)
{
    // The same state again is ignored entirely, so the settings are not applied a second time
    // either. Otherwise they are applied first, and whatever runs after the state change finds the
    // new ones.
    if (newState == currentState) return;
    if (newState == GameState::FullPlayGame) UpdateBuildSettings(fullGameBuild.Get());
    ChangeGameState(newState);
}

void GameManager::ChangeGameState(GameState newState)
{
    if (newState == currentState) return;
    Console::Log("Init", "ChangeGameState newState " + GameStateName(newState) + " oldState " + GameStateName(currentState));
    currentState = newState;
}

// Swaps the end scenes, then the console filter, and only then the chosen settings. Null is
// accepted and means that no settings are in force; passing the current ones does nothing.
void GameManager::UpdateBuildSettings(BuildSettings* newSettings)
{
    BuildSettings* old = _chosenBuildSettings.Get();
    if (newSettings == old) return;
    const std::string line = "Changed BuildSettings" + (newSettings ? newSettings->name() : std::string("null")) + " old " +
                             (old ? old->name() : std::string("null"));
    // The old settings are still the chosen ones here, so their betaDebugOn decides whether this
    // line appears. On the first choice there are none, and only the Init log gets it.
    BetaDebug(line);
    Console::Log("Init", line);

    AddEndScene* oldEnd = old ? old->GetComponent<AddEndScene>() : nullptr;
    AddEndScene* newEnd = newSettings ? newSettings->GetComponent<AddEndScene>() : nullptr;
    if (oldEnd && newEnd) {
        // End scenes on objects of the same name count as the same, and the level's list is left
        // alone. Otherwise the old scene is removed before the new one is appended.
        if (oldEnd->name() != newEnd->name()) {
            oldEnd->RemoveEndScene();
            newEnd->AddScene();
        }
    } else if (oldEnd) {
        oldEnd->RemoveEndScene();
    } else if (newEnd) {
        newEnd->AddScene();
    }

    filterConsoleDebugOn = newSettings && newSettings->filterConsoleDebug;
    Console::SetEnabled(filterConsoleDebugOn);
    _chosenBuildSettings = newSettings;
    InputHandler::AddBuildSettings(newSettings);
}

// Tries to resume first and falls through to a new game whenever no usable progress comes out of
// the save. A resumed game returns early with the main menu as its first scene, so the level setup
// at the end never overwrites restored states.
void GameManager::InitiliseFullGame()
{
    Debug::Log("InitiliseFullGame old state " + GameStateName(currentState));
    UpdateBuildSettingsAndChangeGameState(GameState::FullPlayGame);
    BuildSettings* build = ChosenBuildSettings();
    if (!build) return;

    SaveManager& saves = SaveManager::Current();
    // Has to come before the other save calls, since it decides which files they work on.
    saves.SetFiles(build->ReleaseBuild, build->demoBuild);
    saves.RemoveStaleTemporaries();
    saves.LoadSaveInfo();
    if (build->saveGameProgress) saves.SetAsideWhatIsNotAProgressFile();

    if (build->saveGameProgress && saves.HasSaveForGame()) {
        // The small info file alone must not cost the progress: without it the versions are taken
        // to be the build's and the progress is read.
        if (!saves.saveInfo) {
            Console::LogWarning("Save", "InitiliseFullGame the progress file has no readable info file; rebuilding it from "
                                        "the build's save versions");
            saves.StartSaveInfo(build->gameSaveVersion, build->levelSaveVersion);
        }
        SaveVersionHandler* versions = GetComponent<SaveVersionHandler>();
        // Runs before the progress is read, so a change of save version is dealt with before any
        // record is loaded.
        if (versions) versions->CheckVersionAndUpdate(build);
        std::unique_ptr<SaveDataGameManager> progress = saves.LoadGameProgress();
        // A record without levels cannot restore a game that has some. It is set aside, and
        // resetting the pointer leads on to the new game.
        if (progress && progress->levelSaveData.empty() && NumberOfLevels() > 0) {
            saves.SetProgressAside("the progress holds no level records");
            progress.reset();
        }
        // Valid positions run from 0 to one less than the number of levels. With five levels, 4 is
        // accepted, while 5 and -1 are set aside. This is checked before InsertSaveData, so that
        // no level has been touched when the record is refused.
        if (progress && (progress->currentLevelNum < 0 || progress->currentLevelNum >= NumberOfLevels())) {
            saves.SetProgressAside("the progress names the level " + std::to_string(progress->currentLevelNum) +
                                   " of " + std::to_string(NumberOfLevels()) + " as current");
            progress.reset();
        }
        if (progress) {
            const bool whole = InsertSaveData(*progress);
            AdjustLevelData();
            // Done after the restore, because the build's states are meant to replace those that
            // came from the record.
            if (versions && versions->OverWriteLevelStates()) {
                Debug::Log("OverWriteLevelStates");
                SetLevelStates(build->GetLevetState());
            }
            // The file as it was is kept, and what could be read is saved in its place at once, so
            // no later start reads the damage again.
            if (!whole && saves.SetProgressAside("the progress holds values that could not be read; the rest is read"))
                SaveGameProgress();
            if (IGameMenus* menus = MenuManager()) _firstSceneName = menus->MainMenuName();
            return;
        }
        // Nothing usable was read (a damaged file is kept aside, one of another save version under
        // its version): a new game from the build's levels.
        Console::LogWarning("Save", "InitiliseFullGame no progress was read; starting from the build's levels");
    }

    // Readies the levels and writes their states directly; SetLevelStates then applies the same
    // list through the manager's own path.
    build->InitLevels(Levels());
    SetLevelStates(build->GetLevetState());
    _currentLevel = GetLevelDataFromIndex(build->StartLevelIndex);
    if (!_currentLevel)
        Debug::LogError("InitiliseFullGame no level at StartLevelIndex " + std::to_string(build->StartLevelIndex) + " of " +
                        build->name() + " (" + std::to_string(NumberOfLevels()) + " levels)");
    // Save info that was loaded or rebuilt above is kept; new info is started only when there is
    // none.
    if (!saves.saveInfo) saves.StartSaveInfo(build->gameSaveVersion, build->levelSaveVersion);
    // Without a start level the name stays empty, and FirstSceneName falls back to the Loading
    // menu.
    _firstSceneName = _currentLevel ? _currentLevel->GetCurrentSceneName() : std::string();
}

void GameManager::StartFullGame()
{
    BetaDebug("StartFullGame GameState " + GameStateName(currentState));
    // After a normal Awake the state is already FullPlayGame, so the start-up work is not repeated
    // and only the loading goes on.
    if (currentState != GameState::FullPlayGame) InitiliseFullGame();
    if (IGameLoading* loading = GetComponent<IGameLoading>()) loading->LoadInitilisedGameWhenResolutionIsReady();
}

std::string GameManager::FirstSceneName()
{
    if (!_firstSceneName.empty()) return _firstSceneName;
    // Returns without storing anything, so a later call can still decide once settings have been
    // chosen.
    if (!ChosenBuildSettings()) return {};
    if (IGameMenus* menus = MenuManager()) _firstSceneName = menus->MenuNameFromType(MenuType::Loading);
    return _firstSceneName;
}

// The cached handles are trusted only while all of them are alive. If one of five levels is gone,
// the whole list is read again from the hierarchy, which keeps positions in line with the objects.
// An empty cache is read again at each call.
std::vector<LevelData*> GameManager::Levels()
{
    bool stale = _levels.empty();
    for (const auto& level : _levels)
        if (!level) stale = true;
    if (stale) {
        _levels.clear();
        for (LevelData* level : gameObject()->GetComponentsInChildren<LevelData>(false)) _levels.emplace_back(level);
    }
    std::vector<LevelData*> out;
    out.reserve(_levels.size());
    for (const auto& level : _levels) out.push_back(level.Get());
    return out;
}

::GameSettings* GameManager::GameSettings() const { return GetComponent<::GameSettings>(); }

IGameMenus* GameManager::MenuManager()
{
    // This and the companion getters below search only while their handle is empty. A companion
    // that is not found is looked for again at the next call, so callers must accept null.
    if (!_menuManager) _menuManager = GetComponent<IGameMenus>();
    return _menuManager.Get();
}

::DeviceManager* GameManager::DeviceManager()
{
    if (!_deviceManager) _deviceManager = GetComponent<::DeviceManager>();
    return _deviceManager.Get();
}

::AchievementManager* GameManager::AchievementManager()
{
    if (!_achievementManager) _achievementManager = GetComponent<::AchievementManager>();
    return _achievementManager.Get();
}

::TextManager* GameManager::TextManager()
{
    if (!_textManager) _textManager = GetComponent<::TextManager>();
    return _textManager.Get();
}

::AnalyticsManager* GameManager::AnalyticsManager()
{
    if (!_am) _am = GetComponent<::AnalyticsManager>();
    return _am.Get();
}

::LevelManager* GameManager::LevelManager()
{
    // Unlike the companions, this one belongs to a level scene. Once that scene is gone the handle
    // is empty and the tagged object is searched for again.
    if (!_levelManager) _levelManager = FindLevelManager();
    return _levelManager.Get();
}

ILevelInterface* GameManager::LevelUIManager()
{
    ::LevelManager* levelManager = LevelManager();
    return levelManager ? levelManager->UIManager() : nullptr;
}

void GameManager::SetNewLevelManager()
{
    // Searches even if the handle still holds a live manager, since the old scene's one could
    // otherwise be kept after a new scene has come in.
    _levelManager = FindLevelManager();
    if (!_levelManager) Debug::LogWarning("Could not find LevelManager for " + SceneManager::GetActiveScene().name());
}

// Static, so that components can call it without holding a manager; without an instance or chosen
// settings the text is dropped.
void GameManager::BetaDebug(const std::string& debugString)
{
    GameManager* gm = Instance();
    BuildSettings* build = gm ? gm->ChosenBuildSettings() : nullptr;
    if (build && build->betaDebugOn) Debug::Log("Beta: " + debugString + "\n");
}

std::string GameManager::GetVersion() const
{
    std::string version = Application::version();
    // On a phone, version 1.2 with build number 7 reads "1.2 b 7"; elsewhere it stays "1.2".
    if (BuildSettings* build = ChosenBuildSettings(); build && Application::isMobilePlatform())
        version += " b " + std::to_string(build->buildNumber);
    return version;
}

bool GameManager::AnalyticsOn() const
{
    BuildSettings* build = ChosenBuildSettings();
    return build && build->analyticsOn;
}

void GameManager::SubmitToTrello()
{
    // The report is written locally by the form; nothing is sent anywhere.
    ::LevelManager* level = LevelManager();
    ILevelInterface* ui = level ? level->UIManager() : nullptr;
    if (ui && ui->SubmitFeedbackForm()) {
        Debug::Log("Submit");
        return;
    }
    Debug::Log("Could not submit to Trello");
}

void GameManager::RemoveSaveFiles() { SaveManager::Current().RemoveAllFiles(); }

void GameManager::RemoveAllSaves() { SaveManager::Current().RemoveProgressAndLevelSave(); }

// The level interface is told only when the current level is loaded or the level manager's object
// carries a tutorial scene, which needs no loaded level. The menus are told in either case.
void GameManager::DeviceDatasHasChanged(const DeviceManager::DeviceData& newData)
{
    if (::LevelManager* levelManager = LevelManager()) {
        const LevelData* level = CurrentLevel();
        const bool tutorial = levelManager->GetComponent<ITutorialScene>() != nullptr;
        if ((level && level->IsLoaded()) || tutorial)
            if (ILevelInterface* ui = levelManager->UIManager()) ui->DeviceDatasHasChanged(newData, false);
    }
    if (IGameMenus* menus = MenuManager()) menus->DeviceDatasHasChanged(newData);
}

void GameManager::MenuLoaded()
{
    if (LevelData* level = CurrentLevel()) level->AddAnalyticsForMenuLoaded();
}

void GameManager::MenuUnloaded(Scene /*scene*/)
{
    ::LevelManager* levelManager = LevelManager();
    // Goes on only with a level manager present and a scene count of exactly two; in other cases
    // neither the level nor the analytics hear of the unloading.
    if (!levelManager || SceneManager::sceneCount() != 2) return;
    if (!Application::isMobilePlatform() && !Application::isEditor()) {
        ::DeviceManager* device = DeviceManager();
        ILevelInterface* ui = levelManager->UIManager();
        // On desktop builds outside the editor the level interface receives the current screen
        // data again, before the level manager learns that the menu is gone. Nothing is sent while
        // the device manager holds no data.
        if (device && device->CurrentData && ui) ui->DeviceDatasHasChanged(*device->CurrentData, true);
    }
    levelManager->MenuUnloaded();
    if (LevelData* level = CurrentLevel()) level->AddAnalyticsForMenuUnloaded();
}

void GameManager::OnApplicationFocus(bool focused) { BetaDebug(std::string("OnApplicationFocus ") + BoolText(focused)); }

void GameManager::OnApplicationPause(bool paused) { BetaDebug(std::string("OnApplicationPause ") + BoolText(paused)); }

void GameManager::OnApplicationQuit()
{
    // The exit event comes from the analytics manager's own quit notice, after the active scene's
    // unloaded event, whatever order the two components sit in.
    BetaDebug("OnApplicationQuit");
}

void GameManager::OnLowMemory()
{
    Debug::LogWarning("GameManager OnLowMemory");
    if (::AnalyticsManager* analytics = AnalyticsManager()) {
        // An exception from the analytics event is logged and goes no further, so the release of
        // unused assets below still takes place.
        try {
            analytics->AddInGameEvent("NQ_LowMemory");
        } catch (const std::exception& e) {
            Debug::LogError(e.what());
        }
    }
    Engine::Current()->ReleaseUnusedAssets();
}
