#include "core/fade/FadeTool.h"
#include "core/services/ServicesCore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/log/Console.h"
#include "scripting/loading/LoadingActivity.h"
#include "scripting/loading/MobileLoadScreen.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();

// The load screen with a sign-in that the test finishes at a chosen time.
class ScriptedLoadScreen : public MobileLoadScreen {
public:
    float signInDoneAt = 0.0f; // seconds after the screen started
    bool GameHubSignInDone() override { return Time::time() - loadStartTime >= signInDoneAt; }
};

// A fresh engine with the loading scene: the screen, its logo, two activity pictures and a spinner.
struct LoadScreenRig {
    LoadScreenRig()
    {
        engine.scenes().AddBuiltScene("Loading", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Loading", LoadSceneMode::Single);

        GameObject* root = GameObject::Create("LoadScreen");
        GameObject* logoObject = GameObject::Create("Logo", root);
        logoObject->AddComponent<SpriteRenderer>();
        logo = logoObject->AddComponent<FadeTool>();
        images = GameObject::Create("ActivityImages", root);
        for (const char* name : {"Dots", "Ring"}) {
            GameObject* image = GameObject::Create(name, images);
            image->AddComponent<SpriteRenderer>();
            imageTools.push_back(image->AddComponent<FadeTool>());
        }
        spinner = GameObject::Create("Spinner", root)->AddComponent<LoadingActivitySpinner>();
        screen = root->AddComponent<ScriptedLoadScreen>();
        screen->logoFadeTool = logo;
        screen->activityImagesParent = images;
        screen->activityTimeline = spinner;
    }
    ~LoadScreenRig() { ServicesCore::ResetForTests(); }

    // Runs frames for up to seconds after the screen started; returns the time since its start at
    // which the load manager was asked to go on (infinity when it was not).
    float RunAndTimeGoToNext(float seconds)
    {
        engine.Frame(); // Start
        float leftAt = kNever;
        while (Time::time() - screen->loadStartTime < seconds) {
            engine.Frame();
            if (screen->goToNextCalls > 0 && leftAt == kNever) leftAt = Time::time() - screen->loadStartTime;
        }
        return leftAt;
    }

    Engine engine;
    FadeTool* logo = nullptr;
    GameObject* images = nullptr;
    std::vector<FadeTool*> imageTools;
    LoadingActivitySpinner* spinner = nullptr;
    ScriptedLoadScreen* screen = nullptr;
};

class MobileLoadScreenTest : public ::testing::Test, public LoadScreenRig {};

TEST(MobileLoadScreenTimingTest, LeavesBetweenItsMinimumLogoTimeAndItsMaximumTime)
{
    struct Case {
        const char* what;
        float signInDoneAt;
        float logoFadeTime;
        float maxLoadScreenTime;
        bool testLoading;
        float testAfter;
        float earliest;
        float latest;
    };
    const Case cases[] = {
        {"sign-in done at start", 0.0f, 0.5f, 10.0f, false, -1.0f, 2.45f, 2.55f},
        {"sign-in done at start, no logo fade", 0.0f, 0.0f, 10.0f, false, -1.0f, 2.0f, 2.05f},
        {"sign-in done during the logo", 3.0f, 0.5f, 10.0f, false, -1.0f, 3.45f, 3.55f},
        {"sign-in done during the activity", 6.0f, 0.5f, 10.0f, false, -1.0f, 6.45f, 6.55f},
        {"sign-in never finishes", kNever, 0.5f, 10.0f, false, -1.0f, 10.0f, 10.55f},
        {"sign-in never finishes, shorter maximum", kNever, 0.5f, 5.0f, false, -1.0f, 5.0f, 5.55f},
        {"test loading holds the screen", 0.0f, 0.5f, 10.0f, true, 8.0f, 8.0f, 8.55f},
        {"test loading without a time", 0.0f, 0.5f, 10.0f, true, -1.0f, 2.45f, 2.55f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadScreenRig fresh; // a new screen per case
        fresh.screen->signInDoneAt = c.signInDoneAt;
        fresh.screen->logoFadeTime = c.logoFadeTime;
        fresh.screen->maxLoadScreenTime = c.maxLoadScreenTime;
        fresh.screen->testLoading = c.testLoading;
        fresh.screen->testGoToNextAfterTime = c.testAfter;
        const float leftAt = fresh.RunAndTimeGoToNext(12.0f);
        EXPECT_GE(leftAt, c.earliest);
        EXPECT_LE(leftAt, c.latest);
        EXPECT_GE(leftAt, fresh.screen->minLogoTime); // never before the logo's minimum time
        EXPECT_EQ(fresh.screen->goToNextCalls, 1);
        EXPECT_EQ(fresh.screen->state, MobileLoadScreen::TimeState::GoingToNext);
    }
}

TEST_F(MobileLoadScreenTest, AHangingSignInGivesWayToTheActivityAndItsFadeOut)
{
    screen->signInDoneAt = kNever;
    ServicesCore::InitializeAsync({"development"});
    engine.Frame(); // Start; the services complete on this frame's boundary
    engine.RunFrames(60);
    EXPECT_EQ(screen->state, MobileLoadScreen::TimeState::LogoPersistent);
    EXPECT_NEAR(logo->GetCurrentAlpha(), 1.0f, 1e-4f); // faded in once the services were up
    EXPECT_FALSE(screen->CanGoToNext());

    engine.RunFrames(4 * 60);
    EXPECT_EQ(screen->state, MobileLoadScreen::TimeState::Activity);
    EXPECT_TRUE(spinner->IsPlaying()); // started once the logo had faded out
    EXPECT_FLOAT_EQ(logo->GetCurrentAlpha(), 0.0f);
    for (FadeTool* image : imageTools) image->SetToMaxAlpha();

    engine.RunFrames(5 * 60);
    EXPECT_EQ(screen->state, MobileLoadScreen::TimeState::MaxTimePassed);
    EXPECT_TRUE(screen->LoadingScreenShownInMaxTime());
    engine.RunFrames(2);
    EXPECT_FALSE(spinner->IsPlaying());
    EXPECT_TRUE(imageTools[0]->FadeOutInProgress());
    EXPECT_EQ(screen->goToNextCalls, 0); // waits for the pictures
    engine.RunFrames(40);
    EXPECT_EQ(screen->goToNextCalls, 1);
    for (FadeTool* image : imageTools) EXPECT_FLOAT_EQ(image->GetCurrentAlpha(), 0.0f);
}

TEST_F(MobileLoadScreenTest, LogoStaysHiddenWhileTheServicesNeverInitialise)
{
    screen->signInDoneAt = 0.0f;
    logo->SetToMaxAlpha();
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(logo->GetCurrentAlpha(), 0.0f);
    EXPECT_FALSE(logo->FadeInProgress());
}

TEST_F(MobileLoadScreenTest, GoToNextRunsOnce)
{
    LogCapture log;
    screen->GoToNext();
    screen->GoToNext();
    screen->StopActivityAndGoToNext(); // nothing playing: straight to GoToNext, which is done
    EXPECT_EQ(screen->goToNextCalls, 1);
    EXPECT_EQ(screen->state, MobileLoadScreen::TimeState::GoingToNext);
    // Without a game manager nobody can start the game: said, not hidden.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "found no LoadManager"));
}

TEST_F(MobileLoadScreenTest, StateChangesAreLogged)
{
    LogCapture log;
    screen->ChangeState(MobileLoadScreen::TimeState::Activity);
    screen->ChangeState(MobileLoadScreen::TimeState::Activity);
    EXPECT_EQ(log.Count("MobileLoadScreen new state Activity old BeforeLogo"), 1);
}

} // namespace
