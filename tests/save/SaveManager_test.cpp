/*
 * Drives SaveManager with real files in the fixture's folder and checks the files, the save info
 * in memory and the log. Progress, level and info files work together: the info file tells which
 * scene the level file belongs to and whether the progress is still in the binary form, so loads
 * and saves of the others also read or update it. Failing writes are simulated through FileStore's
 * fault hook, by path, stage and errno. Tests that call UseBuild get that build's file names and a
 * new save info; the others use the names a new manager starts with.
 */
#include "save/SaveManager.h"

#include "save/NrbfBuilder.h"
#include "save/SaveDataGameManager.h"
#include "save/SaveDataLevelManager.h"
#include "save/SaveTestSupport.h"

#include <cerrno>
#include <fstream>
#include <functional>

namespace {

using ErrorType = SaveInfo::ErrorType;
using Names = std::vector<std::string>;

// The manager, the folder and the captured log (saves, folder, log) come from SaveTest. The
// helpers here choose a build, make records, break writes and put raw bytes in place.
class SaveManagerTest : public SaveTest {
protected:
    // The files of a build and a new save info with the build settings' default versions.
    void UseBuild(bool release, bool demo)
    {
        // Sets the file names, extension and layout; the next call then creates the save info.
        saves.SetFiles(release, demo);
        saves.InitSaveInfoFromBuildSettings("Default", "NQ_1.1.16");
    }
    static SaveDataGameManager Progress(int currentLevelNum)
    {
        // The level number is the only value set, which is enough to tell one saved progress file
        // from another.
        SaveDataGameManager record;
        record.currentLevelNum = currentLevelNum;
        return record;
    }
    // Fails every write to the file name at the stage with the errno.
    void FailWrites(const std::string& fileName, WriteStage stage, int err)
    {
        const std::string target = folder.File(fileName);
        // The hook runs after this function has returned, so it captures copies. It is asked for
        // every file and stage; 0 lets the write go on, and any other value is the errno it fails
        // with.
        FileStore::SetFaultHook([=](const std::string& path, WriteStage s) { return path == target && s == stage ? err : 0; });
    }
    void WriteRaw(const std::string& fileName, const std::string& bytes)
    {
        // Binary mode and the string's own length keep zero bytes and line ends as given. The
        // temporary stream closes at the end of the statement, so the file is complete before the
        // next load.
        std::ofstream(folder.File(fileName), std::ios::binary) << bytes;
    }
    void ClearFolder()
    {
        // Works on the entries directly in the folder. remove deletes a link itself, not its
        // target, and takes a folder only if it is empty.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove(entry.path());
    }
};

TEST_F(SaveManagerTest, FileNamesExtensionAndLayoutFollowTheBuild)
{
    struct Case {
        bool release, demo;
        Names files; // sorted
        bool pretty;
    };
    // Release turns .json into .data and drops the indentation; demo adds the prefix. The info
    // file is .data in all four builds.
    const Case cases[] = {
        {true, false, {"NQ_Game.data", "NQ_Info.data", "NQ_Level.data"}, false},
        {false, false, {"NQ_Game.json", "NQ_Info.data", "NQ_Level.json"}, true},
        {true, true, {"Demo_NQ_Game.data", "Demo_NQ_Info.data", "Demo_NQ_Level.data"}, false},
        {false, true, {"Demo_NQ_Game.json", "Demo_NQ_Info.data", "Demo_NQ_Level.json"}, true},
    };
    for (const Case& c : cases) {
        ClearFolder();
        UseBuild(c.release, c.demo);
        saves.SaveSaveInfo();
        saves.SaveGameProgress(Progress(3));
        // Saving a level records its scene in the save info and writes the info file again, which
        // is why the scene 1_a can be looked for there below.
        saves.SaveLevelProgress(SaveDataLevelManager(), "1_a");
        EXPECT_EQ(folder.Names(), c.files) << c.release << c.demo;
        EXPECT_TRUE(saves.HasSaveForGame());
        // The names are sorted, so index 0 is the progress file and index 1 the info file in each
        // case.
        const std::string progress = folder.Read(c.files[0]);
        if (c.pretty) {
            EXPECT_NE(progress.find("{\n    \"levelSaveData\": []"), std::string::npos) << progress;
            EXPECT_NE(folder.Read(c.files[1]).find("\n    \"savedLevelScene\": \"1_a\",\n"), std::string::npos);
        } else {
            // The compact form is one line that still ends with a line break.
            EXPECT_EQ(progress, "{\"levelSaveData\":[],\"currentLevelNum\":3,\"tutorialHasPlayed\":false}\n");
        }
    }
}

TEST_F(SaveManagerTest, EachEngineHasItsOwnSaveManagerStartingClean)
{
    UseBuild(true, true);
    {
        // The new engine is the current one until the block ends, and SaveManager::Current()
        // follows it. Afterwards the first engine's manager is current again, with its demo names
        // and save info intact.
        Engine fresh;
        SaveManager& other = SaveManager::Current();
        EXPECT_NE(&other, &saves);
        EXPECT_EQ(other.gameFileName, "NQ_Game");
        EXPECT_EQ(other.levelFileName, "NQ_Level");
        EXPECT_EQ(other.infoFileName, "NQ_Info");
        EXPECT_EQ(other.fileType, ".json");
        EXPECT_TRUE(other.prettyPrint);
        // A new manager has file names but no save info until one is loaded or created.
        EXPECT_EQ(other.SaveInfo(), nullptr);
    }
    EXPECT_EQ(&SaveManager::Current(), &saves);
    EXPECT_EQ(saves.gameFileName, "Demo_NQ_Game");
    EXPECT_NE(saves.SaveInfo(), nullptr);
}

TEST_F(SaveManagerTest, InfoFileHoldsItsFourKeysInOrderAndReadsBack)
{
    UseBuild(true, false);
    SaveInfo* info = saves.SaveInfo();
    info->savedLevelScene = "2_b";
    // These two values stay out of the file. The error kind is also reset by the good write, as
    // checked below.
    info->infoSaveError = ErrorType::Other;
    info->errorShownInLevel = 4;
    saves.SaveSaveInfo();
    EXPECT_EQ(folder.Read("NQ_Info.data"),
              "{\"savedLevelScene\":\"2_b\",\"gameSaveVersion\":\"Default\",\"levelSaveVersion\":\"NQ_1.1.16\","
              "\"progressIsBinarySave\":false}\n");
    EXPECT_EQ(info->infoSaveError, ErrorType::None);

    // Dropping the record in memory makes sure that the values compared next come from the file.
    saves.saveInfo.reset();
    saves.LoadSaveInfo();
    ASSERT_NE(saves.SaveInfo(), nullptr);
    EXPECT_EQ(saves.SaveInfo()->ToString(),
              "SaveInfo savedLevelScene 2_b gameSaveVersion Default levelSaveVersion NQ_1.1.16 progressIsBinary False");
    EXPECT_EQ(saves.SaveInfo()->errorShownInLevel, 0); // construction defaults do not apply to a read record
}

// One simulated failure: where the write stops, with which errno, and the error kind the save info
// must then show.
struct WriteFault {
    WriteStage stage;
    int err;
    ErrorType kind;
};
// Each stage appears once. ENOSPC (no space left) and EDQUOT (quota used up) both count as a full
// disk; EACCES and EIO do not.
const WriteFault kWriteFaults[] = {
    {WriteStage::Open, EACCES, ErrorType::Other},
    {WriteStage::Write, ENOSPC, ErrorType::DiskIsFull},
    {WriteStage::Flush, EDQUOT, ErrorType::DiskIsFull},
    {WriteStage::Rename, EIO, ErrorType::Other},
};

// Progress and info saves do not throw. They put the outcome in the save info and the log, so the
// calls below need no try block.
TEST_F(SaveManagerTest, FailedProgressOrInfoWriteKeepsTheOldFileAndRecordsTheKind)
{
    UseBuild(true, false);
    SaveInfo* info = saves.SaveInfo();
    saves.SaveSaveInfo();
    saves.SaveGameProgress(Progress(1));
    const std::string oldProgress = folder.Read("NQ_Game.data");
    const std::string oldInfo = folder.Read("NQ_Info.data");
    for (const WriteFault& f : kWriteFaults) {
        saves.SaveSaveInfo(); // a good write clears the info file's last outcome
        FailWrites("NQ_Game.data", f.stage, f.err);
        saves.SaveGameProgress(Progress(2));
        EXPECT_EQ(info->progressSaveError, f.kind) << f.err;
        // The info outcome was cleared at the top of the loop and no level has been saved, so the
        // answer depends on the progress kind alone.
        EXPECT_EQ(info->GotMemoryFullError(), f.kind == ErrorType::DiskIsFull);
        EXPECT_EQ(folder.Read("NQ_Game.data"), oldProgress);

        FailWrites("NQ_Info.data", f.stage, f.err);
        // Makes the record differ from the file, so that a write that got through would show in
        // the comparison.
        info->savedLevelScene = "changed";
        saves.SaveSaveInfo();
        EXPECT_EQ(info->infoSaveError, f.kind) << f.err;
        EXPECT_EQ(folder.Read("NQ_Info.data"), oldInfo);
        // Put back to empty because the good info write at the start of the next round must
        // produce the same bytes as oldInfo.
        info->savedLevelScene.clear();
        // Without this the hook would still be set for the good info write that opens the next
        // round.
        FileStore::ClearFaultHook();
        EXPECT_EQ(folder.Names(), (Names{"NQ_Game.data", "NQ_Info.data"})) << "no temporary is left";
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveGameProgress failed: disk is full writing"));
    // With the hook gone, one good write of each file clears the recorded kinds.
    saves.SaveGameProgress(Progress(2));
    saves.SaveSaveInfo();
    EXPECT_EQ(info->progressSaveError, ErrorType::None);
    EXPECT_EQ(info->infoSaveError, ErrorType::None);
    EXPECT_NE(folder.Read("NQ_Game.data"), oldProgress);
}

TEST_F(SaveManagerTest, LevelSaveRecordsItsSceneOnceAndRaisesItsContextOnFailure)
{
    UseBuild(true, false);
    SaveInfo* info = saves.SaveInfo();
    int infoWrites = 0;
    const std::string infoPath = folder.File("NQ_Info.data");
    // This hook only counts. It returns 0 at every stage, so nothing fails, and each write of the
    // info file passes Open once.
    FileStore::SetFaultHook([&](const std::string& path, WriteStage stage) {
        if (path == infoPath && stage == WriteStage::Open) ++infoWrites;
        return 0;
    });
    SaveDataLevelManager record;
    record.timeLineToStartAfterSave = "first";
    saves.SaveLevelProgress(record, "1_a");
    saves.SaveLevelProgress(record, "1_a");
    // The first save records the new scene, which needs an info write. The second finds the same
    // scene and the file in place, so it writes only the level file.
    EXPECT_EQ(infoWrites, 1);
    EXPECT_EQ(info->savedLevelScene, "1_a");
    // An info file gone missing is written again at the next level save, though the scene is the same.
    std::filesystem::remove(infoPath);
    saves.SaveLevelProgress(record, "1_a");
    EXPECT_EQ(infoWrites, 2);
    EXPECT_NE(folder.Read("NQ_Info.data").find("\"1_a\""), std::string::npos);
    const std::string oldLevel = folder.Read("NQ_Level.data");

    // A level save throws on failure, unlike the progress and info saves, and its error names the
    // scene and carries the write error as its cause.
    for (const WriteFault& f : kWriteFaults) {
        FailWrites("NQ_Level.data", f.stage, f.err);
        record.timeLineToStartAfterSave = "second";
        try {
            saves.SaveLevelProgress(record, "1_b");
            // Reached only if the save returned normally, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no error raised";
        } catch (const GameError& e) {
            EXPECT_EQ(e.message(), "SaveLevelProgress sceneName 1_b");
            ASSERT_NE(e.cause(), nullptr);
        }
        // The scene in memory is emptied on failure, while the level and info files on disk still
        // belong together under 1_a. The next good save therefore sees a changed scene and writes
        // the info file again.
        EXPECT_EQ(info->savedLevelScene, "");
        EXPECT_EQ(info->levelSaveError, f.kind);
        EXPECT_EQ(folder.Read("NQ_Level.data"), oldLevel);
        EXPECT_NE(folder.Read("NQ_Info.data").find("\"1_a\""), std::string::npos) << "the info file keeps the old scene";
    }
    FileStore::ClearFaultHook();
    saves.SaveLevelProgress(record, "1_b");
    EXPECT_EQ(info->levelSaveError, ErrorType::None);
    EXPECT_NE(folder.Read("NQ_Info.data").find("\"1_b\""), std::string::npos);
}

TEST_F(SaveManagerTest, BadInfoFilesAreLoggedAndLeaveTheSaveInfoAsItWas)
{
    // Blank texts, a cut object, a word, an array and raw bytes. The last one is given its length
    // because the leading zero would end a C string at once.
    const std::string cases[] = {"", "  \n", "{\"savedLevelScene\":\"a\"", "garbage", "[1,2]", std::string("\0\x01\xff", 3)};
    for (const std::string& text : cases) {
        // A failed load must not create a save info where there was none, nor change one that was
        // there.
        for (bool hadInfo : {false, true}) {
            saves.saveInfo.reset();
            if (hadInfo) {
                saves.saveInfo = std::make_unique<SaveInfo>();
                saves.saveInfo->gameSaveVersion = "Before";
            }
            WriteRaw("NQ_Info.data", text);
            log.Clear();
            saves.LoadSaveInfo();
            EXPECT_EQ(saves.SaveInfo() != nullptr, hadInfo) << text;
            if (hadInfo) {
                EXPECT_EQ(saves.SaveInfo()->gameSaveVersion, "Before");
            }
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "LoadSaveInfo") || log.Contains(LogLevel::Error, "LoadSaveInfo")) << text;
        }
    }

