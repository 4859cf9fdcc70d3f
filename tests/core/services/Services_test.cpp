/*
 * Plays sign-in, unlocking and the achievements page through short runs of the game, and reads the
 * outcome mainly from the log. A run hands over its ServicesSetup first, then loads the start
 * scene, then steps frames, because answers from the services arrive over frames and not inside
 * the calls. ResetProcessState separates two runs in one test by clearing process-wide state,
 * while the files in the data folder stay and carry unlocks from one run to the next. The
 * MobileServices tests leave the scene out and call Update themselves.
 */
#include "core/game/GameWorld.h"

#include "core/services/AchievementManager.h"
#include "core/services/PlatformServices.h"
#include "core/services/ServicesCore.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/io/FileStore.h"
#include "platform/ui/Text.h"
#include "ui/level/AchievementToast.h"

#include <filesystem>

namespace {

// Fixture whose log, content folder and data folder last for a whole test, so several engines can
// run one after another on the same files.
class Services : public GameWorld {
protected:
    // Has to run before the start scene loads if the test needs the list. ACH_DOOR is its single
    // entry, which makes another ID such as ACH_NONE unknown. The folder is created first so that
    // the write has somewhere to go.
    void WriteAchievements()
    {
        std::filesystem::create_directories(content.File("resources"));
        content.Write("resources/AchievementList.json",
                      R"({"achievements": [{"achievementID": "ACH_DOOR", "title": "Door", "description": "Open it", "iconName": "door",
                      "points": 5, "googlePlayID": "gp1"}]})");
    }
    // Looked up afresh on each call: tests start several engines, and a kept pointer would belong
    // to the manager of an earlier one.
    AchievementManager* Achievements() const { return Manager()->AchievementManager(); }

    // A run of the start scene with these services, the achievement list and an unlock sound on the
    // manager, signed in (when it signs in) after a few frames.
    AudioSource* Run(Engine& local, const ServicesSetup& setup)
    {
        WriteAchievements();
        // Comes before the load, since the services start with the scene and take the setup that
        // is in place then.
        AchievementManager::SetServicesSetup(setup);
        Register(&local);
        // EXPECT and not ASSERT, because an ASSERT macro returns without a value and so does not
        // compile in a function that returns a pointer.
        EXPECT_FALSE(local.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));
        // The manager exists once the scene has loaded, so the sound can't be attached earlier.
        auto* sound = Achievements()->gameObject()->AddComponent<AudioSource>();
        // Silence is enough here, as the tests ask whether the source is playing and not what is
        // heard.
        sound->SetClip(AudioClip::Silence("unlock", 1.0f));
        Achievements()->unlockedSound = sound;
        local.RunFrames(3);
        return sound;
    }
};

