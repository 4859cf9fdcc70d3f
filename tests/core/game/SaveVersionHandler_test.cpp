/*
 * Checks how the save versions of a build, compared with those stored in the save info, decide
 * which old files are removed, whether the info is written again and whether level states are to
 * be overwritten. The save manager must know the build's file names before the handler runs, so
 * the fixture sets them first. The table test then plants files, sets both sides' versions, runs
 * one check and reads the outcome from the folder, the handler and the info in memory.
 */
#include "core/game/SaveVersionHandler.h"

#include "core/game/SaveGameTest.h"

namespace {

class SaveVersionHandlerTest : public SaveGameTest {
protected:
    SaveVersionHandlerTest()
    {
        build = MakeBuild(true, false);
        saves.SetFiles(build->ReleaseBuild, build->demoBuild);
        handler = GameObject::Create("Versions")->AddComponent<SaveVersionHandler>();
    }
    // Old progress, level and info files of the build's names.
    void WriteRawFiles()
    {
        // The text \"old\" is a marker: a file that still reads \"old\" was not written again.
        for (const char* name : {"NQ_Game.data", "NQ_Level.data", "NQ_Info.data"}) folder.Write(name, "old");
    }

    BuildSettings* build = nullptr;
    SaveVersionHandler* handler = nullptr;
};

TEST_F(SaveVersionHandlerTest, OutdatedVersionsRemoveTheRightFiles)
{
    // The build's level version has no column: the build keeps the one it was created with,
    // \"NQ_1.1.16\", so only storedLevel varies.
    struct Case {
        const char* label;
        std::string storedGame, storedLevel, buildGame;
        bool saveGame, saveLevel;
        bool progressKept, levelKept, infoWritten, overWrite;
        std::string infoGame, infoLevel;
    };
    // A changed game version also removes the level file, even with equal level versions. Moving
    // to \"NQ_Open01\" keeps the progress and asks for an overwrite of level states; moving back
    // removes it. An empty stored game version removes no progress and stays empty, but an empty
    // level version counts as different. With game saving off, the level version is not compared
    // either.
    const Case cases[] = {
        {"game version opened", "Default", "NQ_1.1.16", "NQ_Open01", true, true, true, false, true, true, "NQ_Open01", "NQ_1.1.16"},
        {"game version changed", "NQ_Open01", "NQ_1.1.16", "Default", true, true, false, false, true, false, "Default", "NQ_1.1.16"},
        {"no versions stored", "", "", "Default", true, true, true, false, true, false, "", "NQ_1.1.16"},
        {"no versions, no level saving", "", "", "Default", true, false, true, true, false, false, "", ""},
        {"level version changed", "Default", "NQ_1.0", "Default", true, true, true, false, true, false, "Default", "NQ_1.1.16"},
        {"both equal", "Default", "NQ_1.1.16", "Default", true, true, true, true, false, false, "Default", "NQ_1.1.16"},
        {"game saving off", "Old", "Old", "Default", false, true, true, true, false, false, "Old", "Old"},
    };
    for (const Case& c : cases) {
        // Written again for each row, since the row before may have removed or replaced them.
        WriteRawFiles();
        saves.saveInfo = std::make_unique<SaveInfo>(SaveInfo::ZeroForReading());
        saves.saveInfo->gameSaveVersion = c.storedGame;
        saves.saveInfo->levelSaveVersion = c.storedLevel;
        build->gameSaveVersion = c.buildGame;
        build->saveGameProgress = c.saveGame;
        build->saveLevelProgress = c.saveLevel;
        // A new handler for each row keeps an overwrite flag set by one row out of the next.
        SaveVersionHandler* target = GameObject::Create(c.label)->AddComponent<SaveVersionHandler>();

        target->CheckVersionAndUpdate(build);
        EXPECT_EQ(Exists("NQ_Game.data"), c.progressKept) << c.label;
        EXPECT_EQ(Exists("NQ_Level.data"), c.levelKept) << c.label;
        EXPECT_EQ(folder.Read("NQ_Info.data") != "old", c.infoWritten) << c.label;
        EXPECT_EQ(target->OverWriteLevelStates(), c.overWrite) << c.label;
        EXPECT_EQ(target->GetBuildSettings(), build) << c.label;
        EXPECT_EQ(saves.SaveInfo()->gameSaveVersion, c.infoGame) << c.label;
        EXPECT_EQ(saves.SaveInfo()->levelSaveVersion, c.infoLevel) << c.label;
        if (c.infoWritten) {
            // The file must agree with the info in memory, so that the next start compares with
            // the version just stored.
            EXPECT_NE(folder.Read("NQ_Info.data").find("\"gameSaveVersion\":\"" + c.infoGame + "\""), std::string::npos) << c.label;
        }
    }
}

TEST_F(SaveVersionHandlerTest, WithoutBuildSettingsNothingIsCompared)
{
    WriteRawFiles();
    saves.saveInfo = std::make_unique<SaveInfo>(SaveInfo::ZeroForReading());
    saves.saveInfo->gameSaveVersion = "Old";
    handler->CheckVersionAndUpdate(nullptr);
    EXPECT_TRUE(Exists("NQ_Game.data"));
    EXPECT_TRUE(Exists("NQ_Level.data"));
    EXPECT_EQ(folder.Read("NQ_Info.data"), "old");
    // The null build leaves the handler nothing to compare with, so a direct call reports no
    // change.
    EXPECT_FALSE(handler->CheckGameVersionAndUpdate());
}

} // namespace
