/*
 * Feeds keys, taps, wheel turns and finger moves into a booted level and checks what becomes of
 * them: heroine taps, layer calls, camera zoom, time scale and the main menu. A test hands a
 * callback to Input and an engine hook applies it in the next frame's input phase, so nothing
 * happens until frames run. BootToLevel has to come first, since it sets the pointers that the
 * helpers and tests use. The recording heroine and layers keep the calls they receive, and the
 * tests compare these lists.
 */
#include "core/device/ResolutionManager.h"
#include "core/game/GameWorld.h"
#include "core/input/TouchTapDetector.h"
#include "core/input/UserInput.h"
#include "core/input/UserInputSeams.h"
#include "core/layer/GameLayerSeams.h"
#include "core/shared/Shared.h"
#include "flow/input/UserInputManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "space/camera/CameraController.h"
#include "space/camera/VirtualCamera.h"
#include "ui/level/LevelCoverRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The arguments of one TapPointFromUser call, with the goal in world coordinates and not in screen
// pixels.
struct TapCall {
    Vector2 goal;
    bool doubleTap = false;
    bool tileCenter = false;
};

// Keeps the taps in the order they arrive and answers the other questions with fixed values. It
// always says it is ready for a scene action, so a missing tap is never due to the heroine being
// busy.
class RecordingHeroine : public Behaviour, public ILayerHeroine {
public:
    void InsertIntoNewLayer() override {}
    void ResetMoveGoal() override {}
    int GetCurrentTileIndex() override { return -1; }
    bool ReadyForSceneAction() override { return true; }
    void TapPointFromUser(Vector2 point, bool doubleTap, bool tileCenter) override
    {
        taps.push_back({point, doubleTap, tileCenter});
    }
    std::vector<TapCall> taps;
};

// Puts the names of different calls into one list, so a test can check their order as well as
// their number. It claims no selected item and no pressed icon; only mustStay is changed by a
// test.
class RecordingLayers : public Behaviour, public ITapLayers {
public:
    GameLayer* CurrentGameLayer() override { return nullptr; }
    bool MustStayOnItem() override { return mustStay; }
    void TapOnItems() override { calls.push_back("items"); }
    bool HasSelectedItem() override { return false; }
    void InventoryTapOnScreen() override { calls.push_back("inventory"); }
    void ZoomInCovers() override { calls.push_back("zoomIn"); }
    void ZoomOutCovers() override { calls.push_back("zoomOut"); }
    bool PressIconsAt(Vector3) override { return false; }
    bool mustStay = false;
    std::vector<std::string> calls;
};

// The whole game in a level scene that is no cutscene, with the level interface, the detector and
// the user input manager on the level manager's object, a recording heroine and layers, and a main
// camera whose controller has a zoomed-in and a zoomed-out view. Input is applied in the input
// phase of the next frame.
class UserInputTest : public GameWorld {
protected:
    UserInputTest()
    {
        levels[0].scenes[0].cutscene = false;
        // The pixel positions in the tests rely on this size: (640, 360) is the middle of the
        // screen.
        engine.input().SetScreenSize(1280, 720);
        feed = engine.AddPhaseHook(FramePhase::Input, [this] {
            // The callback is moved out before it runs, so each one is applied in a single frame
            // and later frames find nothing pending.
            if (auto apply = std::exchange(pending, {})) apply(engine.input());
        });
    }