TEST_F(Services, SignInFollowsTheServicesSetUpAndNeverHoldsUpTheLoadingScreen)
{
    struct Case {
        const char* name;
        ServicesSetup::SignIn mode;
        float delay;
        // Checked after 5 frames.
        bool signedInSoon;
        // Checked after 75 frames in total, which tells a late answer from one that does not come.
        bool signedInLater;
    };
    // The delayed case is the one whose two answers differ: its 1 s is not over after 5 frames but
    // is after 75. A failed and a hanging sign-in both stay signed out, and the error line further
    // down tells them apart.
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
        // Sampled after each of the first frames, so a short moment in progress would be caught
        // too. Even the hanging and the delayed sign-in at start-up must not report themselves as
        // in progress.
        EXPECT_FALSE(everInProgress);
        EXPECT_EQ(log.Contains(LogLevel::Error, "Failed login with error : "), c.mode == ServicesSetup::SignIn::Fail);
        // The log belongs to the fixture and not to the case. Without this the error of the
        // failing case would still be found in the hanging one.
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
        // Checked before a frame has run: loading the scene only starts the initialisation, and
        // its result comes with the frames below.
        EXPECT_EQ(ServicesCore::GetState(), ServicesCore::State::Initializing);
        EXPECT_EQ(ServicesCore::EnvironmentName(), "development");
        local.Frame();
        local.Frame();
        EXPECT_EQ(ServicesCore::GetState(), fails ? ServicesCore::State::Failed : ServicesCore::State::Initialized);
        EXPECT_EQ(log.Contains("StartServicesInitialisation failed"), fails);
        // Expected in both cases, so this line does not mean success; the state is what tells them
        // apart.
        EXPECT_TRUE(log.Contains("Services Initialised"));
        // The game goes on either way.
        Manager()->GetComponent<LoadManager>()->GoToNextAfterPCLoadScene();
        local.RunFrames(3);
        // The next scene is reached after a failure as well, so nothing on the way there may wait
        // for the Initialized state.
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
    // The hanging sign-in leaves the player signed out, and the request is dropped without the
    // unlock line.
    Achievements()->UnlockAchievement("ACH_DOOR");
    EXPECT_FALSE(log.Contains("Unlocking achievement: ACH_DOOR"));

    // The reset also puts the setup back to its default. No new one is set for the second run, and
    // the sign-in that hung before now succeeds.
    ResetProcessState();
    Engine local;
    Register(&local);
    ASSERT_FALSE(local.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));
    local.RunFrames(3);
    ASSERT_TRUE(Achievements()->IsSignedIn());
    Achievements()->UnlockAchievement("ACH_DOOR");
    Achievements()->UnlockAchievement("ACH_DOOR");
    Achievements()->UnlockAchievement("ACH_NONE");
    // One unlock writes this text to three places, so 3 means that the second request reported
    // nothing; two reports would give 6.
    EXPECT_EQ(log.Count("Unlocking achievement: ACH_DOOR with title: Door "), 3); // platform log, console, beta
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Achievement with local ID ACH_NONE not found."));
    // This run starts the scene itself instead of through Run, so the manager has no sound. The
    // unlock goes through with a warning.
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
    // Showing the page only explains why it is unavailable; it must not start a new sign-in behind
    // the overlay.
    EXPECT_FALSE(Achievements()->SignInInProgress());
}

TEST(MobileServicesTest, SecondSignInWithCallbackIsIgnored)
{
    ResetProcessState();
    Engine engine;
    ServicesSetup setup;
    setup.signIn = ServicesSetup::SignIn::Delay;
    setup.signInDelay = 0.1f;
    // There is no AchievementManager in this test to pass the setup on, so it goes straight to
    // ServicesCore, before the services are created.
    ServicesCore::SetSetup(setup);
    MobileServices services;
    std::vector<std::string> answers;
    services.SignInWithCallback([&](bool ok) { answers.push_back(std::string("first ") + (ok ? "ok" : "failed")); });
    // Comes while the first sign-in is still waiting. Its callback is dropped altogether, so it
    // hears neither success nor failure, and a caller can't count on an answer.
    services.SignInWithCallback([&](bool ok) { answers.push_back(std::string("second ") + (ok ? "ok" : "failed")); });
    EXPECT_TRUE(services.SignInInProgress());
    // Both calls are needed: the frame moves the clock on, and Update lets the services deal with
    // what has arrived. Twenty frames are enough for the 0.1 s delay.
    for (int i = 0; i < 20; ++i) {
        engine.Frame();
        services.Update();
    }
    EXPECT_EQ(answers, std::vector<std::string>{"first ok"});
    EXPECT_FALSE(services.SignInInProgress());
    EXPECT_TRUE(services.IsSignedIn());
    // This test has no fixture to clean up after it, and the delayed setup would otherwise stay in
    // place for the next test in the process.
    ResetProcessState();
}

TEST(AchievementEscapeTest, QuotesOnlyTextsWithCommasOrQuotes)
{
    // The quoting is that of CSV: a text with a comma or a quote is wrapped in quotes and its
    // inner quotes are doubled. A text with neither stays bare, and so does the empty one.
    const std::pair<std::string, std::string> cases[] = {
        {"Plain title", "Plain title"},
        {"Open, then \"close\"", "\"Open, then \"\"close\"\"\""},
        {"a,b", "\"a,b\""},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(AchievementManager::Escape(in), out) << in;
}

} // namespace

