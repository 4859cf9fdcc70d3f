/*
 * Drives the game manager through scene loads, completed scenes and saves, then compares the play
 * states, the current level, the scene indexes and the stored progress. Hooks and level edits come
 * before Boot(), because the build settings and levels are set up from them. After that the tests
 * load level scenes directly, which makes the scene's level current, and SceneCompletedLoadNext()
 * or a save moves on from there. Steps that leave no lasting state, such as a play state that is
 * passed through, are checked in the log.
 */
#include "core/game/GameWorld.h"

#include "core/analytics/AnalyticsManager.h"
#include "core/level/LevelSaveHandler.h"
#include "platform/json/JsonRecord.h"
#include "save/SaveDataGameManager.h"

namespace {

using PS = LevelData::PlayState;

// Looks at the root objects of the active scene only. With a menu active above a level it
// therefore finds no manager of that level, and the result is null.
LevelManager* CurrentLevelManager()
{
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
        if (auto* lm = root->GetComponent<LevelManager>()) return lm;
    return nullptr;
}

// Includes scenes that are loaded but not active, so a comparison also fails when an extra scene
// was left behind.
std::vector<std::string> LoadedScenes()
{
    std::vector<std::string> out;
    for (int i = 0; i < SceneManager::sceneCount(); ++i) out.push_back(SceneManager::GetSceneAt(i).name());
    return out;
}

} // namespace

class Progression : public GameWorld {
protected:
    // LoadNow gives back an error that tests false on success. The ASSERT leaves only this helper,
    // so after a failed load the calling test still runs on.
    void LoadLevelScene(const std::string& name) { ASSERT_FALSE(engine.scenes().LoadNow(name, LoadSceneMode::Single)); }
    // Reads the file instead of the manager's memory, which shows what a later start would find. A
    // parse error fails the test, but the record is still returned.
    SaveDataGameManager StoredProgress() const
    {
        SaveDataGameManager record;
        EXPECT_FALSE(FromJson(data.Read("NQ_Game.json"), record));
        return record;
    }
};

// Level 2 is the last level and L2_a its only scene, so one call completes it. The search for a
// playable level then starts over from the front: level 0 is Skip, so level 1 becomes current, and
// the save must hold the same number.
TEST_F(Progression, CompletingTheLastLevelGoesToTheMainMenuWithTheFirstPlayableLevelCurrent)
{
    levels[0].startState = PS::Skip;
    Boot();
    LoadLevelScene("L2_a");
    GameManager* gm = Manager();
    ASSERT_EQ(gm->CurrentLevel(), Level(2));

    gm->SceneCompletedLoadNext();
    RunUntilActive("LevelSelect");

    EXPECT_EQ(gm->CurrentLevel(), Level(1));
    EXPECT_EQ(Level(2)->playState, PS::ReadyToPlayAgain);
    EXPECT_EQ(StoredProgress().currentLevelNum, 1);
}

// Level 0 has two scenes, so the first call only moves from the title card to L0_a and the second
// completes the level. Level 1 keeps its Skip state. Level 2 goes from Locked through Unplayed to
// InProgress as its scene loads, so the Unplayed step can only be seen in the log.
TEST_F(Progression, CompletingALevelSkipsSkippedLevelsAndUnlocksTheNext)
{
    levels[1].startState = PS::Skip;
    Boot();
    LoadLevelScene("0_a_TamarinPresents");
    Manager()->SceneCompletedLoadNext(); // to L0_a
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "L0_a");

    Manager()->SceneCompletedLoadNext(); // level 0 completed

    EXPECT_EQ(SceneManager::GetActiveScene().name(), "L2_a");
    EXPECT_TRUE(log.Contains("LevelData ChangePlayState new Unplayed old Locked Level2"));
    EXPECT_EQ(Manager()->CurrentLevel(), Level(2));
    EXPECT_EQ(States(), (std::vector<PS>{PS::ReadyToPlayAgain, PS::Skip, PS::InProgress}));
    EXPECT_EQ(Level(0)->currentSceneIndex, 1); // a played opening level restarts after its title card
}

// The menu is the active scene, so no next scene is loaded over it. The level's index still goes
// from 0 to 1, so the next play begins at L1_b.
TEST_F(Progression, CompletingASceneUnderAMenuOnlyUnloadsTheLevelScene)
{
    Boot();
    LoadLevelScene("L1_a");
    ASSERT_FALSE(engine.scenes().LoadNow("LevelSelect", LoadSceneMode::Additive));
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "LevelSelect");

    Manager()->SceneCompletedLoadNext();
    // The unload is given a few frames to finish before the loaded scenes are compared.
    for (int i = 0; i < 3; ++i) engine.Frame();

    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"LevelSelect"});
    EXPECT_EQ(Level(1)->currentSceneIndex, 1);
    EXPECT_EQ(Level(1)->GetCurrentSceneName(), "L1_b");
}