    // Missing keys read as zero values; a wrong-typed value keeps its zero and is reported.
    WriteRaw("NQ_Info.data", R"({"gameSaveVersion":5,"unknown":[1],"levelSaveVersion":"L"})");
    // This text parses, so a new record replaces the one with the version "Before". The number 5
    // is no string, which leaves gameSaveVersion empty, and the absent flag reads as false.
    saves.LoadSaveInfo();
    ASSERT_NE(saves.SaveInfo(), nullptr);
    EXPECT_EQ(saves.SaveInfo()->gameSaveVersion, "");
    EXPECT_EQ(saves.SaveInfo()->levelSaveVersion, "L");
    EXPECT_FALSE(saves.SaveInfo()->progressIsBinarySave);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "gameSaveVersion"));
}

TEST_F(SaveManagerTest, BadProgressFilesAreLoggedReadAsNoneAndKeptAside)
{
    // The binary flag starts as false, so the damaged files below are expected to be JSON text.
    saves.saveInfo = std::make_unique<SaveInfo>(SaveInfo::ZeroForReading());
    EXPECT_EQ(saves.LoadGameProgress(), nullptr) << "no file";
    EXPECT_EQ(folder.Names(), Names{});
    const std::string good = R"({"levelSaveData":[{"name":"Level0","playState":2}],"currentLevelNum":0})";
    std::string flipped = good;
    // Byte 3 becomes a capital, giving the key lEvelSaveData. Byte 20, the n of name, becomes a
    // lone continuation byte, which is not valid UTF-8.
    flipped[3] ^= 0x20;
    flipped[20] = '\x9f';
    const std::string cases[] = {"", good.substr(0, 30), flipped, "garbage", "[]", std::string("\0\x01\x02", 3)};
    for (const std::string& text : cases) {
        ClearFolder();
        WriteRaw("NQ_Game.json", text);
        log.Clear();
        EXPECT_EQ(saves.LoadGameProgress(), nullptr) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "LoadGameProgress") || log.Contains(LogLevel::Error, "LoadGameProgress"))
            << text;
        // Kept whole where the next progress save cannot replace it.
        EXPECT_EQ(folder.Names(), Names{"NQ_Game.json.bad"}) << text;
        EXPECT_EQ(folder.Read("NQ_Game.json.bad"), text);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "is kept as " + folder.File("NQ_Game.json.bad"))) << text;
    }
    // An earlier damaged file keeps its name; the next one takes a numbered name.
    WriteRaw("NQ_Game.json", "second");
    // The first .bad name is taken by the loop's last case, so this file becomes .bad-2 and both
    // stay readable.
    EXPECT_EQ(saves.LoadGameProgress(), nullptr);
    EXPECT_EQ(folder.Names(), (Names{"NQ_Game.json.bad", "NQ_Game.json.bad-2"}));
    EXPECT_EQ(folder.Read("NQ_Game.json.bad-2"), "second");
    // A new progress save uses the normal name and leaves the files kept aside as they are.
    saves.SaveGameProgress(Progress(1));
    EXPECT_EQ(folder.Read("NQ_Game.json.bad-2"), "second");
}