// A confirmed report logs the unlock and plays the sound, and the services keep it: the next run
// loads it after sign-in and reports nothing again. A report the services refuse leaves the
// achievement locked, and a later unlock tries again.
TEST_F(Services, AConfirmedUnlockPlaysItsSoundAndTheServicesKeepIt)
{
    {
        ServicesSetup refusing;
        refusing.reportFails = true;
        // The braces end this engine before the reset and before the next run creates its own.
        Engine local;
        AudioSource* sound = Run(local, refusing);
        Achievements()->UnlockAchievement("ACH_DOOR");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Request to submit progress failed with error. Error: "));
        // The unlock line follows the confirmation of the services, not the request, so a refused
        // report must not leave it in the log.
        EXPECT_FALSE(log.Contains("Unlocking achievement: ACH_DOOR"));
        EXPECT_FALSE(sound->isPlaying());
    }
    ResetProcessState();
    log.Clear();
    {
        Engine local;
        AudioSource* sound = Run(local, ServicesSetup{});
        // Zero shows that the refused report of the first run left nothing in the store.
        EXPECT_TRUE(log.Contains("Total achievements fetched: 0"));
        // The unknown ID is tried before the real unlock, while the source is still quiet;
        // afterwards the sound check could not tell the two apart.
        Achievements()->UnlockAchievement("ACH_NONE");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Achievement with local ID ACH_NONE not found."));
        EXPECT_FALSE(sound->isPlaying());
        Achievements()->UnlockAchievement("ACH_DOOR");
        EXPECT_TRUE(log.Contains("Unlocking achievement: ACH_DOOR with title: Door "));
        EXPECT_TRUE(sound->isPlaying());
        EXPECT_FALSE(log.Contains("Unlock sound not set."));
    }
    ResetProcessState();
    log.Clear();
    {
        Engine local;
        AudioSource* sound = Run(local, ServicesSetup{});
        // The reset cleared the memory of the process, so this one comes from the file that the
        // second run left in the data folder.
        EXPECT_TRUE(log.Contains("Total achievements fetched: 1"));
        EXPECT_TRUE(log.Contains("[0]: ACH_DOOR completed"));
        Achievements()->UnlockAchievement("ACH_DOOR");
        EXPECT_FALSE(log.Contains("Unlocking achievement:")) << "already unlocked at the services";
        EXPECT_FALSE(sound->isPlaying());
    }
}

// A store that cannot be read is kept aside, counts as empty and takes new unlocks; an
// achievement the services know and the list does not is reported.
TEST_F(Services, AnUnreadableOrStrangeStoreLosesNothing)
{
    // No game has run yet in this test, so the data folder may not exist when the store is
    // written.
    std::filesystem::create_directories(data.path());
    const std::string store = (std::filesystem::path(data.path()) / "GameServices.json").string();
    ASSERT_FALSE(FileStore::WriteAtomic(store, "{ not json"));
    {
        Engine local;
        Run(local, ServicesSetup{});
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Request to load achievements failed with error. Error: the achievements store"));
        // The unreadable text is kept under a new name, so the new store written by the unlock
        // below does not overwrite it.
        EXPECT_TRUE(FileStore::Exists(store + ".unreadable"));
        Achievements()->UnlockAchievement("ACH_DOOR");
        EXPECT_TRUE(log.Contains("Unlocking achievement: ACH_DOOR"));
    }
    std::string kept;
    ASSERT_FALSE(FileStore::ReadText(store + ".unreadable", kept));
    // The copy still has its exact text, even after an unlock was saved in the same run.
    EXPECT_EQ(kept, "{ not json");

    // Valid this time, but its ID is not in the achievement list, which still has just ACH_DOOR.
    ASSERT_FALSE(FileStore::WriteAtomic(store, R"({"achievements": [{"id": "ACH_OLD", "completed": true}]})"));
    ResetProcessState();
    Engine local;
    Run(local, ServicesSetup{});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Achievement with ID ACH_OLD not found in local list."));
}

