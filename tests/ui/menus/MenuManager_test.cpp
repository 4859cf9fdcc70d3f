/*
 * Drives the menu manager through scene loads and unloads and checks which scene ends up active,
 * which event systems stay on and which overlays may open. The fixture registers small scene
 * builders and menu table rows, starts the rig, then passes scene notices on to the manager, so
 * its state follows the loads and unloads a test causes. A test asks for a menu, runs frames until
 * the request has gone through and then looks at the loaded scenes. A check made before those
 * frames run sees the state in between, and some tests look there on purpose.
 */
#include "core/analytics/ManagerRig.h"
#include "core/fade/FadeTool.h"
#include "platform/graphics/SpriteRenderer.h"
#include "ui/menus/LevelSelectManager.h"
#include "ui/menus/MenuManager.h"
#include "ui/menus/MessageOverlay.h"

#include "platform/audio/AudioListener.h"

#include "ui/menus/MenuSceneParts.h"

#include <gtest/gtest.h>

namespace {

// A stand-in for the toolkit's input event system, recognised by type name.
class EventSystem : public Behaviour {};

// Builder for the level and for both plain overlays, which need nothing but an event system to
// show who owns the input. The empty GameError reports success.
GameError SceneWithEventSystem(const BuildScene&, LoadedScene& scene)
{
    Attach<EventSystem>(AddRoot(scene, "EventSystem"));
    return {};
}

// The menu scene carries its own event system and its own camera with an audio listener, so that a
// test can see whether they are switched off while a level lies below. The cover hangs under the
// level select and is linked to it here, because closing the settings fades it.
GameError LevelSelectScene(const BuildScene&, LoadedScene& scene)
{
    Attach<EventSystem>(AddRoot(scene, "EventSystem"));
    Attach<AudioListener>(AddRoot(scene, "MenuCamera"));
    GameObject* manager = AddRoot(scene, "LevelSelect");
    auto* levelSelect = Attach<LevelSelectManager>(manager);
    GameObject* cover = GameObject::Create("Cover", manager);
    Attach<SpriteRenderer>(cover);
    levelSelect->cover = Attach<FadeTool>(cover);
    return {};
}

GameError WarningScene(const BuildScene&, LoadedScene& scene)
{
    Attach<EventSystem>(AddRoot(scene, "EventSystem"));
    Attach<MessageOverlay>(AddRoot(scene, "Overlay"));
    return {};
}

class MenuManagerTest : public ::testing::Test {
protected:
    // Order matters here. The builders must be registered before LoadNow can find the first scene,
    // and the table rows are in place before the rig starts. The subscriptions come last, when
    // menus is set, so the first scene's own load is not reported to the manager.
    MenuManagerTest()
    {
        auto& scenes = engine.scenes();
        scenes.AddBuiltScene("InitialiseGameScene", [](const BuildScene&, LoadedScene&) { return GameError(); });
        scenes.AddBuiltScene("Level1", SceneWithEventSystem);
        scenes.AddBuiltScene("Menu", LevelSelectScene);
        scenes.AddBuiltScene("PC_SettingsOverLay", SceneWithEventSystem);
        scenes.AddBuiltScene("PC_ExitOverlay", SceneWithEventSystem);
        scenes.AddBuiltScene("WarningOverlay", WarningScene);
        scenes.LoadNow("InitialiseGameScene", LoadSceneMode::Single);
        // Rows keep the order in which they are added. OneWarningOverlayAtATime erases the row at
        // index 1, so the WarningOverlay row has to stay second.
        rig.AddMenuRow(MenuManager::MenuType::LevelSelect, "Menu");
        rig.AddMenuRow(MenuManager::MenuType::WarningOverlay, "WarningOverlay");
        rig.AddMenuRow(MenuManager::MenuType::PC_ExitOverlay, "PC_ExitOverlay");
        rig.AddMenuRow(MenuManager::MenuType::PC_Settings, "PC_SettingsOverLay");
        rig.Start();
        menus = rig.menus;
        // What the load manager does with every scene notice.
        loaded = SceneManager::sceneLoaded().Subscribe([this](Scene scene, LoadSceneMode) {
            if (menus->IsMenuScene(scene.name())) menus->MenuLoaded(scene);
        });
        // A scene that is not in the menu table counts as a level, and its unloading matters only
        // while a menu is up. With Menu over Level1, unloading Level1 therefore ends in
        // LevelsUnloaded.
        unloaded = SceneManager::sceneUnloaded().Subscribe([this](Scene scene) {
            if (menus->IsMenuScene(scene.name()))
                menus->MenuUnloaded(scene);
            else if (menus->IsMenuActive())
                menus->LevelsUnloaded();
        });
    }