TEST_F(SaveManagerTest, TheBinaryFlagEndsWithTheFirstGoodReadOrWrite)
{
    // Sets up the state an older save leaves: an info record that says the progress file is
    // binary. ZeroForReading alone would leave the flag off.
    auto binaryInfo = [this] {
        saves.saveInfo = std::make_unique<SaveInfo>(SaveInfo::ZeroForReading());
        saves.saveInfo->progressIsBinarySave = true;
    };
    // With a space after the colon, since these tests run in the indented layout.
    const std::string flagOff = "\"progressIsBinarySave\": false";

    // The legacy binary form is read once, then the info file says JSON.
    binaryInfo();
    const auto stream = NrbfBuilder::TwoLevelProgress();
    // The binary stream sits under the .json name, so the extension tells nothing about the form
    // of its content.
    WriteRaw("NQ_Game.json", std::string(stream.begin(), stream.end()));
    auto read = saves.LoadGameProgress();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->currentLevelNum, 1);
    ASSERT_EQ(read->levelSaveData.size(), 2u);
    EXPECT_EQ(read->levelSaveData[0].runCount, 4);
    // The flag goes off in memory and in the info file. Were it kept only in memory, the next
    // start would still expect a binary file.
    EXPECT_FALSE(saves.SaveInfo()->progressIsBinarySave);
    EXPECT_NE(folder.Read("NQ_Info.data").find(flagOff), std::string::npos);

    // A flag that outlived its binary file: the JSON is read, not refused.
    binaryInfo();
    WriteRaw("NQ_Game.json", R"({"levelSaveData":[],"currentLevelNum":0,"tutorialHasPlayed":true})");
    read = saves.LoadGameProgress();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->currentLevelNum, 0);
    EXPECT_TRUE(read->tutorialHasPlayed);
    EXPECT_FALSE(saves.SaveInfo()->progressIsBinarySave);

    // A progress write ends the binary form too.
    binaryInfo();
    // The earlier steps already wrote an info file with the flag off. Removing it proves that the
    // progress save writes its own.
    std::filesystem::remove(folder.File("NQ_Info.data"));
    saves.SaveGameProgress(Progress(0));
    EXPECT_FALSE(saves.SaveInfo()->progressIsBinarySave);
    EXPECT_NE(folder.Read("NQ_Info.data").find(flagOff), std::string::npos);

    // A binary file under an info that does not say so (one rebuilt after it was lost) is read
    // in its own form.
    saves.saveInfo = std::make_unique<SaveInfo>(SaveInfo::ZeroForReading());
    WriteRaw("NQ_Game.json", std::string(stream.begin(), stream.end()));
    // The flag is off here, so the form has to be told from the bytes themselves.
    read = saves.LoadGameProgress();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->levelSaveData.size(), 2u);

    // A broken binary file is logged, reads as none, is kept aside and keeps the flag.
    binaryInfo();
    // The first 40 bytes hold the 17-byte header and a piece of the library record, so the stream
    // starts well and then breaks off.
    WriteRaw("NQ_Game.json", std::string(stream.begin(), stream.begin() + 40));
    EXPECT_EQ(saves.LoadGameProgress(), nullptr);
    // The flag ends only with a good read or write, and this was neither.
    EXPECT_TRUE(saves.SaveInfo()->progressIsBinarySave);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not read the binary progress"));
    EXPECT_EQ(folder.Read("NQ_Game.json.bad"), std::string(stream.begin(), stream.begin() + 40));
    EXPECT_FALSE(Exists("NQ_Game.json"));
}