TEST_F(Progression, LoadingASceneOfAnotherLevelReadiesTheOneInProgress)
{
    Boot();
    LoadLevelScene("L0_a");
    LoadLevelScene("L0_a");
    // Level 0 passes through ReadyToPlayAgain on every load, so it starts again each time.
    EXPECT_EQ(log.Count("LevelData ChangePlayState new InProgress old ReadyToPlayAgain Level0"), 2);
    EXPECT_EQ(Level(0)->currentSceneIndex, 0); // the loaded scene does not move its index

    LoadLevelScene("L1_b");

    EXPECT_EQ(States(), (std::vector<PS>{PS::ReadyToPlayAgain, PS::InProgress, PS::Locked}));
    // Leaving level 0 puts its index at 1, past the title card. Level 1 takes its index from the
    // loaded scene, L1_b.
    EXPECT_EQ(Level(0)->currentSceneIndex, 1);
    EXPECT_EQ(Level(1)->currentSceneIndex, 1);
}

// Only LoadLevelFromSave hands the stored record to the level. The choice outlasts that load: a
// later plain load of the same scene receives the data again, while the menu's way back into a
// loaded level never sets it.
TEST_F(Progression, ResumingFromASaveRestoresTheLevelSaveOnEveryMatchingLoad)
{
    configureBuild = [](BuildSettings& b) { b.saveLevelProgress = true; };
    Boot();
    LoadLevelScene("L1_a");
    engine.Frame(); // the level manager starts and builds its record
    CurrentLevelManager()->LevelSave()->UpdateDataAndSaveLevel("IntroTimeline");
    ASSERT_TRUE(DataFileExists("NQ_Level.json"));
    ASSERT_FALSE(CurrentLevelManager()->LevelSave()->HasInsertedData());

    // The level's scene is still loaded: the menu's "continue" only closes the menus.
    ASSERT_FALSE(engine.scenes().LoadNow("LevelSelect", LoadSceneMode::Additive));
    Manager()->LoadLevelFromMenu(Level(1));
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"L1_a"});
    EXPECT_FALSE(Manager()->initFromSaveChosen);

    Manager()->LoadLevelFromSave(Level(1));
    // CurrentLevelManager() searches the active scene, so this has to hold before its result is
    // dereferenced below.
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "L1_a");
    EXPECT_TRUE(CurrentLevelManager()->LevelSave()->HasInsertedData());
    EXPECT_EQ(CurrentLevelManager()->LevelSave()->TimelineNameToStartAfterSave(), "IntroTimeline");

    LoadLevelScene("L1_a");
    EXPECT_TRUE(CurrentLevelManager()->LevelSave()->HasInsertedData());
}

// The trigger raises a flag that stays up until SaveGameProgress() clears it. By then level 1 has
// gone from scene 0 to scene 1, and the file must hold the new index, so that a resumed game
// doesn't repeat the finished scene.
TEST_F(Progression, ProgressSaveTriggerAdvancesAtTheNextSave)
{
    Boot();
    LoadLevelScene("L1_a");
    GameManager* gm = Manager();

    gm->ShouldGoToNextSceneBeforeSave();
    EXPECT_TRUE(gm->GoToNextSceneBeforeSave());
    gm->SaveGameProgress();
    EXPECT_FALSE(gm->GoToNextSceneBeforeSave());
    EXPECT_EQ(Level(1)->currentSceneIndex, 1);
    EXPECT_EQ(StoredProgress().levelSaveData.at(1).currentSceneIndex, 1);

    // On the level's last scene the trigger also unlocks the next level.
    gm->ShouldGoToNextSceneBeforeSave();
    EXPECT_EQ(Level(2)->playState, PS::Unplayed);
    // No save has run since the trigger, so the restart itself has to clear the flag. If it stayed
    // up, the next save would move the restarted level on.
    gm->RestartLevel(Level(1), false);
    EXPECT_FALSE(gm->GoToNextSceneBeforeSave());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "L1_a");
}