    // Ends with the camera zoomed in and the cover no longer fading in, which is the state every
    // test starts from.
    void BootToLevel()
    {
        BootToFirstScene();
        engine.ForEachObject(false, [&](GameObject& o) {
            // Keeps the first tagged object that has a LevelManager; a tagged object without one
            // leaves level null and the search goes on.
            if (!level && o.CompareTag("MainGameObject")) level = o.GetComponent<LevelManager>();
        });
        ASSERT_NE(level, nullptr);
        rig = MakeLevelCover();
        // Level content may already carry the input components; a second manager would handle
        // every key twice.
        detector = level->GetComponent<TouchTapDetector>();
        if (!detector) detector = level->gameObject()->AddComponent<TouchTapDetector>();
        manager = level->GetComponent<UserInputManager>();
        if (!manager) manager = level->gameObject()->AddComponent<UserInputManager>();
        // Ties the two together in every case, whether the components were found on the level or
        // added here.
        manager->touchTapdetector = detector;
        GameObject* heroineObject = GameObject::Create("MainCharacter");
        heroineObject->SetTag("MainCharacter");
        heroine = heroineObject->AddComponent<RecordingHeroine>();
        layers = GameObject::Create("GameLayers")->AddComponent<RecordingLayers>();
        GameObject* cameraObject = GameObject::Create("MainCamera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Camera>();
        near = GameObject::Create("Near")->AddComponent<VirtualCamera>();
        far = GameObject::Create("Far")->AddComponent<VirtualCamera>();
        camera = cameraObject->AddComponent<CameraController>();
        // The first camera is the zoomed-in view and becomes the current one; the second is the
        // view used when zoomed out.
        camera->SwitchCameras(near, far);
        manager->UserInput(); // the heroine's first read creates the record
        Run(1);
        // Escape is ignored while the cover fades in, so a fade still running here would upset the
        // menu tests.
        ASSERT_FALSE(rig.cover->FadeInInProgress());
    }

    // There is one slot only: a second call before the next frame replaces the first. Events meant
    // for the same frame therefore go into one callback.
    void Input(std::function<void(InputState&)> apply) { pending = std::move(apply); }
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i) engine.Frame();
    }
    // Press and release fall in separate frames, so one call is one full key stroke and the same
    // key can be struck again straight after.
    void Key(KeyCode key)
    {
        Input([key](InputState& in) { in.KeyDown(key); });
        Run(1);
        Input([key](InputState& in) { in.KeyUp(key); });
        Run(1);
    }
    // Takes screen pixels with y counted downwards from the top. The release comes a frame after
    // the press, which completes the tap.
    void Tap(float x, float y)
    {
        Input([x, y](InputState& in) {
            in.PointerMove(x, y);
            in.PointerPress(0);
        });
        Run(1);
        Input([](InputState& in) { in.PointerRelease(0); });
        Run(1);
    }
    // Stops as soon as the menu is active. Where a test expects false, the frame limit is how long
    // it watches for a menu that must not come.
    bool RunUntilMenu(int maxFrames)
    {
        for (int i = 0; i < maxFrames && !Manager()->IsMenuActive(); ++i) engine.Frame();
        return Manager()->IsMenuActive();
    }

    Subscription feed;
    std::function<void(InputState&)> pending;
    LevelManager* level = nullptr;
    LevelCoverRig rig;
    TouchTapDetector* detector = nullptr;
    UserInputManager* manager = nullptr;
    RecordingHeroine* heroine = nullptr;
    RecordingLayers* layers = nullptr;
    VirtualCamera* near = nullptr;
    VirtualCamera* far = nullptr;
    CameraController* camera = nullptr;
};

