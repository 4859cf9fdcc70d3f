/*
 * Opens the exit overlay and the settings menu through the menu manager and checks their fades,
 * their reaction to Escape, and the volume and resolution settings they show and apply. The
 * fixture builds both overlays in code, and each load stores a pointer to the newly made component
 * for the test to use. Escape is passed through a flag that a hook in the input phase turns into a
 * key press. Many checks depend on frame counts, because opening, closing and quitting wait for a
 * fade of the cover.
 */
#include "core/analytics/ManagerRig.h"
#include "core/audio/MasterVolumeManager.h"
#include "core/device/ResolutionManager.h"
#include "core/fade/FadeTool.h"
#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/level/InterfaceFadeTargets.h"
#include "ui/menus/DisplayMenuScript.h"
#include "ui/menus/ExitGameMenu.h"
#include "ui/menus/MenuSlider.h"
#include "ui/menus/TextSelector.h"

#include "ui/menus/MenuSceneParts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A full-screen cover with its fade tool under parent.
FadeTool* AttachCover(GameObject* parent)
{
    GameObject* object = GameObject::Create("Cover", parent);
    Attach<RectTransform>(object);
    Attach<Image>(object);
    Attach<ImageFadeTarget>(object);
    return Attach<FadeTool>(object);
}

// Leaves the options empty. The settings menu fills the two resolution selectors itself, and the
// fixture sets only the display mode's options.
TextSelector* AttachSelector(GameObject* parent, const char* name)
{
    GameObject* object = GameObject::Create(name, parent);
    auto* selector = Attach<TextSelector>(object);
    GameObject* text = GameObject::Create("Text", object);
    selector->text = Attach<Text>(text);
    selector->decreaseButton = Attach<Button>(GameObject::Create("Left", object));
    selector->increaseButton = Attach<Button>(GameObject::Create("Right", object));
    return selector;
}

// A resolution manager that is ready only when the test says so.
class TestResolutionManager : public ResolutionManager {
public:
    // Starts out true, so most tests get a usable manager. The test of a late start clears it
    // before the menu opens.
    bool ready = true;
    bool IsInitialized() override { return ready; }
};

class MenuOverlaysTest : public ::testing::Test {
protected:
    // The managers are added to the rig's object and the test manager is registered before the rig
    // starts. Menu is loaded before the subscriptions exist, so its own load is not passed on. It
    // is an empty scene here, with no level select to answer.
    MenuOverlaysTest()
    {
        rig.AddMenuRow(MenuManager::MenuType::LevelSelect, "Menu");
        rig.AddMenuRow(MenuManager::MenuType::PC_ExitOverlay, "PC_ExitOverlay");
        rig.AddMenuRow(MenuManager::MenuType::PC_Settings, "PC_SettingsOverLay");
        volume = rig.object->AddComponent<MasterVolumeManager>();
        resolution = rig.object->AddComponent<TestResolutionManager>();
        ResolutionManager::AddInstance(resolution);
        rig.Start();
        auto& scenes = engine.scenes();
        scenes.AddBuiltScene("Menu", [](const BuildScene&, LoadedScene&) { return GameError(); });
        // Capturing this lets each load refresh the member pointer. After the overlay has closed,
        // the pointer is out of date until the next load.
        scenes.AddBuiltScene("PC_ExitOverlay", [this](const BuildScene&, LoadedScene& scene) {
            GameObject* root = AddRoot(scene, "ExitMenu");
            Attach<Canvas>(root);
            exitMenu = Attach<ExitGameMenu>(root);
            exitMenu->cover = AttachCover(root);
            return GameError();
        });
        scenes.AddBuiltScene("PC_SettingsOverLay", [this](const BuildScene&, LoadedScene& scene) {
            GameObject* root = AddRoot(scene, "DisplayMenu");
            Attach<Canvas>(root);
            display = Attach<DisplayMenuScript>(root);
            display->cover = AttachCover(root);
            display->displayModeSelector = AttachSelector(root, "Mode");
            // The order carries meaning: index 0 is full screen and index 1 is the window, as the
            // checks on displayModeSelector expect.
            display->displayModeSelector->options = {"Full screen", "Window"};
            display->fullscreenSelector = AttachSelector(root, "Full");
            display->windowedSelector = AttachSelector(root, "Window");
            GameObject* slider = GameObject::Create("Slider", root);
            Attach<RectTransform>(slider);
            display->volumeSlider = Attach<MenuSlider>(slider);
            return GameError();
        });
        SceneManager::LoadScene("Menu");
        // What the load manager does with every scene notice, and the key the next frame sees.
        loaded = SceneManager::sceneLoaded().Subscribe([this](Scene scene, LoadSceneMode) { rig.menus->MenuLoaded(scene); });
        // There is no check for menu scenes as in a game with levels, because every scene
        // registered here has a row in the menu table.
        unloaded = SceneManager::sceneUnloaded().Subscribe([this](Scene scene) { rig.menus->MenuUnloaded(scene); });
        // The key goes down inside the frame's input phase, so the same frame can react to it.
        // Clearing the flag makes it a single press.
        feed = engine.AddPhaseHook(FramePhase::Input, [this] {
            if (escape) engine.input().KeyDown(KeyCode::Escape);
            escape = false;
        });
    }

