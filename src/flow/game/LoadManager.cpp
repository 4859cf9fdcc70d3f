/*
 * Turns scene notices into game steps. GameMangerInitilised subscribes to loads and unloads, and
 * each loaded scene is then sorted by name into menu, start scene or level scene. The start scene
 * requests the Loading menu, while LoadInitilisedGameWhenResolutionIsReady leads to
 * LoadFirstScene, at once or through a routine that polls every frame. Both requests pass through
 * LoadSingleChecked, which refuses unknown names. The game manager and the menu manager are looked
 * up on the same object at each use, and either may be absent.
 */
#include "flow/game/LoadManager.h"

#include "core/audio/AudioManager.h"
#include "core/device/ResolutionManager.h"
#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/services/ServicesCore.h"
#include "flow/dumps/AudioStateDump.h"
#include "flow/dumps/LevelStateDump.h"
#include "flow/dumps/MenuStateDump.h"
#include "flow/dumps/ScreenStateDump.h"
#include "flow/dumps/TimelinesStateDump.h"
#include "flow/game/DirectSceneStart.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "ui/menus/MenuManager.h"

HUSH_REGISTER_COMPONENT(LoadManager);

namespace {

const char* ModeName(LoadSceneMode mode) { return mode == LoadSceneMode::Single ? "Single" : "Additive"; }

// Without a current engine no name counts as listed, so a load is refused rather than attempted.
bool InBuildList(const std::string& sceneName)
{
    Engine* engine = Engine::Current();
    return !sceneName.empty() && engine && engine->scenes().BuildIndexOf(sceneName) >= 0;
}

// Refuses an empty or unknown name with an error line; otherwise a single load at the next frame
// boundary, so the components of the scene that asked still start.
void LoadSingleChecked(const std::string& sceneName, const std::string& who)
{
    if (!InBuildList(sceneName)) {
        Debug::LogError(who + ": scene \"" + sceneName + "\" is not in the build list; the scenes stay as they are");
        return;
    }
    Engine* engine = Engine::Current();
    if (engine && engine->inFrame())
        SceneManager::LoadScene(sceneName, LoadSceneMode::Single);
    else
        SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Single);
}

} // namespace

::GameManager* LoadManager::Manager() const { return GetComponent<::GameManager>(); }

::MenuManager* LoadManager::Menus() const { return GetComponent<::MenuManager>(); }

void LoadManager::GameMangerInitilised()
{
    RegisterAudioStateDump();
    RegisterLevelStateDump();
    RegisterMenuStateDump();
    RegisterScreenStateDump();
    RegisterTimelinesStateDump();
    // Both handlers capture this, so the subscriptions are kept as members and dropped in
    // OnDisable; otherwise a later notice could reach a component that is gone.
    loadedSubscription_ =
        SceneManager::sceneLoaded().Subscribe([this](Scene scene, LoadSceneMode mode) { SceneManager_SceneLoaded(scene, mode); });
    unloadedSubscription_ = SceneManager::sceneUnloaded().Subscribe([this](Scene scene) { SceneManager_SceneUnloaded(scene); });
    ::GameManager* gm = Manager();
    // Without chosen build settings the console keeps the state it has.
    if (BuildSettings* build = gm ? gm->ChosenBuildSettings() : nullptr) Console::SetEnabled(build->filterConsoleDebug);
    StartServicesInitialisation();
}

void LoadManager::StartServicesInitialisation()
{
    GameManager::BetaDebug("StartServicesInitialization");
    Console::Log("Init", "StartServicesInitialisation");
    ServicesCore::InitializationOptions options;
    ::GameManager* gm = Manager();
    // The environment is read from fullGameBuild, not from the chosen settings used for the
    // console switch; when it is unset, the options keep their default environment.
    if (BuildSettings* build = gm ? gm->fullGameBuild.Get() : nullptr) {
        const std::string line =
            TypeName() + " StartServicesInitialization environment " + EnumToString(build->servicesEnvironment);
        Console::Log("Init", line);
        GameManager::BetaDebug(line);
        options.environmentName = EnvironmentServicesName(build->servicesEnvironment);
    }
    std::shared_ptr<ServicesCore::Task> task;
    // An exception is logged and leaves task null. The routine still starts and goes straight to
    // its closing log lines, so a services failure does not hold up the game.
    try {
        task = ServicesCore::InitializeAsync(options);
    } catch (const std::exception& e) {
        Debug::Log(std::string("StartServicesInitialisation failed: ") + e.what());
    }
    servicesRoutine_ = StartRoutine(ServicesInitialisation(task));
}