TEST_F(SaveManagerTest, ANewInfoFileKeepsWhateverStoodInItsPlace)
{
    // make puts something in the info file's place, and keptAside says whether it must turn up
    // under the .bad name afterwards.
    struct Case {
        const char* label;
        std::function<void()> make;
        bool keptAside;
    };
    const std::string info = folder.File("NQ_Info.data");
    const Case cases[] = {
        {"no info file", [] {}, false},
        {"a garbled file", [&] { WriteRaw("NQ_Info.data", "{\"savedLevel"); }, true},
        {"a folder", [&] { std::filesystem::create_directory(info); }, true},
        {"a dangling link", [&] { std::filesystem::create_symlink(folder.File("gone"), info); }, true},
    };
    for (const Case& c : cases) {
        ClearFolder();
        std::filesystem::remove_all(folder.File("NQ_Info.data.bad"));
        c.make();
        saves.saveInfo.reset();
        // None of the four gives a readable save info, so the pointer stays null and StartSaveInfo
        // has to begin from nothing.
        saves.LoadSaveInfo();
        EXPECT_EQ(saves.SaveInfo(), nullptr) << c.label;
        // Cleared so that the "is kept as" check below counts only what StartSaveInfo logs, not
        // the failed load.
        log.Clear();
        // Creates the record with the two versions and writes it at once. Whatever held the name
        // has to move away first, or the write could not leave a plain file there.
        saves.StartSaveInfo("NQ_Game01", "NQ_Level01");
        EXPECT_EQ(saves.SaveInfo()->infoSaveError, ErrorType::None) << c.label;
        EXPECT_EQ(folder.Read("NQ_Info.data"), "{\n    \"savedLevelScene\": \"\",\n    \"gameSaveVersion\": \"NQ_Game01\",\n"
                                               "    \"levelSaveVersion\": \"NQ_Level01\",\n    \"progressIsBinarySave\": false\n}\n")
            << c.label;
        // symlink_status looks at the link itself. A check that follows links would report the
        // dangling one as not found even though it was moved.
        EXPECT_EQ(std::filesystem::symlink_status(folder.File("NQ_Info.data.bad")).type() !=
                      std::filesystem::file_type::not_found,
                  c.keptAside)
            << c.label;
        EXPECT_EQ(log.Contains(LogLevel::Warning, "is kept as"), c.keptAside) << c.label;
    }
}