    // Searches root objects only, so a child such as the level select's Cover is not found. The
    // result is null for a missing name, and callers that use it directly need the scene to be
    // loaded already.
    GameObject* Root(const std::string& scene, const std::string& name)
    {
        for (GameObject* root : SceneManager::GetSceneByName(scene).GetRootGameObjects())
            if (root->name() == name) return root;
        return nullptr;
    }
    LevelSelectManager* LevelSelect() { return Root("Menu", "LevelSelect")->GetComponent<LevelSelectManager>(); }
    std::string Active() { return SceneManager::GetActiveScene().name(); }

    // Members are built from the top down and destroyed from the bottom up. The engine is there
    // before the rig and outlives it, and the subscriptions, whose callbacks use menus, are the
    // first to go.
    Engine engine;
    ManagerRig rig;
    MenuManager* menus = nullptr;
    Subscription loaded, unloaded;
};

TEST_F(MenuManagerTest, TableLookups)
{
    // An empty row at the front forces the lookup to step over it before it reaches the settings
    // row. It must log the row once and still find the name behind it.
    menus->menuScenes.insert(menus->menuScenes.begin(), std::nullopt);
    LogCapture log;
    EXPECT_EQ(menus->MenuNameFromType(MenuManager::MenuType::PC_Settings), "PC_SettingsOverLay");
    EXPECT_EQ(log.Count("Remove null the MenuScene table"), 1);
    // The fixture adds no row of type Loading. A missing type gives an empty name and a warning,
    // so callers have to expect an empty string.
    EXPECT_EQ(menus->MenuNameFromType(MenuManager::MenuType::Loading), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not find menuscene of type Loading"));

    ASSERT_NE(menus->MenuSceneFromName("WarningOverlay"), nullptr);
    EXPECT_EQ(menus->MenuSceneFromName("WarningOverlay")->type, MenuManager::MenuType::WarningOverlay);
    EXPECT_EQ(menus->MenuSceneFromName("WarningOverlay")->ToString(), "MenuType WarningOverlay name WarningOverlay mobileOnly False");
    EXPECT_FALSE(menus->IsMenuScene("Level1"));
    EXPECT_EQ(menus->MainMenuName(), "Menu");

    rig.AddMenuRow(MenuManager::MenuType::PC_Settings, "SecondSettings");
    EXPECT_EQ(menus->MenuNameFromType(MenuManager::MenuType::PC_Settings), "PC_SettingsOverLay"); // the first row wins

    log.Clear();
    menus->RemoveMenu("Level1");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Level1 scene is not a menu MenuManager"));
}

// Builds its own engine and rig because the main menu is chosen in the build settings, which are
// passed to the rig's constructor. The LevelSelect row comes first in the table, so the result
// shows that the setting decides and not the row order.
TEST(MenuManagerDemoTest, TheDemoBuildsMainMenuIsTheDemoMenu)
{
    Engine engine;
    ManagerRig rig([](BuildSettings& b) { b.mainMenu = BuildSettings::MainMenu::DemoMenu; });
    rig.AddMenuRow(MenuManager::MenuType::LevelSelect, "Menu");
    rig.AddMenuRow(MenuManager::MenuType::PC_DemoMenu, "DemoMenu");
    rig.Start();
    EXPECT_EQ(rig.menus->MainMenuName(), "DemoMenu");
}

TEST_F(MenuManagerTest, MainMenuOverALevelLeavesTheLevelItsInput)
{
    SceneManager::LoadScene("Level1");
    menus->AddMainMenu();
    EXPECT_FALSE(SceneManager::GetSceneByName("Menu").IsValid()); // additive loads take a frame
    engine.RunFrames(2);
    ASSERT_TRUE(SceneManager::GetSceneByName("Menu").IsValid());
    EXPECT_EQ(Active(), "Menu");
    EXPECT_TRUE(menus->IsMenuActive());
    // Two scenes with an event system are loaded now, and just one of them may stay on. The menu
    // that came on top gives up its own, together with its camera, and the level keeps its event
    // system.
    EXPECT_FALSE(Root("Menu", "EventSystem")->activeSelf());
    EXPECT_FALSE(Root("Menu", "MenuCamera")->activeSelf());
    EXPECT_TRUE(Root("Level1", "EventSystem")->activeSelf());
    EXPECT_TRUE(LevelSelect()->setupDone);
    EXPECT_FLOAT_EQ(LevelSelect()->layerChangeDuration, menus->menuFadeTime);
    EXPECT_EQ(LevelSelect()->deviceDataUpdates, 1);

    // The level below goes: the level select takes its camera and input back.
    LevelSelect()->menuCamera = Root("Menu", "MenuCamera");
    LevelSelect()->eventSystem = Root("Menu", "EventSystem");
    // Level1 is not in the menu table and Menu is active, so the fixture's unload callback calls
    // LevelsUnloaded. The builder leaves menuCamera and eventSystem unset, which is why both are
    // assigned before this step.
    SceneManager::UnloadSceneAsync("Level1");
    engine.RunFrames(2);
    EXPECT_TRUE(LevelSelect()->levelsUnloaded);
    EXPECT_TRUE(Root("Menu", "EventSystem")->activeSelf());
    EXPECT_TRUE(Root("Menu", "MenuCamera")->activeSelf());
}

// The counterpart to the test above: LoadMainMenu replaces the first scene, so no other event
// system is left and the menu has to keep its own.
TEST_F(MenuManagerTest, MainMenuAloneKeepsItsInput)
{
    menus->LoadMainMenu();
    engine.RunFrames(2);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_TRUE(Root("Menu", "EventSystem")->activeSelf());
}

TEST_F(MenuManagerTest, ClosingTheSettingsGivesTheMainMenuBack)
{
    menus->LoadMainMenu();
    engine.RunFrames(2);
    menus->AddDisplayMenu();
    engine.RunFrames(2);
    EXPECT_EQ(Active(), "PC_SettingsOverLay");
    EXPECT_FALSE(Root("PC_SettingsOverLay", "EventSystem")->activeSelf());
    EXPECT_FALSE(menus->CanSwitchScreen());

    // Only the main menu stays; the closing overlay still counts during its notice.
    FadeTool* cover = LevelSelect()->cover.Get();
    // The cover is made opaque by hand so that the closing has something to fade out. The unload
    // notice reaches MenuUnloaded, and after it the fade must be running.
    cover->SetToMaxAlpha();
    menus->DisplayMenuExit();
    engine.RunFrames(2);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_TRUE(cover->FadeOutInProgress());
    engine.RunFrames(30);
    EXPECT_FALSE(cover->gameObject()->activeSelf());
    EXPECT_TRUE(menus->CanSwitchScreen());
}

// With no scene below the settings there is nothing to uncover, and unloading them would leave no
// scene at all. The exit has to bring in Menu instead, which again leaves a count of one.
TEST_F(MenuManagerTest, SettingsAsTheOnlySceneGoBackToTheLevelSelect)
{
    SceneManager::LoadScene("PC_SettingsOverLay");
    menus->DisplayMenuExit();
    engine.RunFrames(2);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(Active(), "Menu");
}

TEST_F(MenuManagerTest, ClosingTheExitOverlayActivatesTheLevelSelectAtOnce)
{
    menus->LoadMainMenu();
    engine.RunFrames(2);
    menus->AddExitMenu();
    engine.RunFrames(2);
    EXPECT_EQ(Active(), "PC_ExitOverlay");
    menus->RemoveMenu("PC_ExitOverlay");
    // No frame has run since RemoveMenu, so the active scene changes within the call itself. The
    // overlay scene is still valid at this point and goes away only in the frames that follow.
    EXPECT_EQ(Active(), "Menu");
    EXPECT_TRUE(SceneManager::GetSceneByName("PC_ExitOverlay").IsValid());
    engine.RunFrames(2);
    EXPECT_FALSE(SceneManager::GetSceneByName("PC_ExitOverlay").IsValid());
}

TEST_F(MenuManagerTest, AnOverlayLoadingOrShownIsNotLoadedAgain)
{
    menus->LoadMainMenu();
    engine.RunFrames(2);
    // Both overlays go through the same steps, so each round has to end with Menu alone. The
    // assertion at the end of the loop stops the test if it does not.
    for (const bool exit : {true, false}) {
        SCOPED_TRACE(exit ? "exit overlay" : "settings menu");
        auto add = [&] { exit ? menus->AddExitMenu() : menus->AddDisplayMenu(); };
        const std::string name = exit ? "PC_ExitOverlay" : "PC_SettingsOverLay";
        add();
        engine.Frame();
        add(); // while the first one loads
        engine.RunFrames(2);
        add(); // while it shows
        engine.RunFrames(2);
        // Menu and a single overlay make two. If either repeated call had started another load,
        // the count would be higher.
        EXPECT_EQ(SceneManager::sceneCount(), 2);
        menus->RemoveMenu(name);
        engine.RunFrames(2);
        // Closed, it opens again.
        add();
        engine.RunFrames(2);
        EXPECT_TRUE(SceneManager::GetSceneByName(name).IsValid());
        menus->RemoveMenu(name);
        engine.RunFrames(2);
        ASSERT_EQ(SceneManager::sceneCount(), 1);
    }
}

TEST_F(MenuManagerTest, OneWarningOverlayAtATime)
{
    SceneManager::LoadScene("Level1");
    LogCapture log;
    menus->AddWarningOverlay(MessageOverlay::MessageType::MemoryFull);
    // Refused because the first request is still loading. The overlay that opens must show
    // MemoryFull, the type of the accepted request, and the log line names both types.
    menus->AddWarningOverlay(MessageOverlay::MessageType::AchievementsNotSignedIn);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Warning overlay is already loading MemoryFull new type AchievementsNotSignedIn"));
    EXPECT_TRUE(MessageOverlay::LoadingInProgress());
    engine.RunFrames(2);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_FALSE(MessageOverlay::LoadingInProgress());
    EXPECT_EQ(Active(), "WarningOverlay");
    EXPECT_EQ(Root("WarningOverlay", "Overlay")->GetComponent<MessageOverlay>()->alertType, MessageOverlay::MessageType::MemoryFull);

    // Closing it over the level switches the level's event system on again.
    Root("Level1", "EventSystem")->SetActive(false);
    // The level's event system was switched off by hand just before. Finding it on afterwards
    // proves that the closing did it, and not that it had been on all the time.
    menus->RemoveMenu("WarningOverlay");
    engine.RunFrames(2);
    EXPECT_EQ(Active(), "Level1");
    EXPECT_TRUE(Root("Level1", "EventSystem")->activeSelf());

    // A table without an overlay scene refuses the warning and leaves the next one free.
    menus->menuScenes.erase(menus->menuScenes.begin() + 1);
    // The in-progress state is asked for without an overlay object, so it outlives a single
    // request. Were it left set after this refusal, later warnings would be turned away as already
    // loading.
    menus->AddWarningOverlay(MessageOverlay::MessageType::MemoryFull);
    EXPECT_FALSE(MessageOverlay::LoadingInProgress());
}

TEST_F(MenuManagerTest, RemovingAllMenusKeepsTheLastScene)
{
    menus->LoadMainMenu();
    engine.RunFrames(2);
    menus->AddDisplayMenu();
    engine.RunFrames(2);
    // Both loaded scenes are menus here, so removing every one of them would leave the engine
    // without a scene. One has to survive.
    menus->RemoveAllMenus();
    engine.RunFrames(2);
    EXPECT_EQ(SceneManager::sceneCount(), 1);

    menus->RemoveMainMenu(); // the only scene stays
    engine.RunFrames(2);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(MenuManagerTest, UnloadMenusLeavesOnlyTheLevel)
{
    SceneManager::LoadScene("Level1");
    menus->AddMainMenu();
    engine.RunFrames(2);
    menus->AddWarningOverlay(MessageOverlay::MessageType::DefaultError);
    engine.RunFrames(2);
    ASSERT_EQ(SceneManager::sceneCount(), 3);
    // Unlike the test above, a level is loaded as well, so both the menu and the warning on top of
    // it can go. That takes the count from three to one.
    menus->UnloadMenus();
    engine.RunFrames(2);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(Active(), "Level1");
    EXPECT_FALSE(menus->IsMenuActive());
}

TEST_F(MenuManagerTest, ScreenSwitchKeys)
{
    // The first key is already held when the second one goes down, and KeyCode::None means that no
    // second key is pressed. Two cases swap the roles of Alt and Return, since either may come
    // first.
    struct Case {
        const char* what;
        KeyCode first;
        KeyCode second;
        bool expected;
    };
    const Case cases[] = {
        {"alt held, return pressed", KeyCode::LeftAlt, KeyCode::Return, true},
        {"return held, alt pressed", KeyCode::Return, KeyCode::RightAlt, true},
        {"return alone", KeyCode::Return, KeyCode::None, false},
        {"shift and return", KeyCode::LeftShift, KeyCode::Return, false},
    };
    for (const Case& c : cases) {
        InputState& input = engine.input();
        input.KeyDown(c.first);
        engine.Frame(); // the first key is held from now on
        // Starts a new input frame by hand, so the second key counts as freshly pressed while the
        // first is merely held. The check has to come before another engine frame runs.
        input.BeginFrame();
        if (c.second != KeyCode::None) input.KeyDown(c.second);
        EXPECT_EQ(MenuManager::ScreenSwitchKeysPressed(), c.expected) << c.what;
        input.KeyUp(c.first);
        if (c.second != KeyCode::None) input.KeyUp(c.second);
        // Both keys are up by now. These frames keep presses and releases of one case from
        // reaching the next.
        engine.RunFrames(2);
    }
}

} // namespace

namespace {

TEST_F(MenuManagerTest, AWarningOverlayThatFailsToLoadLeavesTheNextWarningFree)
{
    // Registering a name again replaces its builder, so the load is accepted and then fails inside
    // the builder. The working builder is put back the same way further down.
    engine.scenes().AddBuiltScene("WarningOverlay", [](const BuildScene&, LoadedScene&) { return GameError("broken overlay"); });
    SceneManager::LoadScene("Level1");
    LogCapture log;
    menus->AddWarningOverlay(MessageOverlay::MessageType::MemoryFull);
    EXPECT_TRUE(MessageOverlay::LoadingInProgress());
    engine.RunFrames(3);
    // A failed load must clear the in-progress state just as a finished one does. Otherwise the
    // second warning below would be refused and no overlay would open.
    EXPECT_FALSE(MessageOverlay::LoadingInProgress());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not load the warning overlay for MemoryFull"));

    engine.scenes().AddBuiltScene("WarningOverlay", WarningScene);
    menus->AddWarningOverlay(MessageOverlay::MessageType::SteamOverlayDisabled);
    engine.RunFrames(2);
    EXPECT_EQ(Active(), "WarningOverlay");
    EXPECT_EQ(Root("WarningOverlay", "Overlay")->GetComponent<MessageOverlay>()->alertType,
              MessageOverlay::MessageType::SteamOverlayDisabled);
}

} // namespace

namespace {

// Here a level lies under the menu, so closing the settings takes three scenes to two. The menu,
// and not the level, must become active, and its cover must fade just as it does without a level.
TEST_F(MenuManagerTest, ClosingTheSettingsOverTheMenuOverALevelUncoversTheMenu)
{
    SceneManager::LoadScene("Level1");
    menus->AddMainMenu();
    engine.RunFrames(2);
    menus->AddDisplayMenu();
    engine.RunFrames(2);
    FadeTool* cover = LevelSelect()->cover.Get();
    cover->SetToMaxAlpha();
    menus->DisplayMenuExit();
    engine.RunFrames(2);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_TRUE(cover->FadeOutInProgress());
}

} // namespace
