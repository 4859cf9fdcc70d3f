// The game manager's and the levels' part of the progress save: building, refreshing and applying
// the progress record, the values a level file is validated against, and a progress file read,
// applied and written again.

#include "core/game/SaveGameTest.h"
#include "platform/json/JsonRecord.h"
#include "save/SaveDataGameManager.h"
#include "save/SaveDataLevelManager.h"

namespace {

using PlayState = LevelData::PlayState;

// Provides three levels with one, four and one scenes. The levels vector is a copy of the
// manager's list, so a test that makes another game must assign both gm and levels again.
class ProgressRecordTest : public SaveGameTest {
protected:
    ProgressRecordTest()
    {
        gm = MakeGame({{"0_a"}, {"1_a", "1_b", "1_c", "1_d"}, {"2_a"}});
        levels = gm->Levels();
    }
    GameManager* gm = nullptr;
    std::vector<LevelData*> levels;
};

TEST_F(ProgressRecordTest, BuildsOneRecordPerLevelInListOrderWithTheKeysInOrder)
{
    LevelData* level = levels[1];
    level->scenes[1].temporary = true; // a tutorial inserted at run time before the current scene
    // Index 3 counts the temporary scene at 1. The record must hold 3 - 1 = 2, because the
    // inserted scene will not be in the list when the save is loaded into a fresh game.
    level->currentSceneIndex = 3;
    level->playState = PlayState::InProgress;
    level->runCount = 4;
    level->zoomOutCount = 5;
    gm->SetCurrentLevel(level);
    gm->SetTutorialHasPlayed(true);

    const SaveDataGameManager record = gm->CreateSaveData();
    // The whole text is compared, so a renamed or reordered key fails here. Play states are stored
    // as numbers (Unplayed 1, InProgress 2), and zoomOutCount is stored under the key zoomCount.
    EXPECT_EQ(ToJson(record),
              R"({"levelSaveData":[)"
              R"({"name":"Level0","playState":1,"currentSceneIndex":0,"runCount":0,"zoomCount":0},)"
              R"({"name":"Level1","playState":2,"currentSceneIndex":2,"runCount":4,"zoomCount":5},)"
              R"({"name":"Level2","playState":1,"currentSceneIndex":0,"runCount":0,"zoomCount":0}],)"
              R"("currentLevelNum":1,"tutorialHasPlayed":true})");
}

TEST_F(ProgressRecordTest, RefreshKeepsRecordsInPlaceAndGuardsTheirCount)
{
    gm->SetCurrentLevel(levels[0]);
    SaveDataGameManager record = gm->CreateSaveData();

    // Without a current level nothing changes.
    gm->SetCurrentLevel(nullptr);
    levels[0]->runCount = 9;
    gm->UpdateSaveData(record);
    EXPECT_EQ(record.levelSaveData[0].runCount, 0);

    gm->SetCurrentLevel(levels[2]);
    gm->SetTutorialHasPlayed(true);
    gm->UpdateSaveData(record);
    // The 9 set while there was no current level arrives now, since a refresh copies the levels'
    // present values.
    EXPECT_EQ(record.levelSaveData[0].runCount, 9);
    EXPECT_EQ(record.currentLevelNum, 2);

    // A record built while the game had fewer levels: no level record changes, the rest does.
    record.levelSaveData.pop_back();
    // Level0 still has its record, but a difference in count stops the copying for all levels, so
    // the record keeps 9 and never sees 11. The current level and the tutorial flag are refreshed
    // regardless.
    levels[0]->runCount = 11;
    gm->SetCurrentLevel(levels[1]);
    gm->SetTutorialHasPlayed(false);
    gm->UpdateSaveData(record);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Lengths of levels and levelSaveData are different 3 2"));
    EXPECT_EQ(record.levelSaveData[0].runCount, 9);
    EXPECT_EQ(record.currentLevelNum, 1);
    EXPECT_FALSE(record.tutorialHasPlayed);
}

TEST_F(ProgressRecordTest, AnIndexPastTheSceneListIsRecordedAsZeroAndLogged)
{
    LevelData* level = levels[0];
    level->playState = PlayState::InProgress;
    // Level0 has one scene, so 7 cannot be turned into a saveable index. The play state is already
    // in the record at that point and stays as 2, while the index and the run count of 3 do not
    // get in and remain 0.
    level->currentSceneIndex = 7;
    level->runCount = 3;
    const SaveDataLevelData record = level->CreateSaveData();
    EXPECT_EQ(record.playState, 2);
    EXPECT_EQ(record.currentSceneIndex, 0);
    EXPECT_EQ(record.runCount, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveDataLevelData UpdateData Level0"));
}

TEST_F(ProgressRecordTest, RestoringUnplayedResetsTheIndexOnlyWhenTheStateChanges)
{
    SaveDataLevelData record;
    record.playState = 1;
    record.currentSceneIndex = 2;
    record.runCount = 6;

    levels[1]->playState = PlayState::InProgress;
    // Going from InProgress to Unplayed resets the index, and this reset wins over the saved 2. So
    // the index has to be applied before the state; the other way round the saved 2 would remain.
    levels[1]->InsertSaveData(record);
    EXPECT_EQ(levels[1]->currentSceneIndex, 0);
    EXPECT_EQ(levels[1]->playState, PlayState::Unplayed);
    EXPECT_EQ(levels[1]->runCount, 6);

    // The state is the same as before, so no reset follows and the saved index 2 stays.
    levels[1]->InsertSaveData(record); // already Unplayed
    EXPECT_EQ(levels[1]->currentSceneIndex, 2);
}

TEST_F(ProgressRecordTest, ValuesOutsideTheirRangeAreLoggedAndSkipped)
{
    struct Case {
        const char* label;
        int playState, scene, runs;
        PlayState expectedState;
        int expectedScene, expectedRuns;
        const char* logged;
    };
    // One value per row is out of range, and only that one is skipped: the other two are still
    // applied. Level1 has four scenes, so 4 is the first index past the list. A skipped value
    // leaves what the level had, which the loop sets to Unplayed, 0 and 0.
    const Case cases[] = {
        {"play state past the last", 5, 1, 2, PlayState::Unplayed, 1, 2, "playState 5 is not a play state"},
        {"negative play state", -1, 1, 2, PlayState::Unplayed, 1, 2, "playState -1 is not a play state"},
        {"scene past the list", 3, 4, 2, PlayState::ReadyToPlayAgain, 0, 2, "currentSceneIndex 4 is outside"},
        {"negative counter", 3, 1, -3, PlayState::ReadyToPlayAgain, 1, 0, "runCount -3 is negative"},
    };
    for (const Case& c : cases) {
        LevelData* level = levels[1];
        level->playState = PlayState::Unplayed;
        level->currentSceneIndex = 0;
        level->runCount = 0;
        // One level and one log serve all rows, so without clearing, a warning from an earlier row
        // could satisfy a later check.
        log.Clear();
        SaveDataLevelData record;
        record.playState = c.playState;
        record.currentSceneIndex = c.scene;
        record.runCount = c.runs;
        level->InsertSaveData(record);
        EXPECT_EQ(level->playState, c.expectedState) << c.label;
        EXPECT_EQ(level->currentSceneIndex, c.expectedScene) << c.label;
        EXPECT_EQ(level->runCount, c.expectedRuns) << c.label;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged)) << c.label;
    }
}

