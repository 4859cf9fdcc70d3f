/*
 * Exercises the scripts that act in or at the end of a scene: tutorial insertion, the demo's
 * intro, menu, end and idle reset, and the prologue's skip button and time-scale key. A test boots
 * a game through GameWorld, puts the script under test on a live object, then feeds input and time
 * frame by frame and looks at the level's scene list, the active scene or the script's state.
 * Input is given either between frames or from a hook on the input phase. Whatever the boot reads,
 * such as the build settings and the root's components, has to be set before BootToFirstScene.
 */
#include "core/game/GameWorld.h"
#include "core/input/TouchTapDetector.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "save/SaveManager.h"
#include "core/fade/FadeTool.h"
#include "scripting/scenes/DemoIntroSceneScript.h"
#include "scripting/scenes/DemoMenuScript.h"
#include "scripting/scenes/Prologue.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "ui/level/InterfaceFadeTargets.h"
#include "ui/level/SkipButton.h"
#include "scripting/scenes/DemoResetScript.h"
#include "scripting/scenes/EndSceneScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scripting/scenes/TutorialGoToController.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class SceneScriptsTest : public GameWorld {
protected:
    // The first tagged object that has a LevelManager wins; a tagged one without it leaves found
    // null, so the search goes on. The result is null if there is none. After a scene change it
    // has to be looked up again, as the first test does, because the new scene has its own
    // manager.
    LevelManager* FindLevelManager()
    {
        LevelManager* found = nullptr;
        engine.ForEachObject(false, [&](GameObject& o) {
            if (!found && o.CompareTag("MainGameObject")) found = o.GetComponent<LevelManager>();
        });
        return found;
    }
    // Runs whole frames, so it may stop up to one frame past the given time, and a time already
    // reached runs none. The time is absolute, which is why callers add their offset to a start
    // they read earlier.
    void RunTo(float time)
    {
        while (Time::time() < time) engine.Frame();
    }
    // A left click at the screen's middle: down in one frame, up in the next.
    void Click()
    {
        // Press and release fall into different frames, so scripts can see the button go down and
        // come up again. The call therefore also moves the clock on by two frames.
        engine.input().PointerMove(640, 360);
        engine.input().PointerPress(0);
        engine.Frame();
        engine.input().PointerRelease(0);
        engine.Frame();
    }
};

// The names keep the order of the list, so one comparison catches a scene in the wrong place as
// well as a missing or an extra one.
std::vector<std::string> SceneNames(LevelData* level)
{
    std::vector<std::string> names;
    for (const auto& s : level->scenes) names.push_back(s.name);
    return names;
}

TEST_F(SceneScriptsTest, ARunTutorialIsInsertedAfterTheNextSceneWhileTheRunCountIsBelowItsLimitOncePerGame)
{
    BootToFirstScene();
    LevelManager* level = FindLevelManager();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(Level(0)->currentSceneIndex, 0);
    // Two is still below the limit; the next test shows that at three the tutorial is no longer
    // due.
    Level(0)->SetRunCount(2);
    auto* controller = level->gameObject()->AddComponent<TutorialGoToController>();
    controller->sceneName = "Tut";
    // The insertion happens inside EndScene: the list is read right after it, with no frame in
    // between.
    level->EndScene(0.2f);
    // The current scene has index 0 and the tutorial lands at index 2, so the regular next scene,
    // L0_a, still comes first.
    EXPECT_EQ(SceneNames(Level(0)), (std::vector<std::string>{"0_a_TamarinPresents", "L0_a", "Tut"}));
    EXPECT_TRUE(Level(0)->scenes[2].cutscene);
    EXPECT_TRUE(Level(0)->scenes[2].temporary);
    EXPECT_TRUE(Manager()->TutorialHasPlayed());
    // The next scene's end, with a controller due again, adds nothing more.
    RunUntilActive("L0_a", 60);
    LevelManager* next = FindLevelManager();
    // A run count of 0 makes the new controller due again, so it is the mark left by the first
    // insertion, and not the count, that keeps Tut2 out.
    Level(0)->SetRunCount(0);
    next->gameObject()->AddComponent<TutorialGoToController>()->sceneName = "Tut2";
    next->EndScene(0.2f);
    EXPECT_EQ(SceneNames(Level(0)), (std::vector<std::string>{"0_a_TamarinPresents", "L0_a", "Tut"}));
}