// The shared pointer is taken by value, so the coroutine holds its own share of the task after
// StartServicesInitialisation has returned.
Routine LoadManager::ServicesInitialisation(std::shared_ptr<ServicesCore::Task> task)
{
    if (task) {
        // A named wait: a temporary one inside the co_await expression is not safe with g++ 12.
        const Wait::Until initialised{[task] { return task->IsDone(); }};
        co_await initialised;
        // A failed task is only logged. The two lines that follow are written after success, after
        // failure and without a task, so they mark the end of the attempt, not its success.
        if (task->Failed()) Debug::Log("StartServicesInitialisation failed: " + task->Error());
    }
    Console::Log("Init", "Services Initialised");
    GameManager::BetaDebug("Services Initialised");
}

void LoadManager::SceneManager_SceneLoaded(Scene scene, LoadSceneMode mode)
{
    ::GameManager* gm = Manager();
    ::MenuManager* menus = Menus();
    const std::string sceneName = scene.name();
    const std::string line = TypeName() + " SceneLoaded " + sceneName + " LoadSceneMode " + ModeName(mode) + " Active " +
                             SceneManager::GetActiveScene().name();
    GameManager::BetaDebug(line);
    Console::Log("Init", line);

    // The order of the tests matters: the start scene must be caught before the last branch, which
    // would otherwise run the level-scene load for it.
    if (menus && menus->IsMenuScene(sceneName)) {
        menus->MenuLoaded(scene);
        if (gm) gm->MenuLoaded();
    } else if (sceneName == kStartSceneName) {
        // Without a menu manager the name is empty, and LoadSingleChecked answers that with an
        // error line and no load.
        const std::string loading = menus ? menus->MenuNameFromType(::MenuManager::MenuType::Loading) : std::string();
        LoadSingleChecked(loading, TypeName() + " SceneLoaded");
    } else if (gm) {
        gm->UpdateAllOnSceneLoadBeforeStart(sceneName);
    }

    // Runs only while exactly one scene is loaded; an additive load that raises the count to two
    // skips it.
    if (SceneManager::sceneCount() == 1) AudioManager::SetUpAudioConfiguration();
}

void LoadManager::SceneManager_SceneUnloaded(Scene scene)
{
    ::GameManager* gm = Manager();
    ::MenuManager* menus = Menus();
    const std::string sceneName = scene.name();
    const std::string line =
        TypeName() + " SceneManager_SceneUnloaded " + sceneName + " active " + SceneManager::GetActiveScene().name();
    GameManager::BetaDebug(line);
    Console::Log("Init", line);

    // A menu scene is reported to both managers. Another scene matters only if a menu is active
    // and the name belongs to a level, so an ordinary change from one level scene to the next
    // tells the menu manager nothing.
    if (menus && menus->IsMenuScene(sceneName)) {
        menus->MenuUnloaded(scene);
        if (gm) gm->MenuUnloaded(scene);
    } else if (menus && gm && gm->IsMenuActive() && gm->GetLevelDataFromSceneName(sceneName)) {
        menus->LevelsUnloaded();
    }
}

void LoadManager::GoToNextAfterPCLoadScene()
{
    if (::GameManager* gm = Manager()) gm->StartFullGame();
}

void LoadManager::LoadInitilisedGameWhenResolutionIsReady()
{
    ResolutionManager* resolution = ResolutionManager::Instance();
    if (!resolution) {
        // Nothing would ever report the screen ready, and the game would stay on the loading screen.
        Debug::LogWarning(TypeName() + " no resolution manager; loading the first scene without waiting");
        LoadFirstScene();
        return;
    }
    if (resolution->IsInitialized()) {
        LoadFirstScene();
        return;
    }
    // A second call during the wait starts no second routine, so the first scene is not requested
    // twice.
    if (!resolutionWait_.IsRunning()) resolutionWait_ = StartRoutine(InitializeWhenResolutionIsReady());
}

Routine LoadManager::InitializeWhenResolutionIsReady()
{
    while (true) {
        // Looked up again on each pass: if the manager disappears during the wait, the loop ends
        // and the first scene is loaded anyway instead of waiting forever.
        ResolutionManager* resolution = ResolutionManager::Instance();
        if (!resolution || resolution->IsInitialized()) break;
        co_await Wait::NextFrame{};
    }
    LoadFirstScene();
}

void LoadManager::LoadFirstScene()
{
    ::GameManager* gm = Manager();
    // Without a game manager the name is empty; the request is then refused and the loaded scenes
    // stay.
    const std::string first = gm ? gm->FirstSceneName() : std::string();
    GameManager::BetaDebug(TypeName() + "LoadFirstScene  " + first);
    Console::Log("Init", TypeName() + " LoadFirstScene " + first);
    LoadSingleChecked(first, TypeName() + " LoadFirstScene");
}

// Only GameMangerInitilised subscribes, so enabling the component again does not by itself bring
// the scene notices back.
void LoadManager::OnDisable()
{
    loadedSubscription_.Reset();
    unloadedSubscription_.Reset();
}
