#include "core/game/GameWorld.h"

#include "core/services/AchievementManager.h"
#include "core/services/PlatformServices.h"
#include "core/services/ServicesCore.h"

#include <filesystem>

namespace {

class Services : public GameWorld {
protected:
    void WriteAchievements()
    {
        std::filesystem::create_directories(content.File("resources"));
        content.Write("resources/AchievementList.json",
                      R"({"achievements": [{"achievementID": "ACH_DOOR", "title": "Door", "description": "Open it", "iconName": "door",
                      "points": 5, "googlePlayID": "gp1"}]})");
    }
    AchievementManager* Achievements() const { return Manager()->AchievementManager(); }
};

TEST_F(Services, SignInFollowsTheServicesSetUpAndNeverHoldsUpTheLoadingScreen)
{
    struct Case {
        const char* name;
        ServicesSetup::SignIn mode;
        float delay;
        bool signedInSoon;
        bool signedInLater;
    };
    const Case cases[] = {
        {"succeeds", ServicesSetup::SignIn::Succeed, 0.0f, true, true},
        {"fails", ServicesSetup::SignIn::Fail, 0.0f, false, false},
        {"hangs", ServicesSetup::SignIn::Hang, 0.0f, false, false},
        {"delayed", ServicesSetup::SignIn::Delay, 1.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProcessState();
        Engine local;
        ServicesSetup setup;
        setup.signIn = c.mode;
        setup.signInDelay = c.delay;
        AchievementManager::SetServicesSetup(setup);
        Register(&local);
        ASSERT_FALSE(local.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));
        bool everInProgress = false;
        for (int i = 0; i < 5; ++i) {
            local.Frame();
            everInProgress = everInProgress || Achievements()->SignInInProgress();
        }
        EXPECT_EQ(Achievements()->IsSignedIn(), c.signedInSoon);
        local.RunFrames(70);
        EXPECT_EQ(Achievements()->IsSignedIn(), c.signedInLater);
        EXPECT_FALSE(everInProgress);
        EXPECT_EQ(log.Contains(LogLevel::Error, "Failed login with error : "), c.mode == ServicesSetup::SignIn::Fail);
        log.Clear();
    }
}

TEST_F(Services, InitialisationCompletesOnTheNextFrameAndAFailureIsOnlyLogged)
{
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "fails" : "succeeds");
        ResetProcessState();
        TestFolder caseData; // a fresh game each time
        DataFolder::SetPath(caseData.path());
        Engine local;
        ServicesSetup setup;
        setup.initFails = fails;
        AchievementManager::SetServicesSetup(setup);
        Register(&local);
        ASSERT_FALSE(local.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));
        EXPECT_EQ(ServicesCore::GetState(), ServicesCore::State::Initializing);
        EXPECT_EQ(ServicesCore::EnvironmentName(), "development");
        local.Frame();
        local.Frame();
        EXPECT_EQ(ServicesCore::GetState(), fails ? ServicesCore::State::Failed : ServicesCore::State::Initialized);
        EXPECT_EQ(log.Contains("StartServicesInitialisation failed"), fails);
        EXPECT_TRUE(log.Contains("Services Initialised"));
        // The game goes on either way.
        Manager()->GetComponent<LoadManager>()->GoToNextAfterPCLoadScene();
        local.RunFrames(3);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "0_a_TamarinPresents");
        log.Clear();
    }
}

TEST_F(Services, AchievementsUnlockOnceAndOnlyWhenSignedIn)
{
    WriteAchievements();
    ServicesSetup setup;
    setup.signIn = ServicesSetup::SignIn::Hang;
    AchievementManager::SetServicesSetup(setup);
    Boot();
    Achievements()->UnlockAchievement("ACH_DOOR");
    EXPECT_FALSE(log.Contains("Unlocking achievement: ACH_DOOR"));

    ResetProcessState();
    Engine local;
    Register(&local);
    ASSERT_FALSE(local.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));
    local.RunFrames(3);
    ASSERT_TRUE(Achievements()->IsSignedIn());
    Achievements()->UnlockAchievement("ACH_DOOR");
    Achievements()->UnlockAchievement("ACH_DOOR");
    Achievements()->UnlockAchievement("ACH_NONE");
    EXPECT_EQ(log.Count("Unlocking achievement: ACH_DOOR with title: Door "), 3); // platform log, console, beta
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Achievement with local ID ACH_NONE not found."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unlock sound not set."));
}

TEST_F(Services, AchievementsPageWhileSignedOutShowsTheOverlayWithoutSigningIn)
{
    ServicesSetup setup;
    setup.signIn = ServicesSetup::SignIn::Fail;
    AchievementManager::SetServicesSetup(setup);
    Boot();
    Achievements()->ShowAchievementsPage();
    EXPECT_TRUE(log.Contains("AddWarningOverlay.AchievementsNotSignedIn"));
    EXPECT_FALSE(Achievements()->SignInInProgress());
}

TEST(MobileServicesTest, SecondSignInWithCallbackIsIgnored)
{
    ResetProcessState();
    Engine engine;
    ServicesSetup setup;
    setup.signIn = ServicesSetup::SignIn::Delay;
    setup.signInDelay = 0.1f;
    ServicesCore::SetSetup(setup);
    MobileServices services;
    std::vector<std::string> answers;
    services.SignInWithCallback([&](bool ok) { answers.push_back(std::string("first ") + (ok ? "ok" : "failed")); });
    services.SignInWithCallback([&](bool ok) { answers.push_back(std::string("second ") + (ok ? "ok" : "failed")); });
    EXPECT_TRUE(services.SignInInProgress());
    for (int i = 0; i < 20; ++i) {
        engine.Frame();
        services.Update();
    }
    EXPECT_EQ(answers, std::vector<std::string>{"first ok"});
    EXPECT_FALSE(services.SignInInProgress());
    EXPECT_TRUE(services.IsSignedIn());
    ResetProcessState();
}

TEST(AchievementEscapeTest, QuotesOnlyTextsWithCommasOrQuotes)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Plain title", "Plain title"},
        {"Open, then \"close\"", "\"Open, then \"\"close\"\"\""},
        {"a,b", "\"a,b\""},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(AchievementManager::Escape(in), out) << in;
}

} // namespace
