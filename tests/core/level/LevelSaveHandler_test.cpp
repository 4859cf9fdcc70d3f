/*
 * Covers writing the level save, reading it back, and what happens when the disk refuses. Each
 * test changes the build settings or levels before Boot(), plays a scene and then works through
 * the save handler of that scene's level manager. Disk errors are injected with a FileStore hook,
 * and results are read from the files and the captured log.
 */
#include "core/game/GameWorld.h"

#include "core/level/LevelSaveHandler.h"
#include "platform/io/FileStore.h"

#include <cerrno>
#include <nlohmann/json.hpp>

namespace {

class LevelSave : public GameWorld {
protected:
    // The hook is set through a static call, so one left in place would go on failing writes in
    // later tests.
    ~LevelSave() override { FileStore::ClearFaultHook(); }

    // Looked up anew on each call because PlayScene replaces the scene and its level manager with
    // it; a handler kept from before would be stale. Null when there is no level manager.
    LevelSaveHandler* Handler()
    {
        LevelManager* lm = Manager()->LevelManager();
        return lm ? lm->LevelSave() : nullptr;
    }
    void PlayScene(const std::string& name)
    {
        ASSERT_FALSE(engine.scenes().LoadNow(name, LoadSceneMode::Single));
        // Gives the level manager of the loaded scene its start before the test uses it.
        engine.Frame();
    }
};

TEST_F(LevelSave, DiskFullWarningShowsOncePerLevel)
{
    configureBuild = [](BuildSettings& b) { b.saveLevelProgress = true; };
    Boot();
    // The hook returns an errno value for the step, and 0 lets it pass. Only the write stage of
    // the level file fails here, so the other save files are still written.
    FileStore::SetFaultHook([](const std::string& path, WriteStage stage) {
        return path.find("NQ_Level") != std::string::npos && stage == WriteStage::Write ? ENOSPC : 0;
    });

    PlayScene("L1_a");
    Handler()->UpdateDataAndSaveLevel("");
    engine.Frame();
    Handler()->UpdateDataAndSaveLevel("");
    EXPECT_EQ(log.Count("AddWarningOverlay.MemoryFull"), 1);
    EXPECT_TRUE(log.Contains("GotMemoryFullError() True levelSaveError DiskIsFull"));

    PlayScene("L2_a");
    Handler()->UpdateDataAndSaveLevel("");
    // The log is not cleared in between, so 2 is one warning from L1_a plus one from L2_a.
    EXPECT_EQ(log.Count("AddWarningOverlay.MemoryFull"), 2);
}

TEST_F(LevelSave, ASecondSaveInTheSceneRewritesOnlyTheLevelFileAndADiskFullOneKeepsThePreviousFile)
{
    configureBuild = [](BuildSettings& b) { b.saveLevelProgress = true; };
    Boot();
    PlayScene("L1_a");
    int infoWrites = 0;
    FileStore::SetFaultHook([&](const std::string& path, WriteStage stage) {
        // Counting the open stage gives one per write of the info file. Two saves with a count of
        // 1 mean that the second left it alone.
        if (path.find("NQ_Info") != std::string::npos && stage == WriteStage::Open) ++infoWrites;
        return 0;
    });
    Handler()->UpdateDataAndSaveLevel("");
    Handler()->UpdateDataAndSaveLevel("");
    EXPECT_EQ(infoWrites, 1);
    const std::string saved = data.Read("NQ_Level.json");
    ASSERT_FALSE(saved.empty());

    FileStore::SetFaultHook([](const std::string& path, WriteStage stage) {
        return path.find("NQ_Level") != std::string::npos && stage == WriteStage::Write ? ENOSPC : 0;
    });
    Handler()->levelManager->useIntroTimeline = true; // a change the failed save would have written
    Handler()->UpdateDataAndSaveLevel("");
    EXPECT_TRUE(log.Contains("GotMemoryFullError() True levelSaveError DiskIsFull infoSaveError None progressSaveError None"));
    // Compared as whole text: a failed write must not leave the file cut short or partly new.
    EXPECT_EQ(data.Read("NQ_Level.json"), saved);
}

TEST_F(LevelSave, WithLevelSavingOffOnlyAForcedLoadInserts)
{
    configureBuild = [](BuildSettings& b) { b.saveLevelProgress = true; };
    Boot();
    PlayScene("L1_a");
    Handler()->UpdateDataAndSaveLevel("Timeline");
    ASSERT_TRUE(DataFileExists("NQ_Level.json"));
    // Switched off only after a file exists, so the loads below have something to read.
    Manager()->ChosenBuildSettings()->saveLevelProgress = false;
    FileStore::SetFaultHook([](const std::string&, WriteStage) { return EIO; }); // any write would now fail loudly
    log.Clear();

    Handler()->UpdateDataAndSaveLevel("Other");
    EXPECT_FALSE(log.Contains("UpdateAndSaveLevel"));
    EXPECT_FALSE(log.Contains("GotMemoryFullError()"));

    // An unforced load still reads the data, but with saving off it does not put it into the
    // level.
    Handler()->LoadSaveData(false);
    EXPECT_NE(Handler()->SaveDataLevelManager(), nullptr);
    EXPECT_FALSE(Handler()->HasInsertedData());
    Handler()->LoadSaveData(true);
    EXPECT_TRUE(Handler()->HasInsertedData());
    EXPECT_EQ(Handler()->TimelineNameToStartAfterSave(), "Timeline");
}

TEST_F(LevelSave, TheLevelFileCarriesTheIntroFlagAndTimelineAndGivesThemBack)
{
    configureBuild = [](BuildSettings& b) { b.saveLevelProgress = true; };
    Boot();
    PlayScene("L1_a");
    LevelManager* lm = Handler()->levelManager;
    lm->useIntroTimeline = true;
    Handler()->UpdateDataAndSaveLevel("AfterDoor");
    const nlohmann::json file = nlohmann::json::parse(data.Read("NQ_Level.json"));
    EXPECT_EQ(file["useIntroTimeline"], true);
    EXPECT_EQ(file["timeLineToStartAfterSave"], "AfterDoor");

    // Both values are changed after the save, so the ones found after loading can only come from
    // the file.
    lm->useIntroTimeline = false;
    Handler()->SetTimelineNameToStartAfterSave("");
    Handler()->LoadSaveData(true);
    EXPECT_TRUE(lm->useIntroTimeline);
    EXPECT_EQ(Handler()->TimelineNameToStartAfterSave(), "AfterDoor");
}

TEST_F(LevelSave, TestSaveIsRefusedDuringATimelineAndInCutscenes)
{
    // This is L1_b, played at the end; it is marked before Boot so that the game starts with it as
    // a cutscene.
    levels[1].scenes[1].cutscene = true;
    Boot();
    PlayScene("L1_a");
    LevelManager* lm = Handler()->levelManager;
    lm->ChangeGameState(LevelManager::InputState::TimelineInput);
    Handler()->SaveLevelForTest();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Save not possible when a timeline is in progress."));
    EXPECT_FALSE(log.Contains("You cannot save a cutscene"));
    EXPECT_FALSE(DataFileExists("NQ_Level.json"));

    lm->ChangeGameState(LevelManager::InputState::GameUserInput);
    Handler()->SaveLevelForTest();
    EXPECT_TRUE(DataFileExists("NQ_Level.json")); // the test save ignores the level-saving switch

    PlayScene("L1_b");
    Handler()->SaveLevelForTest();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "You cannot save a cutscene"));
}

} // namespace