TEST_F(SceneScriptsTest, ARunCountAtTheLimitInsertsNoTutorialAndTheControllersGoInTheirOrder)
{
    BootToFirstScene();
    LevelManager* level = FindLevelManager();
    Level(0)->SetRunCount(3);
    // With no zoom-outs yet the two controllers of type Zoom are due, while the run count of 3
    // rules out the third one.
    Level(0)->SetZoomOutCount(0);
    auto* zoom = level->gameObject()->AddComponent<TutorialGoToController>();
    zoom->sceneName = "Zoom";
    zoom->number = 2;
    zoom->type = TutorialGoToController::Tutorialtype::Zoom;
    auto* run = level->gameObject()->AddComponent<TutorialGoToController>();
    run->sceneName = "Run";
    run->number = 1; // checked first, though added second; not due at a run count of 3
    auto* far = level->gameObject()->AddComponent<TutorialGoToController>();
    far->sceneName = "Far";
    far->number = 0;
    far->type = TutorialGoToController::Tutorialtype::Zoom;
    // The controllers are handled in the order 0, 1, 2 of their numbers, not in the order they
    // were added. Two tutorials go in here: having played one does not stop the others that are
    // handled in the same call.
    level->EndScene(0.2f);
    const std::vector<std::string> names = SceneNames(Level(0));
    // Far (0) goes right after the current scene; Zoom (2) then lands at 2 + 0 + 1, past the end.
    EXPECT_EQ(names, (std::vector<std::string>{"0_a_TamarinPresents", "Far", "L0_a", "Zoom"}));
    // A null counts as coming before a controller, hence 1; against zoom, 1 is less than 2, hence
    // -1.
    EXPECT_EQ(run->CompareTo(nullptr), 1);
    EXPECT_EQ(run->CompareTo(zoom), -1);
}

TEST_F(SceneScriptsTest, TheDemoIntroIgnoresATapAtFiveSecondsAndEndsOnATapAtSeven)
{
    BootToFirstScene();
    LevelManager* level = FindLevelManager();
    level->gameObject()->AddComponent<TouchTapDetector>();
    auto* intro = level->gameObject()->AddComponent<DemoIntroSceneScript>();
    intro->fadeOutTime = 1.0f;
    const float start = Time::time();
    // Five seconds lie within the intro's 6 s lock. The tap is dropped and not kept for later: at
    // 6.9 s the lock is over and still no fade has begun.
    RunTo(start + 5.0f);
    Click();
    RunTo(start + 6.9f);
    EXPECT_FALSE(intro->fadeOutInProgress);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "0_a_TamarinPresents");
    RunTo(start + 7.0f);
    Click();
    EXPECT_TRUE(intro->fadeOutInProgress);
    RunUntilActive("L0_a", 90);
    // One end, one scene further.
    engine.RunFrames(120);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "L0_a");
    EXPECT_EQ(Level(0)->currentSceneIndex, 1);
}

// Its automatic end at the default -1 s waits only for the 6 s lock.
TEST_F(SceneScriptsTest, TheDemoIntrosAutomaticEndAtTheDefaultTimeComesAsTheLockIsOver)
{
    BootToFirstScene();
    // No tap detector is added in this test, as the automatic end needs no tap.
    auto* intro = FindLevelManager()->gameObject()->AddComponent<DemoIntroSceneScript>();
    intro->autoGoToNextScene = true;
    const float start = Time::time();
    // The checks at 5.9 s and 6.1 s lie on either side of the lock's end, and the distance leaves
    // room for RunTo stopping a little late.
    RunTo(start + 5.9f);
    EXPECT_FALSE(intro->fadeOutInProgress);
    RunTo(start + 6.1f);
    EXPECT_TRUE(intro->fadeOutInProgress);
    RunUntilActive("L0_a", 240);
}

// The prologue's script beside the level manager with a tap detector and a hidden skip button.
class PrologueTest : public SceneScriptsTest {
protected:
    void Start()
    {
        BootToFirstScene();
        LevelManager* level = FindLevelManager();
        level->gameObject()->AddComponent<TouchTapDetector>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* button = GameObject::Create("SkipButton", canvas);
        button->AddComponent<Image>();
        button->AddComponent<ImageFadeTarget>();
        button->AddComponent<FadeTool>()->fadeAlphaDuration = 0.1f;
        skip = button->AddComponent<SkipButton>();
        // The button starts switched off, so if it is seen later, the prologue has shown it in
        // answer to a tap.
        button->SetActive(false);
        prologue = level->gameObject()->AddComponent<Prologue>();
        prologue->skipButton = skip;
        prologue->skipToNextAllowed = true;
        // The button and the permission to skip are set before this frame, so the prologue's first
        // frame already finds them.
        engine.Frame();
    }
    // T down in one frame's input phase, up after it.
    void PressT()
    {
        // The hook is added on the first press only; adding it each time would pile up hooks. Its
        // subscription is stored in a member so that it outlives this call, and the comma
        // expression makes both assignments depend on the one if.
        if (!fed)
            fed = true, feed = engine.AddPhaseHook(FramePhase::Input, [this] {
                if (pressT) engine.input().KeyDown(KeyCode::T);
                pressT = false;
            });
        pressT = true;
        engine.Frame();
        // The release and the extra frame end the press, so that the next PressT is a new press
        // and not a key still held.
        engine.input().KeyUp(KeyCode::T);
        engine.Frame();
    }
    // A request for a single key-down: PressT sets it, and the hook clears it in the next input
    // phase.
    bool pressT = false;
    bool fed = false;
    Subscription feed;
    Prologue* prologue = nullptr;
    SkipButton* skip = nullptr;
};