TEST_F(ProgressRecordTest, RestoreUsesThePositionAndStopsAtTheFirstRecordWithoutALevel)
{
    SaveDataGameManager record;
    record.currentLevelNum = 2;
    record.tutorialHasPlayed = true;
    // The records carry no names, so they can only be matched to levels by position. Their run
    // counts 10 to 13 show which record reached which level.
    for (int i = 0; i < 4; ++i) {
        SaveDataLevelData level;
        level.playState = 3;
        level.runCount = 10 + i;
        record.levelSaveData.push_back(level);
    }
    // The differing count alone only warns. The current level is set, records 0 to 2 are applied,
    // and record 3 finds no level and ends the restore. The tutorial flag comes after the records,
    // so it stays false although the record says true.
    EXPECT_FALSE(gm->InsertSaveData(record)) << "a record for a level the game does not have";
    EXPECT_EQ(gm->CurrentLevel(), levels[2]);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Save version has another number of levels. saved: 4  gameManager 3"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(levels[i]->runCount, 10 + i);
    EXPECT_FALSE(gm->TutorialHasPlayed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "levelSaveData[3] has no level"));

    // A current position without a level applies nothing.
    record.levelSaveData.resize(1);
    record.levelSaveData[0].runCount = 99;
    record.currentLevelNum = 3;
    gm->InsertSaveData(record);
    // Position 3 is one past the three levels. It is checked before any record is applied, so
    // neither the 99 nor a new current level gets in.
    EXPECT_EQ(levels[0]->runCount, 10);
    EXPECT_EQ(gm->CurrentLevel(), levels[2]);

    // A shorter list applies what it has.
    record.currentLevelNum = 0;
    gm->InsertSaveData(record);
    EXPECT_EQ(levels[0]->runCount, 99);
    // Level1 has no record this time and keeps the 11 from the first restore. With no record left
    // over, the tutorial flag is reached.
    EXPECT_EQ(levels[1]->runCount, 11);
    EXPECT_TRUE(gm->TutorialHasPlayed());
}

