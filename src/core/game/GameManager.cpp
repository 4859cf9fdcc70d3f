#include "core/game/GameManager.h"

#include "core/analytics/AnalyticsManager.h"
#include "core/game/AddEndScene.h"
#include "core/game/BuildSettings.h"
#include "core/game/GameSettings.h"
#include "core/game/LevelStateDump.h"
#include "core/game/LoadManager.h"
#include "core/game/LogText.h"
#include "core/input/InputHandler.h"
#include "core/level/LevelManager.h"
#include "core/services/AchievementManager.h"
#include "core/text/TextManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "save/SaveDataGameManager.h"
#include "save/SaveManager.h"
#include "save/SaveVersionHandler.h"
#include "ui/menus/MenuManager.h"

HUSH_REGISTER_ENUM(GameManager::GameState,
                   {{"InitStateNotSat", GameManager::GameState::InitStateNotSat}, {"FullPlayGame", GameManager::GameState::FullPlayGame}});
HUSH_REGISTER_ENUM(GameManager::CheatMenu, {{"FullCheat", GameManager::CheatMenu::FullCheat},
                                            {"CheatSelection", GameManager::CheatMenu::CheatSelection},
                                            {"NoCheat", GameManager::CheatMenu::NoCheat}});
HUSH_REGISTER_COMPONENT(GameManager);

Handle<GameManager> GameManager::instance;

namespace {

std::string& BuildOverrideName()
{
    static std::string name;
    return name;
}

// The component on the first active object with that tag in the loaded scenes, or null.
template <class T>
T* FindOnTaggedObject(const std::string& tag)
{
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    T* found = nullptr;
    engine->ForEachObject(false, [&](GameObject& object) {
        if (!found && object.activeInHierarchy() && object.CompareTag(tag)) found = object.GetComponent<T>();
    });
    return found;
}

} // namespace

std::string GameStateName(GameManager::GameState state) { return EnumToString(state); }

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::ResetForTests()
{
    instance.Reset();
    BuildOverrideName().clear();
}

void GameManager::SetBuildOverride(const std::string& buildSettingsObjectName) { BuildOverrideName() = buildSettingsObjectName; }

const std::string& GameManager::BuildOverride() { return BuildOverrideName(); }

void GameManager::Describe(FieldTable<GameManager>& t) { t.Field("fullGameBuild", &GameManager::fullGameBuild); }

BuildSettings* GameManager::BuildSettingsToUse()
{
    const std::string& wanted = BuildOverrideName();
    if (wanted.empty()) return fullGameBuild.Get();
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
    if (!instance) {
        DontDestroyOnLoad(gameObject());
        instance = this;
        lowMemorySubscription_ = Engine::Current()->lowMemory.Subscribe([this] { OnLowMemory(); });
        RegisterLevelStateDump();
        Console::Log("Init", "GameManager Awake " + name() + " version " + Application::version());

        fullGameBuild = BuildSettingsToUse();
        if (BuildSettings* build = fullGameBuild.Get(); build && build->gameObject()->parent() != gameObject())
            build->gameObject()->SetParent(gameObject(), false);

        if (!fullGameBuild)
            UpdateBuildSettingsAndChangeGameState(GameState::FullPlayGame);
        else
            InitiliseFullGame();

        if (LoadManager* loadManager = GetComponent<LoadManager>()) loadManager->GameMangerInitilised();
    } else if (instance.Get() != this) {
        gameObject()->SetActive(false);
        Destroy(gameObject());
    }
}