TEST_F(UserInputTest, AWorldTapReachesTheHeroineOnlyWhileNoMenuOrFormTakesIt)
{
    BootToLevel();
    Tap(640, 200);
    ASSERT_EQ(heroine->taps.size(), 1u);
    // Pointer y counts from the top but ScreenToWorldPoint counts from the bottom, so 200 becomes
    // 720 - 200 = 520.
    const Vector3 world = Camera::main()->ScreenToWorldPoint(Vector3(640, 720 - 200, 0));
    EXPECT_EQ(heroine->taps[0].goal, Vector2(world.x, world.y));
    EXPECT_TRUE(heroine->taps[0].tileCenter);
    EXPECT_EQ(manager->UserInput()->TouchPoint(), Vector2(world.x, world.y));
    EXPECT_EQ(layers->calls, (std::vector<std::string>{"items", "inventory"}));

    // While the heroine must stay at her item the tap goes to the items only and cancels a double tap.
    layers->mustStay = true;
    layers->calls.clear();
    Tap(640, 200);
    // Still the one tap from before; the count would be 2 had this tap reached her.
    EXPECT_EQ(heroine->taps.size(), 1u);
    EXPECT_EQ(layers->calls, (std::vector<std::string>{"items", "inventory"}));
    layers->mustStay = false;

    rig.manager->FeedbackFormOpened();
    Tap(640, 200);
    EXPECT_EQ(heroine->taps.size(), 1u);
    // The open form takes the keys and the zoom as well.
    const std::vector<std::string> callsBefore = layers->calls;
    Input([](InputState& in) {
        in.PointerMove(640, 360);
        in.Wheel(-1);
    });
    Run(1);
    Key(KeyCode::Z);
    Key(KeyCode::T);
    Key(KeyCode::Escape);
    EXPECT_FALSE(RunUntilMenu(60));
    EXPECT_TRUE(camera->IsZoomedIn());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(layers->calls, callsBefore);
    rig.manager->FeedbackFormClosed();

    // Escape adds the main menu over the level; taps and keys then go nowhere.
    Key(KeyCode::Escape);
    ASSERT_TRUE(RunUntilMenu(60));
    // The menu is loaded beside the level and does not replace it, which makes two scenes.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    Tap(640, 200);
    Key(KeyCode::T);
    EXPECT_EQ(heroine->taps.size(), 1u);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(UserInputTest, EscapeWaitsForTheCoverToFinishFadingInButAltReturnStillSwitches)
{
    BootToLevel();
    ResolutionManager* resolution = ResolutionManager::Instance();
    ASSERT_NE(resolution, nullptr);
    const bool fullScreen = resolution->isFullscreen;

    rig.cover->CoverGameCurrentToBlack(0.5f);
    // All three keys go down in one frame, so Escape and the full screen switch are judged under
    // the same fading cover.
    Input([](InputState& in) {
        in.KeyDown(KeyCode::Escape);
        in.KeyDown(KeyCode::LeftAlt);
        in.KeyDown(KeyCode::Return);
    });
    Run(1);
    Input([](InputState& in) {
        in.KeyUp(KeyCode::Escape);
        in.KeyUp(KeyCode::LeftAlt);
        in.KeyUp(KeyCode::Return);
    });
    // The ignored Escape is not kept for later: by the end of this wait the fade is over, as the
    // next Escape opens the menu, yet no menu has come from the first.
    EXPECT_FALSE(RunUntilMenu(60));
    EXPECT_NE(resolution->isFullscreen, fullScreen);
    EXPECT_EQ(Screen::fullScreen(), resolution->isFullscreen);

    Key(KeyCode::Escape);
    EXPECT_TRUE(RunUntilMenu(60));
}

TEST_F(UserInputTest, ZAndTAreDebugKeysOutsideReleaseBuilds)
{
    BootToLevel();
    // T switches between normal and double speed, so a second stroke brings the time scale back to
    // 1.
    Key(KeyCode::T);
    EXPECT_EQ(Time::timeScale(), 2.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Log, "TimeScale 2"));
    Key(KeyCode::T);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Key(KeyCode::Z);
    EXPECT_FALSE(camera->IsZoomedIn());
    EXPECT_TRUE(camera->IsCurrentCamera(far));
    Key(KeyCode::Z);
    EXPECT_TRUE(camera->IsZoomedIn());
    EXPECT_TRUE(camera->IsCurrentCamera(near));
    // The Z key leaves the room covers alone.
    EXPECT_TRUE(layers->calls.empty());

    // Changed while the game is running, so the flag has to be looked up at each key stroke and
    // not once at boot. From here both keys must leave speed and zoom as they are.
    Manager()->ChosenBuildSettings()->ReleaseBuild = true;
    Key(KeyCode::T);
    Key(KeyCode::Z);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(camera->IsZoomedIn());
}