TEST_F(Progression, SceneAvailabilityAndLevelLookups)
{
    missingScenes = {"L2_a"};
    Boot();
    GameManager* gm = Manager();
    struct Case {
        std::string scene;
        bool available;
    };
    // Belonging to a level is not enough: L2_a is level 2's scene but is left out through
    // missingScenes. An empty name counts as unavailable too.
    for (const Case& c : {Case{"L1_b", true}, Case{"Loading", true}, Case{"L2_a", false}, Case{"Nowhere", false}, Case{"", false}}) {
        SCOPED_TRACE(c.scene);
        EXPECT_EQ(gm->IsSceneAvailableFromSceneManager(c.scene), c.available);
    }
    EXPECT_TRUE(log.Contains("SceneName Nowhere buildIndex -1 IsValid False"));

    // Three levels have the indexes 0 to 2, so 3 and -1 lie just outside either end and must give
    // null.
    EXPECT_EQ(gm->GetLevelDataFromIndex(3), nullptr);
    EXPECT_EQ(gm->GetLevelDataFromIndex(-1), nullptr);
    EXPECT_EQ(gm->GetLevelDataFromNumber(2), Level(2));
    EXPECT_EQ(gm->GetLevelDataFromNumber(3), nullptr);
    EXPECT_EQ(gm->GetLevelDataFromSceneName("L1_b"), Level(1));
    EXPECT_TRUE(gm->IsLastLevel(2));
    EXPECT_FALSE(gm->IsLastLevel(1));

    // The next level's scene is missing: completing level 1 stays where it is, with a warning.
    LoadLevelScene("L1_b");
    gm->SceneCompletedLoadNext();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not get scene from SceneManager L2_a"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "L1_b");
}

// Dropping the last settings entry leaves level 2 without a start state. It keeps its own
// Unplayed, where the full settings would make it Locked.
TEST_F(Progression, ShortLevelSettingsKeepTheRemainingStates)
{
    configureBuild = [](BuildSettings& b) { b.levelSettings.pop_back(); };
    Boot();
    EXPECT_EQ(States(), (std::vector<PS>{PS::Unplayed, PS::Locked, PS::Unplayed}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no levelSettings entry for level Level2"));
}

TEST_F(Progression, AdjustLevelDataLeavesOnlyAResumableLevelInProgress)
{
    Boot();
    GameManager* gm = Manager();
    // Written straight into the data, since loading a scene of one level takes the other out of
    // InProgress.
    Level(1)->playState = PS::InProgress;
    Level(2)->playState = PS::InProgress;
    gm->SetCurrentLevel(Level(2));

    gm->AdjustLevelData();

    // Without level saving nothing can be resumed; the current level keeps its scene for the next play.
    EXPECT_EQ(States(), (std::vector<PS>{PS::Unplayed, PS::ReadyToPlayAgain, PS::ReadyToPlayAgain}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "level Level1 was in progress but wasn't current level. CurrentLevel Level2 (LevelData)"));
}

// Loading such a scene leaves no current level, so completing it has no next scene to follow and
// leads to the main menu.
TEST_F(Progression, SceneOfNoLevelIsPlayedWithoutBookkeeping)
{
    Boot();
    engine.scenes().AddBuiltScene("TestScene", [](const BuildScene&, LoadedScene&) { return GameError(); });
    LoadLevelScene("TestScene");
    EXPECT_EQ(Manager()->CurrentLevel(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The scene is not added to GameManager."));

    Manager()->SceneCompletedLoadNext();
    RunUntilActive("LevelSelect");
}

// The start event carries the state the level had before it went InProgress: Locked for level 1,
// which is loaded directly, and Unplayed for level 2, which the completion has just unlocked. No
// frame runs between the load and the completion, so the duration is 0.
TEST_F(Progression, LevelStartAndCompletionReachTheAnalytics)
{
    configureBuild = [](BuildSettings& b) { b.analyticsOn = true; };
    configureRoot = [](GameObject& root) { root.AttachComponent(std::make_unique<AnalyticsManager>(), false); };
    Boot();
    LoadLevelScene("L1_b");
    Manager()->SceneCompletedLoadNext();

    EXPECT_TRUE(log.Contains("EventName NQ_LevelStart: nqLevelName: Level1 | nqLevelNumber: 1 | nqPlayState: Locked"));
    EXPECT_TRUE(log.Contains("EventName NQ_LevelComplete: nqLevelName: Level1 | nqLevelNumber: 1 | nqDuration: 0"));
    EXPECT_TRUE(log.Contains("EventName NQ_LevelStart: nqLevelName: Level2 | nqLevelNumber: 2 | nqPlayState: Unplayed"));
}