TEST_F(ProgressRecordTest, ALevelIsValidatedByItsCurrentScene)
{
    saves.SetFiles(false, false);
    saves.InitSaveInfoFromBuildSettings("Default", "NQ_1.1.16");
    // Saved for \"1_b\", which is the scene at index 1 of Level1, so the level matches the save
    // only while it stands there.
    saves.SaveLevelProgress(SaveDataLevelManager(), "1_b");
    LevelData* level = levels[1];

    level->currentSceneIndex = 1;
    // Gathers what the save manager needs to judge a level file, so that it does not need the
    // level itself. An empty noCurrentScene means that the index is valid; otherwise it carries
    // the reason. The test asks for a new check after each change to the level.
    const SaveManager::LevelSaveCheck check = level->SaveCheck();
    EXPECT_EQ(check.levelNum, 1);
    EXPECT_EQ(check.currentSceneName, "1_b");
    EXPECT_FALSE(check.currentSceneIsCutscene);
    EXPECT_EQ(check.noCurrentScene, "");
    EXPECT_TRUE(saves.LevelSaveValidation(level->SaveCheck()));

    // The scene name still matches the save; the cutscene flag alone turns the answer to false.
    level->scenes[1].cutscene = true;
    EXPECT_TRUE(level->SaveCheck().currentSceneIsCutscene);
    EXPECT_FALSE(saves.LevelSaveValidation(level->SaveCheck()));

    // These are the nearest indices on either side of the valid 0 to 3. Falling back to the first
    // scene's name would hide the bad index, so the check reports it instead.
    for (int outside : {-1, 4}) {
        level->currentSceneIndex = outside;
        log.Clear();
        EXPECT_FALSE(saves.LevelSaveValidation(level->SaveCheck())) << outside;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "LevelSaveValidation currentSceneIndex " + std::to_string(outside) +
                                                      " is outside the 4 scenes of Level1"))
            << outside;
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "GetCurrentSceneName")) << "no fallback scene is asked for";
    }
}

TEST_F(ProgressRecordTest, AProgressFileReadAppliedAndWrittenAgainKeepsItsBytes)
{
    // Replaces the fixture's game by one whose two levels have two scenes each, so that index 1 in
    // the file is valid for both.
    gm = MakeGame({{"0_a", "0_b"}, {"1_a", "1_b"}});
    levels = gm->Levels();
    saves.saveInfo = std::make_unique<SaveInfo>(SaveInfo::ZeroForReading());
    // The first record has a play state out of range, the second lacks both counters, and neither
    // has a name.
    folder.Write("NQ_Game.json", R"({"levelSaveData":[{"playState":7,"currentSceneIndex":1,"runCount":2,"zoomCount":3},)"
                                 R"({"playState":3,"currentSceneIndex":1}],"currentLevelNum":1,"tutorialHasPlayed":true})");
    levels[1]->runCount = 6;
    auto read = saves.LoadGameProgress();
    ASSERT_NE(read, nullptr);
    // False means here that something was skipped, not that nothing was applied: the current level
    // and the tutorial flag are still set, unlike when a record has no level.
    EXPECT_FALSE(gm->InsertSaveData(*read)) << "a play state of 7, and counters the file does not give";
    EXPECT_EQ(levels[1]->runCount, 6) << "a counter the file does not give keeps the level's own";
    EXPECT_EQ(gm->CurrentLevel(), levels[1]);
    EXPECT_EQ(levels[0]->playState, PlayState::Unplayed);
    // The state 7 is skipped and the level stays Unplayed, so no state change resets the index.
    EXPECT_EQ(levels[0]->currentSceneIndex, 1);
    EXPECT_EQ(levels[0]->zoomOutCount, 3);
    EXPECT_EQ(levels[1]->playState, PlayState::ReadyToPlayAgain);
    EXPECT_TRUE(gm->TutorialHasPlayed());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "playState 7 is not a play state"));

    // What is written reads back the same, and writes the same bytes again.
    gm->SetCurrentLevel(levels[0]);
    saves.SaveGameProgress(gm->CreateSaveData());
    const std::string written = folder.Read("NQ_Game.json");
    // Cleared so that the 3 expected below can only come from the file.
    levels[0]->zoomOutCount = 0;
    read = saves.LoadGameProgress();
    ASSERT_NE(read, nullptr);
    // Now true, because a record made by the game gives every counter and a valid play state.
    EXPECT_TRUE(gm->InsertSaveData(*read));
    EXPECT_EQ(gm->CurrentLevel(), levels[0]);
    EXPECT_EQ(levels[0]->zoomOutCount, 3);
    saves.SaveGameProgress(gm->CreateSaveData());
    // Compared with the first file the game wrote, not with the handmade text above, which lacks
    // names and counters.
    EXPECT_EQ(folder.Read("NQ_Game.json"), written);
}

} // namespace