TEST_F(SaveManagerTest, FilesOfAnotherSaveVersionAreKeptUnderItAndComeBackForIt)
{
    UseBuild(false, false);
    // Set before the saves, because the level save writes the info file, and that file must carry
    // this version when it comes back later.
    saves.SaveInfo()->gameSaveVersion = "NQ_Game02";
    saves.SaveLevelProgress(SaveDataLevelManager(), "2_a");
    saves.SaveGameProgress(Progress(2));
    const std::string progress02 = folder.Read("NQ_Game.json");
    const std::string level02 = folder.Read("NQ_Level.json");
    const std::string info02 = folder.Read("NQ_Info.data");

    // An older build takes them out of use and starts its own.
    saves.KeepProgressAndLevelSave("NQ_Game02");
    // The version is added after the extension. The info file goes along with the other two, so
    // the three can be restored as one set.
    EXPECT_EQ(folder.Names(), (Names{"NQ_Game.json.NQ_Game02", "NQ_Info.data.NQ_Game02", "NQ_Level.json.NQ_Game02"}));
    EXPECT_EQ(folder.Read("NQ_Game.json.NQ_Game02"), progress02);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NQ_Game.json is kept as " + folder.File("NQ_Game.json.NQ_Game02")));
    EXPECT_FALSE(saves.RestoreKeptSaves("NQ_Game01")) << "nothing was kept for this build's version";
    saves.SaveInfo()->gameSaveVersion = "NQ_Game01";
    // The record in memory outlives the move, so it is turned into the older build's own here
    // before it is written.
    saves.SaveInfo()->savedLevelScene.clear();
    saves.SaveSaveInfo();
    saves.SaveGameProgress(Progress(0));
    const std::string progress01 = folder.Read("NQ_Game.json");

    // The newer build again: the older build's files go aside, its own come back whole.
    saves.KeepProgressAndLevelSave("NQ_Game01");
    EXPECT_TRUE(saves.RestoreKeptSaves("NQ_Game02"));
    // The older build saved no level, so only its progress and info files are kept under
    // NQ_Game01.
    EXPECT_EQ(folder.Names(), (Names{"NQ_Game.json", "NQ_Game.json.NQ_Game01", "NQ_Info.data", "NQ_Info.data.NQ_Game01",
                                     "NQ_Level.json"}));
    EXPECT_EQ(folder.Read("NQ_Game.json"), progress02);
    EXPECT_EQ(folder.Read("NQ_Level.json"), level02);
    EXPECT_EQ(folder.Read("NQ_Info.data"), info02);
    EXPECT_EQ(folder.Read("NQ_Game.json.NQ_Game01"), progress01);
    // The restore also loads the info file that came back, so memory and disk agree on the version
    // and the scene.
    EXPECT_EQ(saves.SaveInfo()->gameSaveVersion, "NQ_Game02");
    EXPECT_EQ(saves.SaveInfo()->savedLevelScene, "2_a");
    EXPECT_FALSE(saves.RestoreKeptSaves("NQ_Game02")) << "a progress file in use is never replaced";

    // Only the level file, under a version unfit for a file name, or under none.
    saves.KeepLevelSave("../v 1");
    EXPECT_TRUE(Exists("NQ_Level.json..._v_1"));
    // The first level file was moved away, so a new one is needed to try the empty version, which
    // is kept as "unversioned".
    saves.SaveLevelProgress(SaveDataLevelManager(), "2_b");
    saves.KeepLevelSave("");
    EXPECT_TRUE(Exists("NQ_Level.json.unversioned"));
    EXPECT_EQ(SaveManager::KeptFileName("NQ_Game", ".data", "a/b"), "NQ_Game.data.a_b");
    // A version too long for a file name keeps a name of its own that fits, the same each time.
    const std::string longer(400, 'v');
    const std::string kept = SaveManager::KeptFileName("Demo_NQ_Level", ".json", longer);
    // "Demo_NQ_Level.json." takes 19 characters, which leaves 159 for the version part: 19 + 159 =
    // 178.
    EXPECT_EQ(kept.size(), 178u);
    EXPECT_EQ(kept, SaveManager::KeptFileName("Demo_NQ_Level", ".json", longer));
    // The two versions differ only in their last character, far beyond what fits, and must still
    // get different names.
    EXPECT_NE(kept, SaveManager::KeptFileName("Demo_NQ_Level", ".json", longer + "w"));
    // A version of exactly 159 characters fits and is used unchanged. The leading dot is the one
    // that joins it to the two empty parts.
    EXPECT_EQ(SaveManager::KeptFileName("", "", std::string(159, 'v')), "." + std::string(159, 'v'));
}