TEST_F(UserInputTest, PrintMouseHitsObjectNamesTheInterfaceAndWorldObjectsUnderThePointer)
{
    BootToLevel();
    Camera::main()->transform().SetLocalPosition({0, 0, -10});
    // Each box is 2 by 2 around its position. Crate spans x from -1 to 1 and Shelf from -0.5 to
    // 1.5, so both lie under the origin, while Wall starts at 29 and is missed. The last box lies
    // right under the pointer and is left out only because it is inactive.
    const auto box = [](const char* name, Vector3 at) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetLocalPosition(at);
        o->AddComponent<BoxCollider2D>()->size = {2, 2};
        return o;
    };
    box("Crate", {0, 0, 0});
    box("Shelf", {0.5f, 0, 4});
    box("Wall", {30, 0, 0});
    box("Switched off", {0, 0, 0})->SetActive(false);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* badge = GameObject::Create("Badge", canvas);
    auto* rect = badge->AddComponent<RectTransform>();
    // Anchored to the middle of the canvas, which puts the badge under the pointer at (640, 360).
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = {100, 100};
    badge->AddComponent<Image>();
    Input([](InputState& in) { in.PointerMove(640, 360); });
    Run(1);

    // The camera brain may have moved the camera; the distances are from where it stands.
    const Vector3 eye = Camera::main()->transform().position();
    // The boxes were laid out around the origin, so the camera must still look straight at it for
    // the pointer to hit them.
    ASSERT_EQ(Vector2(eye.x, eye.y), Vector2(0, 0));
    // Builds the expected log line with the depth measured from the camera. With the eye at z -10,
    // Crate at 0 gives 10 and Shelf at 4 gives 14.
    const auto line = [&](const char* name, float z) {
        std::ostringstream text;
        text << "Hitten " << name << " dist " << z - eye.z;
        return text.str();
    };
    manager->PrintMouseHitsObject();
    EXPECT_EQ(log.Count("UI Hitten Badge dist 0"), 1);
    EXPECT_EQ(log.Count(line("Crate", 0)), 1);
    EXPECT_EQ(log.Count(line("Shelf", 4)), 1);
    EXPECT_EQ(log.Count("Hitten Wall"), 0);
    EXPECT_EQ(log.Count("Hitten Switched off"), 0);
    // The interface first (the level cover's canvas may lie under the badge), then the world
    // nearest first.
    std::vector<std::string> names;
    for (const Engine::PointHit& hit : engine.HitsAt({640, 360})) names.push_back(hit.object->name());
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.front(), "Badge");
    // Only the last two names are compared, as other interface hits may stand between the badge
    // and the world. The size check above keeps end() - 2 within the list.
    EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()), (std::vector<std::string>{"Crate", "Shelf"}));
}

TEST_F(UserInputTest, TheWheelZoomsOnceEachWayWithTheRoomCovers)
{
    BootToLevel();
    auto wheel = [this](float notches) {
        Input([notches](InputState& in) {
            in.PointerMove(640, 360);
            in.Wheel(notches);
        });
        Run(1);
    };
    wheel(-1);
    wheel(-1); // already zoomed out
    EXPECT_FALSE(camera->IsZoomedIn());
    wheel(1);
    EXPECT_TRUE(camera->IsZoomedIn());
    // Three turns make two calls: the second turn outwards finds the camera zoomed out already and
    // must not touch the covers again.
    EXPECT_EQ(layers->calls, (std::vector<std::string>{"zoomOut", "zoomIn"}));
}

TEST_F(UserInputTest, TwoFingersClosingZoomOutOnceAndOnlyWhenZoomedIn)
{
    BootToLevel();
    // 400 px apart, then closing by 60 px a frame: each frame's squared distance falls by > 15000.
    Input([](InputState& in) {
        // Both fingers stay at the same height, so their distance is simply the difference in x.
        in.FingerDown(1, 440, 300);
        in.FingerDown(2, 840, 300);
    });
    Run(1);
    for (int step = 1; step <= 3; ++step) {
        Input([step](InputState& in) {
            // Each finger moves 30 px inwards per step, so the distance goes 400, 340, 280, 220.
            // The squares are 160000, 115600, 78400 and 48400, falling by 44400, 37200 and 30000.
            in.FingerMove(1, 440.0f + 30.0f * static_cast<float>(step), 300);
            in.FingerMove(2, 840.0f - 30.0f * static_cast<float>(step), 300);
        });
        Run(1);
    }
    EXPECT_FALSE(camera->IsZoomedIn());
    // Every one of the three steps closes far enough, yet there is one call and one count, because
    // the later steps find the camera zoomed out.
    EXPECT_EQ(layers->calls, (std::vector<std::string>{"zoomOut"}));
    EXPECT_EQ(Manager()->CurrentLevel()->zoomOutCount, 1);
    // Two fingers on the world must not be taken for a tap that sends her walking.
    EXPECT_TRUE(heroine->taps.empty());
}

} // namespace