TEST_F(PrologueTest, TInATestBuildTogglesTheTimeScaleBetweenOneAndTwoAndAnyOtherScaleBecomesOne)
{
    Start();
    PressT();
    EXPECT_EQ(Time::timeScale(), 2.0f);
    PressT();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // 0.5 stands for the scales that are neither 1 nor 2. T brings it to 1, so 2 is reached only
    // from 1.
    Time::SetTimeScale(0.5f);
    PressT();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PrologueTest, TInAReleaseBuildDoesNothing)
{
    // This has to come before Start, which boots the game and with it applies the build settings.
    configureBuild = [](BuildSettings& build) { build.ReleaseBuild = true; };
    Start();
    PressT();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PrologueTest, WhileAFormIsOnTapsBringNoSkipButtonAndFromTheFrameAfterFormOffTheyDo)
{
    Start();
    prologue->FormOn();
    Click();
    // The same ten frames are enough at the end of the test for the button to appear, so a tap
    // that had worked would show here.
    engine.RunFrames(10);
    EXPECT_FALSE(skip->IsVisible());
    // FormOff takes effect one frame late, so a tap handled in the same frame still counts as made
    // while the form is on.
    prologue->FormOff();
    EXPECT_TRUE(prologue->IsFormOn()); // until the next frame
    engine.Frame();
    EXPECT_FALSE(prologue->IsFormOn());
    Click();
    engine.RunFrames(10);
    EXPECT_TRUE(skip->IsVisible());
}

TEST_F(SceneScriptsTest, TheDemoMenusExitWithoutACoverDoesNotQuitAndResumeAloneRestartsBehindTheCover)
{
    BootToFirstScene();
    auto* menu = GameObject::Create("DemoMenu")->AddComponent<DemoMenuScript>();
    menu->Exit();
    // The menu has no cover yet. This frame gives a quit that Exit might only have scheduled the
    // chance to show.
    engine.Frame();
    EXPECT_FALSE(Application::quitRequested());
    menu->storePageUrl = "file:///etc/passwd";
    menu->Wishlist(); // refused: only http and https open
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* coverObject = GameObject::Create("Cover", canvas);
    coverObject->AddComponent<Image>();
    coverObject->AddComponent<ImageFadeTarget>();
    menu->cover = coverObject->AddComponent<FadeTool>();
    // The cover starts transparent and is then switched off, so Resume has to switch it on itself
    // before it can fade in.
    menu->cover->SetToMinAlpha();
    coverObject->SetActive(false);
    menu->Resume(); // one scene loaded: the level restarts from its start
    EXPECT_TRUE(coverObject->activeSelf());
    // The menu object goes away with its scene, so counting it tells when the level is loaded
    // anew: after 20 frames the cover is still on its way, after 45 the load has happened.
    engine.RunFrames(20);
    EXPECT_EQ(ObjectCount("DemoMenu"), 1) << "not before the cover is up";
    engine.RunFrames(25);
    EXPECT_EQ(ObjectCount("DemoMenu"), 0) << "the level loaded anew";
}

TEST_F(SceneScriptsTest, AtTheDemoEndAHeldKeyFadesTheTextOutThenTheResetButtonInOnce)
{
    BootToFirstScene();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* textObject = GameObject::Create("EndText", canvas);
    Text* text = textObject->AddComponent<Text>();
    textObject->AddComponent<TextFadeTarget>();
    FadeTool* textFade = textObject->AddComponent<FadeTool>();
    textFade->fadeAlphaDuration = 0.2f;
    GameObject* buttonObject = GameObject::Create("ResetButton", canvas);
    buttonObject->AddComponent<Image>();
    buttonObject->AddComponent<ImageFadeTarget>();
    FadeTool* buttonFade = buttonObject->AddComponent<FadeTool>();
    buttonFade->fadeAlphaDuration = 0.2f;
    Button* button = buttonObject->AddComponent<Button>();
    auto* end = FindLevelManager()->gameObject()->AddComponent<DemoEndSceneScript>();
    end->endDemoText = text;
    end->resetButton = button;
    // The text and the button are assigned before this frame, in which the script hides the
    // button.
    engine.Frame();
    EXPECT_TRUE(buttonFade->IsFadedOut()) << "the button starts invisible";
    bool hold = false;
    // The hook reads hold by reference, so hold is declared first: locals are destroyed in reverse
    // order, and the subscription goes before the flag it reads. While hold is true the key is
    // reported down in every frame.
    Subscription feed = engine.AddPhaseHook(FramePhase::Input, [&] {
        if (hold) engine.input().KeyDown(KeyCode::Space);
    });
    hold = true;
    engine.Frame();
    EXPECT_TRUE(textFade->FadeOutInProgress());
    // Long enough for both fades of 0.2 s, one after the other. The key stays down all the while,
    // yet the sequence runs just once.
    engine.RunFrames(30);
    EXPECT_TRUE(textFade->IsFadedOut());
    EXPECT_TRUE(buttonFade->IsFadedIn());
    hold = false;
    // The key is let go for two frames so that the next hold is a new press. Putting the text back
    // to full alpha then makes a second fade-out possible to detect.
    engine.input().KeyUp(KeyCode::Space);
    engine.RunFrames(2);
    textFade->SetToMaxAlpha();
    hold = true; // a second press: the button is no longer faded out
    engine.RunFrames(5);
    EXPECT_FALSE(textFade->FadeOutInProgress());
    EXPECT_TRUE(buttonFade->IsFadedIn());
}