TEST_F(SaveManagerTest, LevelFileIsReadOnlyForItsOwnScene)
{
    UseBuild(false, false);
    SaveDataLevelManager record;
    record.useIntroTimeline = true;
    record.timeLineToStartAfterSave = "AfterDoor";
    saves.SaveLevelProgress(record, "Test"); // the active scene

    const auto read = saves.LoadLevelSaveData();
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->useIntroTimeline);
    EXPECT_EQ(read->timeLineToStartAfterSave, "AfterDoor");

    // Only the recorded scene changes and the level file stays good, so the null result comes from
    // the scene comparison alone.
    saves.SaveInfo()->savedLevelScene = "Other";
    EXPECT_EQ(saves.LoadLevelSaveData(), nullptr);
    EXPECT_TRUE(log.Contains("Saved scene name Other active Test"));
    EXPECT_TRUE(Exists("NQ_Level.json")) << "a level file of another scene is not removed";

    // The scene matches again, so the load gets as far as the text and fails there, with an error
    // in the log.
    saves.SaveInfo()->savedLevelScene = "Test";
    WriteRaw("NQ_Level.json", "{\"useIntroTimeline\":");
    EXPECT_EQ(saves.LoadLevelSaveData(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadLevelSaveData could not read"));
}

TEST_F(SaveManagerTest, LevelSaveValidatesOnlyTheCurrentNonCutsceneScene)
{
    UseBuild(false, false);
    // The caller describes the level it is about to enter; the validation compares that with the
    // scene in the save info and looks for a level file.
    SaveManager::LevelSaveCheck level;
    level.levelNum = 1;
    level.currentSceneName = "1_b";
    EXPECT_FALSE(saves.LevelSaveValidation(level)) << "no level file";
    // Writes the level file and records 1_b as its scene, the two things the next check depends
    // on.
    saves.SaveLevelProgress(SaveDataLevelManager(), "1_b");
    EXPECT_TRUE(saves.LevelSaveValidation(level));

    level.currentSceneIsCutscene = true;
    EXPECT_FALSE(saves.LevelSaveValidation(level));
    // Each part below changes one condition and puts it back, so a false result has a single
    // cause.
    level.currentSceneIsCutscene = false;

    level.currentSceneName = "1_a";
    log.Clear();
    EXPECT_FALSE(saves.LevelSaveValidation(level));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Saved scene name 1_b was not current1"));

    level.currentSceneName = "1_b";
    // A text here gives the reason why the caller has no current scene. It is logged as an error
    // and the save is refused, even though the scene name matches.
    level.noCurrentScene = "currentSceneIndex 5 is outside the 2 scenes of Level1";
    EXPECT_FALSE(saves.LevelSaveValidation(level));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LevelSaveValidation currentSceneIndex 5"));
    level.noCurrentScene.clear();

    // An empty scene and then a missing save info both give false; the second shows that a null
    // record is handled.
    saves.saveInfo->savedLevelScene.clear();
    EXPECT_FALSE(saves.LevelSaveValidation(level)) << "no scene recorded";
    saves.saveInfo.reset();
    EXPECT_FALSE(saves.LevelSaveValidation(level));
}

TEST_F(SaveManagerTest, RemovalsDeleteTheirFilesAndKeepTheChosenNames)
{
    // Full and demo names in both extensions, in sorted order so the list can be compared with the
    // folder. other.txt belongs to no save and has to survive every removal.
    const Names all = {"Demo_NQ_Game.data", "Demo_NQ_Game.json", "Demo_NQ_Info.data", "Demo_NQ_Info.json",
                       "Demo_NQ_Level.data", "Demo_NQ_Level.json", "NQ_Game.data", "NQ_Game.json",
                       "NQ_Info.data", "NQ_Level.data", "NQ_Level.json", "other.txt"};
    auto createAll = [&] {
        for (const auto& name : all) WriteRaw(name, "x");
    };
    UseBuild(true, false);

    createAll();
    // Takes the files of all builds, not just this one. The checks below make sure that the
    // manager still has its own names, extension and layout afterwards.
    saves.RemoveAllFiles();
    EXPECT_EQ(folder.Names(), Names{"other.txt"});
    EXPECT_EQ(saves.fileType, ".data");
    EXPECT_FALSE(saves.prettyPrint);
    EXPECT_EQ(saves.gameFileName, "NQ_Game");

    createAll();
    SaveManager::RemoveAllDemoFiles();
    EXPECT_EQ(folder.Names(), (Names{"NQ_Game.data", "NQ_Game.json", "NQ_Info.data", "NQ_Level.data", "NQ_Level.json",
                                     "other.txt"}));
    // Works from the names it is given, so only the two .json files go while the .data files of
    // the current build stay.
    SaveManager::RemoveGameAndLevelSaves("NQ_Game", "NQ_Level", ".json");
    EXPECT_EQ(saves.fileType, ".data");
    // Uses the manager's own names and .data extension, and leaves the info file for
    // RemoveInfoSave.
    saves.RemoveProgressAndLevelSave();
    EXPECT_EQ(folder.Names(), (Names{"NQ_Info.data", "other.txt"}));
    saves.RemoveInfoSave();
    saves.RemoveLevelSave(); // nothing left to remove: silent
    EXPECT_EQ(folder.Names(), Names{"other.txt"});
    // One removal came from RemoveAllFiles and one from RemoveInfoSave. The demo info file is
    // logged under its prefixed name and does not match this text.
    EXPECT_EQ(log.Count("Remove Save NQ_Info.data"), 2);
}

} // namespace