void GameManager::UpdateBuildSettingsAndChangeGameState(GameState newState)
{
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

void GameManager::UpdateBuildSettings(BuildSettings* newSettings)
{
    BuildSettings* old = _chosenBuildSettings.Get();
    if (newSettings == old) return;
    const std::string line = "Changed BuildSettings" + (newSettings ? newSettings->name() : std::string("null")) + " old " +
                             (old ? old->name() : std::string("null"));
    BetaDebug(line);
    Console::Log("Init", line);

    AddEndScene* oldEnd = old ? old->GetComponent<AddEndScene>() : nullptr;
    AddEndScene* newEnd = newSettings ? newSettings->GetComponent<AddEndScene>() : nullptr;
    if (oldEnd && newEnd) {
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

void GameManager::InitiliseFullGame()
{
    Debug::Log("InitiliseFullGame old state " + GameStateName(currentState));
    UpdateBuildSettingsAndChangeGameState(GameState::FullPlayGame);
    BuildSettings* build = ChosenBuildSettings();
    if (!build) return;

    SaveManager::SetFiles(*build);
    SaveManager::LoadSaveInfo();

    if (build->saveGameProgress && SaveManager::HasSaveForGame() && SaveManager::saveInfo) {
        SaveVersionHandler* versions = GetComponent<SaveVersionHandler>();
        if (versions) versions->CheckVersionAndUpdate(build);
        SaveManager::LoadGameProgress(*this);
        AdjustLevelData();
        if (versions && versions->OverWriteLevelStates()) {
            Debug::Log("OverWriteLevelStates");
            SetLevelStates(build->GetLevetState());
        }
        if (::MenuManager* menus = MenuManager()) _firstSceneName = menus->MainMenuName();
        return;
    }

    build->InitLevels(Levels());
    SetLevelStates(build->GetLevetState());
    _currentLevel = GetLevelDataFromIndex(build->StartLevelIndex);
    if (!_currentLevel)
        Debug::LogError("InitiliseFullGame no level at StartLevelIndex " + std::to_string(build->StartLevelIndex) + " of " +
                        build->name() + " (" + std::to_string(NumberOfLevels()) + " levels)");
    if (!SaveManager::saveInfo) {
        SaveManager::InitSaveInfoFromBuildSettings(*build);
        SaveManager::SaveSaveInfo();
    }
    _firstSceneName = _currentLevel ? _currentLevel->GetCurrentSceneName() : std::string();
}

void GameManager::StartFullGame()
{
    BetaDebug("StartFullGame GameState " + GameStateName(currentState));
    if (currentState != GameState::FullPlayGame) InitiliseFullGame();
    if (LoadManager* loadManager = GetComponent<LoadManager>()) loadManager->LoadInitilisedGameWhenResolutionIsReady();
}

std::string GameManager::FirstSceneName()
{
    if (!_firstSceneName.empty()) return _firstSceneName;
    if (!ChosenBuildSettings()) return {};
    if (::MenuManager* menus = MenuManager()) _firstSceneName = menus->MenuNameFromType(::MenuManager::MenuType::Loading);
    return _firstSceneName;
}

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

::MenuManager* GameManager::MenuManager()
{
    if (!_menuManager) _menuManager = GetComponent<::MenuManager>();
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
    if (!_levelManager) _levelManager = FindOnTaggedObject<::LevelManager>("MainGameObject");
    return _levelManager.Get();
}

::LevelUIManager* GameManager::LevelUIManager()
{
    ::LevelManager* levelManager = LevelManager();
    return levelManager ? levelManager->UIManager() : nullptr;
}

::InventoryHandler* GameManager::InventoryHandler()
{
    ::LevelManager* levelManager = LevelManager();
    return levelManager ? levelManager->Inventory() : nullptr;
}

void GameManager::SetNewLevelManager()
{
    _levelManager = FindOnTaggedObject<::LevelManager>("MainGameObject");
    if (!_levelManager) Debug::LogWarning("Could not find LevelManager for " + SceneManager::GetActiveScene().name());
}

void GameManager::BetaDebug(const std::string& debugString)
{
    GameManager* gm = instance.Get();
    BuildSettings* build = gm ? gm->ChosenBuildSettings() : nullptr;
    if (build && build->betaDebugOn) Debug::Log("Beta: " + debugString + "\n");
}

std::string GameManager::GetVersion() const
{
    std::string version = Application::version();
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
    // No level interface carries a feedback form yet, so there is nothing to submit.
    Debug::Log("Could not submit to Trello");
}

void GameManager::RemoveSaveFiles() { SaveManager::RemoveAllFiles(); }

void GameManager::RemoveAllSaves() { SaveManager::RemoveProgressAndLevelSave(); }

void GameManager::DeviceDatasHasChanged(const DeviceManager::DeviceData& newData)
{
    if (::MenuManager* menus = MenuManager()) menus->DeviceDatasHasChanged(newData);
}

void GameManager::MenuLoaded()
{
    if (LevelData* level = CurrentLevel()) level->AddAnalyticsForMenuLoaded();
}

void GameManager::MenuUnloaded(Scene /*scene*/)
{
    ::LevelManager* levelManager = LevelManager();
    if (!levelManager || SceneManager::sceneCount() != 2) return;
    levelManager->MenuUnloaded();
    if (LevelData* level = CurrentLevel()) level->AddAnalyticsForMenuUnloaded();
}

void GameManager::OnApplicationFocus(bool focused) { BetaDebug(std::string("OnApplicationFocus ") + BoolText(focused)); }

void GameManager::OnApplicationPause(bool paused) { BetaDebug(std::string("OnApplicationPause ") + BoolText(paused)); }

void GameManager::OnApplicationQuit()
{
    BetaDebug("OnApplicationQuit");
    if (::AnalyticsManager* analytics = AnalyticsManager()) {
        try {
            analytics->AddInGameEvent("NQ_GameExit");
        } catch (const std::exception& e) {
            Debug::LogError(e.what());
        }
    }
}

void GameManager::OnLowMemory()
{
    Debug::LogWarning("GameManager OnLowMemory");
    if (::AnalyticsManager* analytics = AnalyticsManager()) {
        try {
            analytics->AddInGameEvent("NQ_LowMemory");
        } catch (const std::exception& e) {
            Debug::LogError(e.what());
        }
    }
}