// Signing in again before the first answer subscribes the status handler once: one answer is
// handled once.
TEST(MobileServicesTest, SignInTwiceHandlesOneAnswerOnce)
{
    ResetProcessState();
    LogCapture log;
    Engine engine;
    MobileServices services;
    // Both calls come before a frame has passed, so neither has been answered. No setup is given,
    // so this relies on the default sign-in succeeding.
    services.SignIn();
    services.SignIn();
    engine.Frame();
    engine.Frame();
    services.Update();
    EXPECT_TRUE(services.IsSignedIn());
    // The handler logs one line for each time it runs; subscribed twice, it would give 2 for the
    // single answer.
    EXPECT_EQ(log.Count("Game Center: Auth status change event"), 1);
    ResetProcessState();
}

// The dummy services: always signed in, an unlock is shown on the banner for its time and not
// twice, and the page is the overlay that achievements are not available. The no-services kind
// is signed in and unlocks nothing.
TEST_F(Services, TheDummyServicesShowTheBannerAndNoServicesDoNothing)
{
    ServicesSetup dummy;
    dummy.kind = ServicesSetup::Kind::Dummy;
    // Set to fail on purpose: the dummy must be signed in whatever this says.
    dummy.signIn = ServicesSetup::SignIn::Fail;
    {
        Engine local;
        AudioSource* sound = Run(local, dummy);
        EXPECT_TRUE(log.Contains("Dummy Services initialized. No specific implementation."));
        ASSERT_TRUE(Achievements()->IsSignedIn());
        GameObject* bannerObject = GameObject::Create("AchievementToast");
        auto* banner = bannerObject->AddComponent<AchievementToast>();
        auto* title = GameObject::Create("Title", bannerObject)->AddComponent<Text>();
        auto* description = GameObject::Create("Description", bannerObject)->AddComponent<Text>();
        banner->achievementTitle = title;
        banner->achievementDescription = description;
        // Switched off first, so that finding it active later can only come from the unlock.
        bannerObject->SetActive(false);
        Achievements()->SetAchievementToast(banner);

        Achievements()->UnlockAchievement("ACH_DOOR");
        EXPECT_TRUE(log.Contains("Unlocking achievement: ACH_DOOR with title: Door "));
        EXPECT_TRUE(bannerObject->activeSelf());
        EXPECT_EQ(title->text, "Door");
        EXPECT_EQ(description->text, "Open it");
        EXPECT_TRUE(log.Contains("DisplayAchievement Achievement Unlocked: Door - Open it"));
        // The list gives the icon as door. No such image exists in the test content, and the
        // banner still shows its texts after the warning.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "door_steam"));
        EXPECT_FALSE(sound->isPlaying()) << "the banner is the dummy's notice";
        // At 60 frames a second this is 2.5 s, inside the 3 s of the banner. The 40 frames that
        // follow bring it to about 3.2 s.
        local.RunFrames(150);
        EXPECT_TRUE(bannerObject->activeSelf());
        local.RunFrames(40);
        EXPECT_FALSE(bannerObject->activeSelf()) << "hidden after its 3 s";
        Achievements()->UnlockAchievement("ACH_DOOR");
        // The achievement is already unlocked, so the hidden banner is not brought back.
        EXPECT_FALSE(bannerObject->activeSelf());
        Achievements()->ShowAchievementsPage();
        EXPECT_TRUE(log.Contains("AddWarningOverlay.AchievementsNotAvailable"));
        // The banner belongs to this engine, which ends with the block, so the manager gives up
        // its pointer first.
        Achievements()->SetAchievementToast(nullptr);
    }
    ResetProcessState();
    log.Clear();
    ServicesSetup none;
    none.kind = ServicesSetup::Kind::None;
    // As with the dummy, the failing sign-in must have no effect on this kind.
    none.signIn = ServicesSetup::SignIn::Fail;
    Engine local;
    AudioSource* sound = Run(local, none);
    EXPECT_TRUE(Achievements()->IsSignedIn());
    Achievements()->UnlockAchievement("ACH_DOOR");
    Achievements()->ShowAchievementsPage();
    EXPECT_FALSE(log.Contains("Unlocking achievement:"));
    // Nothing at all is shown for the page, where the dummy would put up its overlay.
    EXPECT_FALSE(log.Contains("AddWarningOverlay"));
    EXPECT_FALSE(sound->isPlaying());
}