// Boots a level whose first scene is, by default, the one listed for the reset. Both lambdas read
// demoBuild and listed through this when the game boots, so a test changes those two members
// before BootToFirstScene; a later change would not reach the script.
class DemoResetTest : public SceneScriptsTest {
protected:
    DemoResetTest()
    {
        levels[0].scenes = {{"6_b_PowerStation", false, false}, {"L0_a", false, false}};
        configureBuild = [this](BuildSettings& build) { build.demoBuild = demoBuild; };
        configureRoot = [this](GameObject& root) {
            root.AttachComponent(std::make_unique<DemoResetScript>(), false);
            root.GetComponent<DemoResetScript>()->resetSceneNames = {listed};
        };
    }
    // The name is put together from the current save manager on each call, so the tests write and
    // look for the file that the game itself uses for the level.
    std::string LevelFile() const { return SaveManager::Current().levelFileName + SaveManager::Current().fileType; }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the next frame runs.
    void WriteLevelFile() { std::ofstream(data.File(LevelFile())) << "{}"; }
    bool LevelFileExists() { return DataFileExists(LevelFile()); }

    std::string listed = "6_b_PowerStation";
    bool demoBuild = true;
};

// The fixture's level scene has no cover: the restart follows the idle limit at once.
TEST_F(DemoResetTest, TwelveSecondsWithoutInputInAListedSceneRestartTheLevelAndDeleteItsFile)
{
    BootToFirstScene();
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "6_b_PowerStation");
    // Written after the boot, so that nothing done while booting can account for its absence
    // later.
    WriteLevelFile();
    const float start = Time::time();
    RunTo(start + 11.9f);
    EXPECT_TRUE(LevelFileExists());
    RunTo(start + 12.1f);
    EXPECT_FALSE(LevelFileExists());
    // The restart loads the same first scene, so the name and the index alone would not prove it;
    // the deleted file does.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "6_b_PowerStation");
    EXPECT_EQ(Level(0)->currentSceneIndex, 0);
}

TEST_F(DemoResetTest, AMouseThatMovesResetsTheIdleClock)
{
    BootToFirstScene();
    WriteLevelFile();
    const float start = Time::time();
    RunTo(start + 8.0f);
    // The move at 8 s starts the 12 s anew, which puts the limit at about 20 s. Without it the
    // file would be gone at 12 s, long before the check at 19.9 s.
    engine.input().PointerMove(300.5f, 200);
    engine.Frame();
    RunTo(start + 19.9f);
    EXPECT_TRUE(LevelFileExists());
    RunTo(start + 20.2f);
    EXPECT_FALSE(LevelFileExists());
}

TEST_F(DemoResetTest, AnUnlistedSceneNeverResets)
{
    listed = "Elsewhere";
    BootToFirstScene();
    WriteLevelFile();
    // Thirty seconds without input are two and a half times the 12 s limit.
    RunTo(Time::time() + 30.0f);
    EXPECT_TRUE(LevelFileExists());
    EXPECT_FALSE(Manager()->GetComponent<DemoResetScript>()->shouldResetScene);
}

// Every build's game manager carries the reset; a build that is no demo leaves a listed scene be.
TEST_F(DemoResetTest, AListedSceneOfABuildThatIsNoDemoNeverResets)
{
    // The scene stays listed, so the build flag is the one thing here that holds the reset back.
    demoBuild = false;
    BootToFirstScene();
    WriteLevelFile();
    RunTo(Time::time() + 30.0f);
    EXPECT_TRUE(LevelFileExists());
    EXPECT_FALSE(Manager()->GetComponent<DemoResetScript>()->shouldResetScene);
}

} // namespace
