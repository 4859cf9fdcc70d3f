/*
 * Loads and unloads menu scenes and hands the active scene, the input and the cover from one to
 * the next. The Add and Remove methods turn a menu kind into a scene name through menuScenes and
 * only request asynchronous work; MenuLoaded and MenuUnloaded finish the job once the scene has
 * come or gone. The warning overlay also shares a loading flag with MessageOverlay: it is raised
 * on request and lowered in MenuLoaded or, after a failed load, in Update.
 */
#include "ui/menus/MenuManager.h"

#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/log/Console.h"
#include "ui/menus/DisplayMenuScript.h"
#include "ui/menus/LevelSelectManager.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(MenuManager);
HUSH_REGISTER_ENUM(MenuManager::MenuType, {{"LevelSelect", MenuManager::MenuType::LevelSelect},
                                           {"WarningOverlay", MenuManager::MenuType::WarningOverlay},
                                           {"Loading", MenuManager::MenuType::Loading},
                                           {"PC_ExitOverlay", MenuManager::MenuType::PC_ExitOverlay},
                                           {"PC_Settings", MenuManager::MenuType::PC_Settings},
                                           {"PC_DemoMenu", MenuManager::MenuType::PC_DemoMenu}});

namespace {

constexpr const char* kFilter = "Menu";

// The class name without its namespaces ("EventSystem" for "(anonymous namespace)::EventSystem").
std::string ShortTypeName(const Component& component)
{
    const std::string full = component.TypeName();
    const size_t colon = full.rfind("::");
    // The + 2 steps over the "::" itself; a name without one is returned whole.
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

bool HasComponentNamed(const GameObject& object, std::string_view typeName)
{
    for (const auto& component : object.components())
        if (ShortTypeName(*component) == typeName) return true;
    return false;
}

bool HasEventSystem(const GameObject& object) { return HasComponentNamed(object, "EventSystem"); }
bool HasEventSystemOrListener(const GameObject& object)
{
    return HasEventSystem(object) || HasComponentNamed(object, "AudioListener");
}

// The first live T on an active object of any loaded scene, the persistent one included.
template <class T>
T* FindFirstLive()
{
    Engine* engine = Engine::Current();
    // Without a current engine there is nothing to search, so callers get the same null as for no
    // match.
    return engine ? engine->FindFirst<T>() : nullptr;
}

template <class T>
T* FindOnRoots(Scene scene)
{
    // Looks at the root objects only; a T further down the hierarchy is not found.
    for (GameObject* root : scene.GetRootGameObjects())
        if (T* found = root->GetComponent<T>()) return found;
    return nullptr;
}

} // namespace

std::string MenuTypeName(MenuManager::MenuType type) { return EnumToString(type); }

std::string MenuManager::MenuScene::ToString() const
{
    return "MenuType " + MenuTypeName(type) + " name " + name + " mobileOnly " + (mobileOnly ? "True" : "False");
}

void MenuManager::MenuScene::Describe(FieldTable<MenuScene>& t)
{
    t.Field("type", &MenuScene::type);
    t.Field("name", &MenuScene::name);
    t.Field("mobileOnly", &MenuScene::mobileOnly);
}

// ---- lookups ----

GameManager* MenuManager::Manager()
{
    // The cached manager is used while it lives. After that the component on this same object is
    // preferred, and the global instance is only the fallback.
    if (GameManager* live = gm_.Get()) return live;
    gm_ = gameObject()->GetComponent<GameManager>();
    if (!gm_) gm_ = GameManager::Instance();
    return gm_.Get();
}

const DeviceManager::DeviceData* MenuManager::CurrentDeviceData()
{
    GameManager* manager = Manager();
    ::DeviceManager* devices = manager ? manager->DeviceManager() : nullptr;
    // The result points into the device manager's own optional, so it is meant for immediate use
    // and not for keeping. An empty optional gives null, which the menus receive as "not measured
    // yet".
    return devices && devices->CurrentData ? &*devices->CurrentData : nullptr;
}

std::string MenuManager::MenuNameFromType(MenuType menuType)
{
    for (const auto& row : menuScenes) {
        if (!row) {
            Debug::LogWarning("Remove null the MenuScene table");
            continue;
        }
        // The first matching row wins, so a later row of the same kind is never returned, and null
        // rows behind the match draw no warning.
        if (row->type == menuType) return row->name;
    }
    Debug::LogWarning("Could not find menuscene of type " + MenuTypeName(menuType));
    return {};
}

const MenuManager::MenuScene* MenuManager::MenuSceneFromName(const std::string& sceneName) const
{
    for (const auto& row : menuScenes)
        if (row && row->name == sceneName) return &*row;
    return nullptr;
}

std::string MenuManager::MainMenuName()
{
    GameManager* manager = Manager();
    BuildSettings* settings = manager ? manager->ChosenBuildSettings() : nullptr;
    // Without a manager or chosen build settings this is false, which makes the level select the
    // default main menu.
    const bool demo = settings && settings->mainMenu == BuildSettings::MainMenu::DemoMenu;
    return MenuNameFromType(demo ? MenuType::PC_DemoMenu : MenuType::LevelSelect);
}

bool MenuManager::IsMenuActive() const
{
    const Scene active = SceneManager::GetActiveScene();
    return active.IsValid() && IsMenuScene(active.name());
}

bool MenuManager::IsActiveScene(MenuType menuType)
{
    const std::string name = MenuNameFromType(menuType);
    // An empty name means that the table gave no usable scene for the kind, so it is not compared
    // with the active scene at all.
    return !name.empty() && IsActiveScene(name);
}

bool MenuManager::IsActiveScene(const std::string& name) const
{
    const Scene active = SceneManager::GetActiveScene();
    return active.IsValid() && active.name() == name;
}

bool MenuManager::CanSwitchScreen() { return !IsActiveScene(MenuType::PC_Settings); }

bool MenuManager::ScreenSwitchKeysPressed()
{
    const bool altHeld = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
    const bool altDown = Input::GetKeyDown(KeyCode::LeftAlt) || Input::GetKeyDown(KeyCode::RightAlt);
    // Each half needs one key to go down in this very frame, so keeping both held does not fire
    // again. With Return held since frame 10 and Alt pressed in frame 12, the second half is true
    // in frame 12 only.
    return (Input::GetKeyDown(KeyCode::Return) && altHeld) || (Input::GetKey(KeyCode::Return) && altDown);
}

// ---- loading and unloading ----

void MenuManager::LoadAdditive(const std::string& name)
{
    if (name.empty()) {
        Debug::LogError("MenuManager cannot load a menu without a scene name");
        return;
    }
    // A second request in the frames before the first one's scene is there would open the menu
    // twice, and closing it would then close only one of them.
    std::erase_if(menuLoads_, [](const auto& load) { return !load.second || load.second->isDone(); });
    // Finished loads were dropped just above, so a match here is a load still pending. A scene
    // that is already there is caught by the lookup below, and a load that ended in failure can be
    // requested again.
    const bool loading = std::any_of(menuLoads_.begin(), menuLoads_.end(), [&](const auto& load) { return load.first == name; });
    if (loading || SceneManager::GetSceneByName(name).IsValid()) {
        Console::Log(kFilter, "MenuManager " + name + " is already loading or shown");
        return;
    }
    menuLoads_.emplace_back(name, SceneManager::LoadSceneAsync(name, LoadSceneMode::Additive));
}

void MenuManager::Unload(const std::string& name)
{
    // A scene that is not loaded is skipped quietly, so callers can pass a menu's name without
    // checking whether it is open.
    if (name.empty() || !SceneManager::GetSceneByName(name).IsValid()) return;
    SceneManager::UnloadSceneAsync(name);
}

void MenuManager::LoadMainMenu()
{
    const std::string name = MainMenuName();
    if (name.empty()) {
        Debug::LogError("MenuManager cannot load the main menu without a scene name");
        return;
    }
    // This goes straight to the scene manager, past menuLoads_: neither a pending nor an already
    // loaded main menu holds the request back.
    SceneManager::LoadSceneAsync(name, LoadSceneMode::Single);
}

void MenuManager::AddMainMenu() { LoadAdditive(MainMenuName()); }

void MenuManager::AddExitMenu() { LoadAdditive(MenuNameFromType(MenuType::PC_ExitOverlay)); }

void MenuManager::AddDisplayMenu() { LoadAdditive(MenuNameFromType(MenuType::PC_Settings)); }

void MenuManager::AddWarningOverlay(MessageOverlay::MessageType type)
{
    GameManager::BetaDebug("AddWarningOverlay." + MessageTypeName(type));
    if (MessageOverlay::LoadingInProgress()) {
        Debug::LogWarning("Warning overlay is already loading " + MessageTypeName(alertType) + " new type " +
                          MessageTypeName(type));
        return;
    }
    const std::string name = MenuNameFromType(MenuType::WarningOverlay);
    // Without a scene to load the flag would never be cleared again and block every later warning.
    if (name.empty() || Engine::Current()->scenes().BuildIndexOf(name) < 0) {
        Debug::LogError("MenuManager cannot show the warning " + MessageTypeName(type) + ": no overlay scene \"" + name + "\"");
        return;
    }
    // The type has to be stored by the time the scene arrives, because MenuLoaded hands alertType
    // to the overlay. It is set only after the checks above, so a refused request leaves the
    // pending warning's type untouched.
    alertType = type;
    overlayLoad_ = SceneManager::LoadSceneAsync(name, LoadSceneMode::Additive);
    // From here on further requests return early at the top, until MenuLoaded or Update lowers the
    // flag.
    MessageOverlay::StartLoadingOverlay();
}

void MenuManager::Update()
{
    if (!overlayLoad_ || !overlayLoad_->isDone()) return;
    const bool failed = overlayLoad_->failed();
    // The result is read before the operation is released, and releasing it makes sure that one
    // load is judged only once.
    overlayLoad_.reset();
    // After a successful load the flag is left to MenuLoaded; only a failure that still has the
    // flag raised is cleaned up here.
    if (!failed || !MessageOverlay::LoadingInProgress()) return;
    Debug::LogError("MenuManager could not load the warning overlay for " + MessageTypeName(alertType));
    MessageOverlay::FinishLoadingOverlay();
}

void MenuManager::RemoveMenu(const std::string& name)
{
    const std::string exitName = MenuNameFromType(MenuType::PC_ExitOverlay);
    // The exit overlay is dealt with ahead of the table check because it also moves the active
    // scene. The emptiness test keeps an empty argument from passing for the overlay when the
    // table has no row for it.
    if (!exitName.empty() && name == exitName) {
        if (SceneManager::sceneCount() > 1) Unload(name);
        const Scene levelSelect = SceneManager::GetSceneByName(MenuNameFromType(MenuType::LevelSelect));
        // The level select becomes active right away, without waiting for the unload requested
        // above, which takes effect only at the frame boundary. This happens even when the scene
        // count prevented the unload.
        if (levelSelect.IsValid()) SceneManager::SetActiveScene(levelSelect);
        return;
    }
    if (!IsMenuScene(name)) {
        Debug::LogWarning(name + " scene is not a menu MenuManager");
        return;
    }
    if (SceneManager::sceneCount() > 1) Unload(name);
}

void MenuManager::RemoveMainMenu()
{
    // The last loaded scene is never unloaded from here; with a single scene the call does
    // nothing.
    if (SceneManager::sceneCount() > 1) Unload(MainMenuName());
}

void MenuManager::RemoveAllMenus()
{
    // Unloads only take effect at the frame boundary, so the scene count does not drop while this
    // runs; counting the requests keeps the last scene from being unloaded as well.
    int remaining = SceneManager::sceneCount();
    std::vector<std::string> names;
    for (const auto& row : menuScenes)
        if (row && SceneManager::GetSceneByName(row->name).IsValid()) names.push_back(row->name);
    for (const std::string& name : names) {
        // With two menus loaded and nothing else, remaining starts at 2: the first is removed,
        // remaining drops to 1 and the second stays. With a level below them it starts at 3 and
        // both go.
        if (remaining <= 1) break;
        RemoveMenu(name);
        --remaining;
    }
}

void MenuManager::UnloadMenus()
{
    // The names are collected first, so the walk by index is over before the first unload is
    // requested.
    std::vector<std::string> names;
    for (int i = 0; i < SceneManager::sceneCount(); ++i) {
        const Scene scene = SceneManager::GetSceneAt(i);
        if (scene.IsValid() && IsMenuScene(scene.name())) names.push_back(scene.name());
    }
    for (const std::string& name : names) SceneManager::UnloadSceneAsync(name);
}

void MenuManager::LevelSelectExit()
{
    if (SceneManager::sceneCount() > 1) {
        Unload(MenuNameFromType(MenuType::LevelSelect));
        return;
    }
    // As the only scene the level select cannot simply be unloaded, so it is asked to move on to
    // the game itself. If no level select manager is found, nothing happens.
    if (LevelSelectManager* levelSelect = GetLevelSelectManager()) levelSelect->GoToGameWithCoverFade();
}

void MenuManager::DisplayMenuExit()
{
    if (SceneManager::sceneCount() > 1) {
        Unload(MenuNameFromType(MenuType::PC_Settings));
        return;
    }
    // The target is looked up by kind and not through MainMenuName, so this leads to the level
    // select even when the demo menu is the main menu.
    const std::string levelSelect = MenuNameFromType(MenuType::LevelSelect);
    if (levelSelect.empty()) {
        Debug::LogError("MenuManager cannot load the level select without a scene name");
        return;
    }
    SceneManager::LoadScene(levelSelect, LoadSceneMode::Single);
}

// ---- notices ----

void MenuManager::SetActiveAndLog(Scene scene, const char* what)
{
    // The parts are joined without separators, so what must bring its own spaces: " ActiveScene "
    // and a scene named Foo log "MenuManager ActiveScene Foo".
    SceneManager::SetActiveScene(scene);
    Console::Log(kFilter, "MenuManager" + std::string(what) + scene.name());
}

// Callers pass the menu scene that has just loaded. Its roots carrying an event system or a
// listener are switched off, children included, so the scenes below keep theirs. A single scene
// has no duplicates and is left alone.
void MenuManager::DeactivateDuplicates(Scene activeScene)
{
    if (SceneManager::sceneCount() < 2) return;
    for (GameObject* root : activeScene.GetRootGameObjects())
        if (HasEventSystemOrListener(*root)) root->SetActive(false);
}

// Scenes outside the table are ignored. The main menu is recognised by name before the switch on
// kind, since the build settings decide which kind it is; a level select or demo menu that is not
// the main menu reaches the default case and gets no further setup.
void MenuManager::MenuLoaded(Scene menuScene)
{
    const std::string name = menuScene.name();
    const MenuScene* row = MenuSceneFromName(name);
    if (!row) return;
    if (name == MainMenuName()) {
        SceneManager::SetActiveScene(menuScene);
        for (GameObject* root : menuScene.GetRootGameObjects()) {
            // The level below keeps its own event system and listener.
            if (SceneManager::sceneCount() > 1 && HasEventSystemOrListener(*root)) root->SetActive(false);
            if (auto* levelSelect = root->GetComponent<LevelSelectManager>()) {
                // Caching comes first so that DeviceDatasHasChanged reaches this very manager
                // without a search, and the setup call has to run before that data arrives.
                levelSelectManager_ = levelSelect;
                levelSelect->SetupBeforeDeviceData();
                DeviceDatasHasChanged(CurrentDeviceData());
            }
        }
        return;
    }
    switch (row->type) {
    case MenuType::PC_Settings:
    case MenuType::PC_ExitOverlay:
        SetActiveAndLog(menuScene, " SetActiveScene ");
        DeactivateDuplicates(menuScene);
        DeviceDatasHasChanged(CurrentDeviceData());
        break;
    case MenuType::WarningOverlay: {
        // Lowering the flag lets further warnings be requested again; without it AddWarningOverlay
        // would keep refusing them.
        MessageOverlay::FinishLoadingOverlay();
        SetActiveAndLog(menuScene, " ActiveScene ");
        DeactivateDuplicates(menuScene);
        MessageOverlay* overlay = FindOnRoots<MessageOverlay>(menuScene);
        // The new scene's roots are tried first, so the message goes to this overlay; the wider
        // search covers one that sits deeper in the hierarchy.
        if (!overlay) overlay = FindFirstLive<MessageOverlay>();
        if (overlay) overlay->SetTextFromType(alertType);
        DeviceDatasHasChanged(CurrentDeviceData());
        break;
    }
    default: break;
    }
}

// The counterpart of MenuLoaded. What is restored depends on the kind that closed: settings and
// exit overlay give the main menu back its active role and cover, a warning gives input back to
// the scene that follows, and the level select only drops its cached manager.
void MenuManager::MenuUnloaded(Scene scene)
{
    const std::string name = scene.name();
    const MenuScene* row = MenuSceneFromName(name);
    if (!row) return;
    switch (row->type) {
    case MenuType::PC_Settings:
    case MenuType::PC_ExitOverlay: {
        // Whenever the main menu stays loaded, it takes over and uncovers itself.
        const Scene mainMenu = SceneManager::GetSceneByName(MainMenuName());
        // With no main menu loaded, as when the settings were opened straight over a level, no
        // scene is made active here.
        if (mainMenu.IsValid() && !(mainMenu == scene)) {
            SetActiveAndLog(mainMenu, " SetActiveScene ");
            for (GameObject* root : mainMenu.GetRootGameObjects())
                if (auto* levelSelect = root->GetComponent<LevelSelectManager>()) {
                    levelSelect->FadeCoverOut();
                    break;
                }
        }
        break;
    }
    // Dropping the handle makes the next GetLevelSelectManager call search the loaded scenes
    // afresh.
    case MenuType::LevelSelect: levelSelectManager_.Reset(); break;
    case MenuType::WarningOverlay: {
        // The closing overlay may still be the active scene; the one that follows it is the first
        // other loaded scene.
        Scene next = SceneManager::GetActiveScene();
        if (next == scene) {
            next = Scene();
            for (int i = 0; i < SceneManager::sceneCount(); ++i)
                if (const Scene candidate = SceneManager::GetSceneAt(i); !(candidate == scene)) {
                    next = candidate;
                    break;
                }
        }
        // When the overlay was the only scene, next is still invalid and there is no input to give
        // back. Otherwise the first root with an event system is switched on and the search stops,
        // so further ones stay as they are.
        if (next.IsValid())
            for (GameObject* root : next.GetRootGameObjects())
                if (HasEventSystem(*root)) {
                    root->SetActive(true);
                    break;
                }
        break;
    }
    default: break;
    }
}

void MenuManager::LevelsUnloaded()
{
    const Scene mainMenu = SceneManager::GetSceneByName(MainMenuName());
    if (!mainMenu.IsValid()) return;
    // Only roots of the main menu scene are told, so a level select manager must sit on a root
    // object to get this notice.
    for (GameObject* root : mainMenu.GetRootGameObjects())
        if (auto* levelSelect = root->GetComponent<LevelSelectManager>()) levelSelect->LevelsUnloaded();
}

// ---- device data ----

LevelSelectManager* MenuManager::GetLevelSelectManager()
{
    if (LevelSelectManager* live = levelSelectManager_.Get()) return live;
    // Reached only when nothing live is cached, so while no level select is open each call repeats
    // the search.
    levelSelectManager_ = FindFirstLive<LevelSelectManager>();
    return levelSelectManager_.Get();
}

DisplayMenuScript* MenuManager::GetDisplayMenu()
{
    if (DisplayMenuScript* live = displayMenu_.Get()) return live;
    displayMenu_ = FindFirstLive<DisplayMenuScript>();
    return displayMenu_.Get();
}

void MenuManager::DeviceDatasHasChanged(const DeviceManager::DeviceData* newDeviceData)
{
    const Rect safeArea = Screen::safeArea();
    const bool safeAreaNeedsUpdate = safeArea.x != CurrentSafeArea.x || safeArea.y != CurrentSafeArea.y ||
                                     safeArea.width != CurrentSafeArea.width || safeArea.height != CurrentSafeArea.height;
    // The new area is noted before the menus are told, so a change is reported once: if x moves
    // from 0 to 44, this call passes true and the next one, still at 44, passes false.
    if (safeAreaNeedsUpdate) CurrentSafeArea = safeArea;
    if (LevelSelectManager* levelSelect = GetLevelSelectManager())
        levelSelect->DeviceDatasHasChanged(newDeviceData, safeAreaNeedsUpdate);
    if (DisplayMenuScript* display = GetDisplayMenu()) display->DeviceDatasHasChanged(newDeviceData);
    if (MessageOverlay* overlay = FindFirstLive<MessageOverlay>()) overlay->DeviceDatasHasChanged(newDeviceData);
}

void MenuManager::Describe(FieldTable<MenuManager>& t)
{
    // The strings are written out separately from the member names, so renaming a member does not
    // rename what the table exposes.
    t.Field("menuScenes", &MenuManager::menuScenes);
    t.Field("menuFadeTime", &MenuManager::menuFadeTime, ContentRanges::kSeconds);
    t.Method("AddMainMenu", &MenuManager::AddMainMenu);
    t.Method("LoadMainMenu", &MenuManager::LoadMainMenu);
    t.Method("AddExitMenu", &MenuManager::AddExitMenu);
    t.Method("AddDisplayMenu", &MenuManager::AddDisplayMenu);
    t.Method("RemoveMenu", &MenuManager::RemoveMenu);
    t.Method("RemoveMainMenu", &MenuManager::RemoveMainMenu);
    t.Method("RemoveAllMenus", &MenuManager::RemoveAllMenus);
    t.Method("LevelSelectExit", &MenuManager::LevelSelectExit);
    t.Method("DisplayMenuExit", &MenuManager::DisplayMenuExit);
}