    // Two frames are enough for the additive load to finish, but not for the opening fade. A test
    // that needs the menu to react must run more frames first.
    void Open(MenuManager::MenuType type)
    {
        if (type == MenuManager::MenuType::PC_ExitOverlay)
            rig.menus->AddExitMenu();
        else
            rig.menus->AddDisplayMenu();
        engine.RunFrames(2);
    }
    // Releases the key after the frame, so that a later call counts as a new press and not as a
    // key still held.
    void PressEscape()
    {
        escape = true;
        engine.Frame();
        engine.input().KeyUp(KeyCode::Escape);
    }
    bool Loaded(const char* name) { return SceneManager::GetSceneByName(name).IsValid(); }

    Engine engine;
    ManagerRig rig;
    MasterVolumeManager* volume = nullptr;
    TestResolutionManager* resolution = nullptr;
    ExitGameMenu* exitMenu = nullptr;
    DisplayMenuScript* display = nullptr;
    Subscription loaded, unloaded;
    // Declared before feed, whose hook reads it, so the hook is destroyed first.
    bool escape = false;
    Subscription feed;
};

// The first Escape falls into the opening fade and must be dropped, not kept for later: 30 frames
// on, the overlay is still loaded and no fade is running.
TEST_F(MenuOverlaysTest, ExitOverlayIgnoresEscapeWhileItOpensThenClosesOverHalfASecond)
{
    Open(MenuManager::MenuType::PC_ExitOverlay);
    ASSERT_NE(exitMenu, nullptr);
    EXPECT_TRUE(exitMenu->fadeInProgress);
    PressEscape(); // during the opening fade
    engine.RunFrames(30);
    EXPECT_FALSE(exitMenu->fadeInProgress);
    EXPECT_FALSE(exitMenu->cover->gameObject()->activeSelf());
    EXPECT_TRUE(Loaded("PC_ExitOverlay"));

    PressEscape();
    EXPECT_TRUE(exitMenu->fadeInProgress);
    exitMenu->ExitButtonClicked(); // during the closing fade: only the click
    // The Escape frame and these 28 make 29, just short of the 30 frames that half a second takes
    // at 60 frames a second. The four after them cover the end of the fade and the unload.
    engine.RunFrames(28);
    EXPECT_TRUE(Loaded("PC_ExitOverlay"));
    engine.RunFrames(4);
    EXPECT_FALSE(Loaded("PC_ExitOverlay"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(MenuOverlaysTest, ExitOverlayQuitsOnceCovered)
{
    Open(MenuManager::MenuType::PC_ExitOverlay);
    engine.RunFrames(31);
    // Quitting waits for the cover to close. After 20 frames nothing has been requested, and after
    // 32 the half second of 30 frames has passed.
    exitMenu->ExitButtonClicked();
    engine.RunFrames(20);
    EXPECT_FALSE(Application::quitRequested());
    engine.RunFrames(12);
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MenuOverlaysTest, DisplayMenuOffersTheResolutionsAndPicksTheCurrentOnes)
{
    resolution->isFullscreen = true;
    resolution->SetFullScreenResolutions({{1280, 720, 60}, {1920, 1080, 60}, {1920, 1200, 60}, {2560, 1440, 60}});
    resolution->SetFullScreenResolution({1920, 1080, 60});
    // 960 lies exactly between 640 and 1280: the later one wins.
    resolution->SetWindowResolutions({{640, 360, 60}, {1280, 720, 60}, {1920, 1080, 60}, {2560, 1440, 60}});
    resolution->SetWindowedResolution({960, 540, 60});
    Open(MenuManager::MenuType::PC_Settings);
    ASSERT_NE(display, nullptr);
    // The full-screen choice goes by width: 1920 matches at index 1 and at index 2, and the later
    // one is taken although its height differs. Window sizes are shown as a share of the largest,
    // so 640 of 2560 reads 25%. For the current width of 960, both 640 and 1280 are 320 away,
    // which gives index 1.
    EXPECT_EQ(display->fullscreenSelector->options,
              (std::vector<std::string>{"1280 x 720", "1920 x 1080", "1920 x 1200", "2560 x 1440"}));
    EXPECT_EQ(display->fullscreenSelector->index, 2); // the last of the current width
    EXPECT_EQ(display->windowedSelector->options, (std::vector<std::string>{"25%", "50%", "75%", "100%"}));
    EXPECT_EQ(display->windowedSelector->index, 1);
    EXPECT_EQ(display->displayModeSelector->index, 0);
    EXPECT_TRUE(display->fullscreenSelector->gameObject()->activeSelf());
    EXPECT_FALSE(display->windowedSelector->gameObject()->activeSelf());
}

TEST_F(MenuOverlaysTest, DisplayMenuFillsItsSelectorsOnceTheResolutionManagerIsReady)
{
    resolution->ready = false;
    resolution->SetFullScreenResolutions({{1280, 720, 60}, {1920, 1080, 60}});
    Open(MenuManager::MenuType::PC_Settings);
    ASSERT_NE(display, nullptr);
    // The menu has to keep waiting while the manager is not ready, rather than give up or show
    // wrong entries. Once the flag is set, two frames are enough to fill the list.
    engine.RunFrames(3);
    EXPECT_TRUE(display->fullscreenSelector->options.empty());
    resolution->ready = true;
    engine.RunFrames(2);
    EXPECT_EQ(display->fullscreenSelector->options.size(), 2u);
}

TEST_F(MenuOverlaysTest, DisplayMenuSetsTheVolumeInTheSameFrameAndRestartsOnce)
{
    Open(MenuManager::MenuType::PC_Settings);
    ASSERT_NE(display, nullptr);
    display->volumeSlider->SetValue(0.25f);
    engine.Frame();
    EXPECT_FLOAT_EQ(volume->GetSliderValue(), 0.25f);
    EXPECT_FLOAT_EQ(display->volumeSliderValue, 0.25f);

    engine.RunFrames(20); // the opening fade is over
    LogCapture log;
    // The first call starts the cover's fade, and the second finds it running. Without the wait
    // above, the opening fade could swallow the first call as well.
    display->Restart();
    display->Restart(); // while the cover fades: ignored
    EXPECT_EQ(log.Count("DisplayMenuScript Restart"), 1);
}

TEST_F(MenuOverlaysTest, DisplayMenuIgnoresEscapeDuringItsOpeningFadeAndClosesAfter)
{
    Open(MenuManager::MenuType::PC_Settings);
    PressEscape();
    engine.RunFrames(30);
    EXPECT_TRUE(Loaded("PC_SettingsOverLay"));
    PressEscape();
    engine.RunFrames(20);
    engine.RunFrames(3);
    EXPECT_FALSE(Loaded("PC_SettingsOverLay"));
}

TEST_F(MenuOverlaysTest, DisplayMenuAppliesTheChosenSizesAndShowsThemWhenOpenedAgain)
{
    // The desktop manager on the stand-in 1440 x 900 display, the game in its largest window.
    auto* desktop = rig.object->AddComponent<ResolutionManagerForPC>();
    // Registered after the fixture's test manager, this one takes its place. It needs a few frames
    // before it reports that it is initialised.
    ResolutionManager::AddInstance(desktop);
    engine.RunFrames(3);
    ASSERT_TRUE(desktop->IsInitialized());
    // Clearing the pointer before opening proves that the builder ran again, since a stale pointer
    // would pass the null check. A failed ASSERT leaves only this lambda, and the test goes on
    // after it.
    const auto reopen = [this] {
        display->RemoveDisplayMenu();
        engine.RunFrames(20);
        ASSERT_FALSE(Loaded("PC_SettingsOverLay"));
        display = nullptr;
        Open(MenuManager::MenuType::PC_Settings);
        ASSERT_NE(display, nullptr);
    };
    Open(MenuManager::MenuType::PC_Settings);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->windowedSelector->options, (std::vector<std::string>{"50%", "66%", "80%", "90%", "100%"}));
    EXPECT_EQ(display->windowedSelector->index, 4);
    // The sizes are 16:9 even though the display is not: a width of 1440 gives 1440 * 9 / 16 = 810
    // lines, not 900.
    EXPECT_EQ(display->fullscreenSelector->options, (std::vector<std::string>{"1024 x 576", "1280 x 720", "1440 x 810"}));
    EXPECT_EQ(display->displayModeSelector->index, 1);
    engine.RunFrames(20); // the opening fade is over

    // One step down from 100% is 90%. The largest window is 1280 x 720, so this gives 1152 x 648,
    // and the screen changes without a frame in between.
    display->windowedSelector->Decrease();
    EXPECT_EQ(Screen::width(), 1152);
    EXPECT_EQ(Screen::height(), 648);
    engine.RunFrames(3);
    reopen();
    EXPECT_EQ(display->windowedSelector->index, 3) << "the window size chosen";
    engine.RunFrames(20);

    // Steps from Window at index 1 to Full screen at index 0, which takes the widest entry, 1440.
    // The next step down the full-screen list gives 1280 x 720.
    display->displayModeSelector->Decrease();
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::width(), 1440);
    display->fullscreenSelector->Decrease();
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    engine.RunFrames(3);
    reopen();
    EXPECT_EQ(display->displayModeSelector->index, 0);
    EXPECT_EQ(display->fullscreenSelector->index, 1) << "the full-screen resolution chosen";
    // The window choice of 90% is still remembered, although the game now runs in full screen.
    EXPECT_EQ(display->windowedSelector->index, 3);
}

} // namespace
