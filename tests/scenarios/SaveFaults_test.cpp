// Damaged and foreign save files at start-up, played from outside: the hush run on the project's
// content, headless, with the shipped build settings (debug lines off). Whatever is wrong, the
// progress is read or kept aside, never replaced without a word, and the log file says so.

#include "scenarios/GameRun.h"

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Each test plays hush at least twice on one data folder: PlayedBefore lets a first run write the
// save files and edits the progress on disk, the test then spoils or adds a file, and the next run
// has to start from what it finds. The outcome is read from three places: the state dump, the
// files left in the folder and hush.log. The damage has to come after PlayedBefore, which
// overwrites the progress. Tests with a table of cases empty the folder before each case, so no
// kept copy or log line carries over.
extern char** environ;

namespace fs = std::filesystem;

namespace {

class SaveFaultsScenario : public GameRun {
protected:
    // The parse throws on malformed text, so reading a file through this also checks that it holds
    // whole JSON.
    nlohmann::json Json(const std::string& path) const { return nlohmann::json::parse(Read(path)); }

    // A first run writes the files; then the progress is made to say level 1 is current, level 0
    // was played five times and level 1 is ready to play again.
    void PlayedBefore()
    {
        PlayScript("", {5.0f});
        auto progress = Json(Data("NQ_Game.json"));
        // Values a new game does not have: it starts at level 0, so a current level of 1 and a run
        // count of 5 can only come from this file. The dump shows level 1's play state 3 as
        // "ReadyToPlayAgain".
        progress["levelSaveData"][0]["runCount"] = 5;
        progress["levelSaveData"][1]["playState"] = 3;
        progress["currentLevelNum"] = 1;
        // The exact text is remembered because later checks compare kept files with it byte for
        // byte.
        progress_ = progress.dump(4) + "\n";
        Write(Data("NQ_Game.json"), progress_);
        // The first run's log goes, so that a phrase found in it later was written by the run
        // under test.
        fs::remove(Data("hush.log"));
    }
    // Checks both sides: the dump shows that the game took the progress over, and the file shows
    // that the run did not save a new game over it. The label names the case when a check fails.
    void ExpectTheProgressWasRead(const nlohmann::json& dump, const std::string& label)
    {
        EXPECT_EQ(dump["scenes"], nlohmann::json::array({"Menu"})) << label;
        EXPECT_EQ(dump["level"]["index"], 1) << label;
        EXPECT_EQ(dump["level"]["playStates"], nlohmann::json::array({"ReadyToPlayAgain", "ReadyToPlayAgain", "Locked", "Skip"}))
            << label;
        const auto progress = Json(Data("NQ_Game.json"));
        EXPECT_EQ(progress["currentLevelNum"], 1) << label;
        EXPECT_EQ(progress["levelSaveData"][0]["runCount"], 5) << label;
    }

    // The progress file as PlayedBefore last wrote it, before a test damages it.
    std::string progress_;
};

} // namespace

TEST_F(SaveFaultsScenario, AProgressWithoutAReadableInfoFileIsReadAndTheInfoRebuilt)
{
    struct Case {
        const char* label;
        std::function<void(const std::string& info)> breakInfo;
    };
    // The garbled text breaks off inside a string and holds a control character and a byte that
    // UTF-8 never uses. The dangling link takes up the file's name although fs::exists, which
    // follows links, says false for it.
    const Case cases[] = {
        {"missing", [](const std::string& info) { fs::remove(info); }},
        {"empty", [](const std::string& info) { Write(info, ""); }},
        {"garbled", [](const std::string& info) { Write(info, "{\"savedLevelScene\": \"0_a\x01\xff"); }},
        {"a folder", [](const std::string& info) { fs::remove(info); fs::create_directory(info); }},
        {"a dangling link", [](const std::string& info) { fs::remove(info); fs::create_symlink(info + ".gone", info); }},
    };
    for (const Case& c : cases) {
        // Data("") is the data folder itself.
        fs::remove_all(Data(""));
        fs::create_directories(Data(""));
        PlayedBefore();
        // The first run writes the info file, so it can only be broken after PlayedBefore.
        c.breakInfo(Data("NQ_Info.data"));
        const auto dumps = PlayScript("", {5.0f});
        ExpectTheProgressWasRead(dumps[0], c.label);
        const auto info = Json(Data("NQ_Info.data"));
        EXPECT_EQ(info["gameSaveVersion"], "NQ_Game01") << c.label;
        EXPECT_EQ(info["levelSaveVersion"], "NQ_Level01") << c.label;
        EXPECT_NE(Read(Data("hush.log")).find("has no readable info file; rebuilding it"), std::string::npos) << c.label;
    }
}

TEST_F(SaveFaultsScenario, ADamagedProgressIsKeptAsideAndANewGameStarts)
{
    struct Case {
        const char* label;
        // Takes the text by value: a case edits its own copy and progress_ stays whole.
        std::function<std::string(std::string)> damage;
    };
    // The first two cases are no longer JSON. The other four still parse, and are wrong only in
    // the shape or range of what they hold.
    const Case cases[] = {
        {"truncated", [](std::string text) { return text.substr(0, text.size() / 2); }},
        {"bytes flipped", [](std::string text) {
             // 0x7b is '{', and 0x7b ^ 0x40 is 0x3b, a ';', with which no JSON value can begin.
             text[0] = '\x7b' ^ 0x40;
             text[text.size() / 2] = '\xff';
             return text;
         }},
        {"a current level that does not exist", [](std::string text) {
             // With four levels the indexes run from 0 to 3, so 7 names none.
             auto progress = nlohmann::json::parse(text);
             progress["currentLevelNum"] = 7;
             return progress.dump();
         }},
        {"the level records as an object", [](std::string text) {
             auto progress = nlohmann::json::parse(text);
             // A braced list of pairs that begin with a string becomes a JSON object, here {"0":
             // record}. The right side is built before the assignment, so it still reads the old
             // array.
             progress["levelSaveData"] = {{"0", progress["levelSaveData"][0]}};
             return progress.dump();
         }},
        {"no level records", [](std::string text) {
             auto progress = nlohmann::json::parse(text);
             progress["levelSaveData"] = nullptr;
             return progress.dump();
         }},
        {"an empty list of level records", [](std::string text) {
             auto progress = nlohmann::json::parse(text);
             progress["levelSaveData"] = nlohmann::json::array();
             return progress.dump();
         }},
    };
    for (const Case& c : cases) {
        fs::remove_all(Data(""));
        fs::create_directories(Data(""));
        PlayedBefore();
        const std::string damaged = c.damage(progress_);
        Write(Data("NQ_Game.json"), damaged);
        const auto dumps = PlayScript("", {5.0f});
        // The intro scene in place of the menu is the sign of a new game, together with level 0 in
        // progress.
        EXPECT_EQ(dumps[0]["scenes"], nlohmann::json::array({"0_a_TamarinPresents"})) << c.label;
        EXPECT_EQ(dumps[0]["level"]["index"], 0) << c.label;
        EXPECT_EQ(dumps[0]["level"]["playStates"], nlohmann::json::array({"InProgress", "Locked", "Locked", "Skip"})) << c.label;
        // The kept copy must match the damaged bytes, not a repaired or re-formatted form of them.
        EXPECT_EQ(Read(Data("NQ_Game.json.bad")), damaged) << c.label;
        const auto progress = Json(Data("NQ_Game.json"));
        EXPECT_EQ(progress["currentLevelNum"], 0) << c.label;
        EXPECT_EQ(progress["levelSaveData"].size(), 4u) << c.label;
        const std::string log = Read(Data("hush.log"));
        EXPECT_NE(log.find("[Save] warning: "), std::string::npos) << c.label;
        EXPECT_NE(log.find("is kept as " + Data("NQ_Game.json.bad")), std::string::npos) << c.label << log;
    }
}

TEST_F(SaveFaultsScenario, ALevelRecordThatCannotBeReadIsKeptAsideAndTheRestIsRead)
{
    // Besides the damage, a case carries what should survive it: the play states in the dump and
    // level 0's run count in the file saved afterwards.
    struct Case {
        const char* label;
        std::function<void(nlohmann::json& levels)> damage;
        nlohmann::json playStates;
        int runs; // level 0's run count
    };
    const nlohmann::json readAll = {"ReadyToPlayAgain", "ReadyToPlayAgain", "Locked", "Skip"};
    // Only level 0 falls back to "Unplayed"; the other levels keep the states that were read.
    const nlohmann::json firstUnread = {"Unplayed", "ReadyToPlayAgain", "Locked", "Skip"};
    // An unreadable play state costs that field alone, so the run count stays 5; a null record has
    // nothing left to read and the count becomes 0. The scene index 9 changes none of the expected
    // values, yet the file is still kept aside.
    const Case cases[] = {
        {"a level without its play state", [](nlohmann::json& levels) { levels[0].erase("playState"); }, firstUnread, 5},
        {"a play state as a string", [](nlohmann::json& levels) { levels[0]["playState"] = "2"; }, firstUnread, 5},
        {"a level record that is not a record", [](nlohmann::json& levels) { levels[0] = nullptr; }, firstUnread, 0},
        {"a scene index past the level's scenes", [](nlohmann::json& levels) { levels[1]["currentSceneIndex"] = 9; },
         readAll, 5},
    };
    for (const Case& c : cases) {
        fs::remove_all(Data(""));
        fs::create_directories(Data(""));
        PlayedBefore();
        auto progress = Json(Data("NQ_Game.json"));
        c.damage(progress["levelSaveData"]);
        const std::string damaged = progress.dump(4);
        Write(Data("NQ_Game.json"), damaged);

        const auto dumps = PlayScript("", {5.0f});
        EXPECT_EQ(dumps[0]["scenes"], nlohmann::json::array({"Menu"})) << c.label;
        EXPECT_EQ(dumps[0]["level"]["index"], 1) << c.label;
        EXPECT_EQ(dumps[0]["level"]["playStates"], c.playStates) << c.label;
        EXPECT_EQ(Read(Data("NQ_Game.json.bad")), damaged) << c.label;
        // What was read is saved at once, so the next start reads it whole.
        const auto saved = Json(Data("NQ_Game.json"));
        EXPECT_EQ(saved["currentLevelNum"], 1) << c.label;
        // An assertion, because the next checks index into the list and a const array must not be
        // read past its end.
        ASSERT_EQ(saved["levelSaveData"].size(), 4u) << c.label;
        EXPECT_EQ(saved["levelSaveData"][0]["runCount"], c.runs) << c.label;
        EXPECT_EQ(saved["levelSaveData"][1]["playState"], 3) << c.label;
    }
}

TEST_F(SaveFaultsScenario, AProgressOfANewerSaveVersionIsKeptUnderItsVersion)
{
    PlayedBefore();
    // Only the info file is changed. The progress itself is still readable, so it is the version
    // named here that takes it out of use.
    auto info = Json(Data("NQ_Info.data"));
    info["gameSaveVersion"] = "NQ_Game02";
    Write(Data("NQ_Info.data"), info.dump());
    const std::string info02 = Read(Data("NQ_Info.data"));

    const auto dumps = PlayScript("", {5.0f});
    EXPECT_EQ(dumps[0]["scenes"], nlohmann::json::array({"0_a_TamarinPresents"}));
    EXPECT_EQ(dumps[0]["level"]["index"], 0);
    // The suffix is the version from the info file, not "bad", and the info file is kept under the
    // same suffix as the progress it describes.
    EXPECT_EQ(Read(Data("NQ_Game.json.NQ_Game02")), progress_);
    EXPECT_EQ(Read(Data("NQ_Info.data.NQ_Game02")), info02);
    EXPECT_EQ(Json(Data("NQ_Info.data"))["gameSaveVersion"], "NQ_Game01");
    EXPECT_EQ(Json(Data("NQ_Game.json"))["currentLevelNum"], 0);
    EXPECT_NE(Read(Data("hush.log")).find("is kept as " + Data("NQ_Game.json.NQ_Game02")), std::string::npos);
}

TEST_F(SaveFaultsScenario, FilesOfAnyOtherSaveVersionAreKeptWhateverTheVersionHolds)
{
    struct Case {
        const char* label;
        const char* key; // the version the info file names
        std::string version;
    };
    // Each round adds one letter of two bytes, so the version is 300 letters but 600 bytes long,
    // and a cut at an odd byte would split a letter.
    std::string twoByte;
    for (int i = 0; i < 300; ++i) twoByte += "\xc3\xa9";
    // A file name on common Linux file systems holds at most 255 bytes, so none of these versions
    // fits whole as a suffix. The path is 16 + 240 = 256 bytes, and its "../../" would lead out of
    // the data folder if used as it stands.
    const Case cases[] = {
        {"300 letters", "gameSaveVersion", std::string(300, 'v')},
        {"300 two-byte letters", "gameSaveVersion", twoByte},
        {"a path", "gameSaveVersion", "../../NQ_Game02/" + std::string(240, '.')},
        {"a level version of 300 letters", "levelSaveVersion", std::string(300, 'l')},
    };
    for (const Case& c : cases) {
        fs::remove_all(Data(""));
        fs::create_directories(Data(""));
        PlayedBefore();
        // A level save with a recognisable text, since all four cases must take it out of use,
        // whichever version differs.
        const std::string level = "{\"timeLineToStartAfterSave\": \"kept\"}\n";
        Write(Data("NQ_Level.json"), level);
        auto info = Json(Data("NQ_Info.data"));
        info[c.key] = c.version;
        Write(Data("NQ_Info.data"), info.dump());
        PlayScript("", {5.0f});
        // Each file taken out of use lies beside the others under a name of its own.
        auto keptAs = [&](const std::string& name) {
            std::vector<std::string> kept;
            // The iterator does not enter subfolders, so a file moved elsewhere is not found. The
            // dot after the name leaves out the live file, while a leftover temporary would count
            // and fail the comparison.
            for (const auto& entry : fs::directory_iterator(Data("")))
                if (entry.path().filename().string().rfind(name + ".", 0) == 0) kept.push_back(Read(entry.path()));
            return kept;
        };
        // Comparing with a list of one checks the number of copies as well as the text.
        EXPECT_EQ(keptAs("NQ_Level.json"), std::vector<std::string>{level}) << c.label;
        // A foreign game version also retires the progress and starts a new game; a foreign level
        // version must leave the progress byte for byte as it was.
        if (std::string(c.key) == "gameSaveVersion") {
            EXPECT_EQ(keptAs("NQ_Game.json"), std::vector<std::string>{progress_}) << c.label;
            EXPECT_EQ(Json(Data("NQ_Game.json"))["currentLevelNum"], 0) << c.label;
        } else {
            EXPECT_EQ(Read(Data("NQ_Game.json")), progress_) << c.label;
        }
    }
}

TEST_F(SaveFaultsScenario, AFolderInPlaceOfTheProgressIsSetAsideAndTheProgressSaved)
{
    PlayedBefore();
    fs::remove(Data("NQ_Game.json"));
    fs::create_directory(Data("NQ_Game.json"));
    // A file inside shows whether the folder was moved whole or emptied on the way.
    Write(Data("NQ_Game.json/inside"), "kept");

    auto dumps = PlayScript("", {5.0f});
    EXPECT_EQ(dumps[0]["scenes"], nlohmann::json::array({"0_a_TamarinPresents"}));
    EXPECT_EQ(Read(Data("NQ_Game.json.bad/inside")), "kept");
    EXPECT_EQ(Json(Data("NQ_Game.json"))["levelSaveData"].size(), 4u);
    EXPECT_NE(Read(Data("hush.log")).find("[Save] error: "), std::string::npos);

    // The next start reads what the first one saved.
    dumps = PlayScript("", {5.0f});
    EXPECT_EQ(dumps[0]["scenes"], nlohmann::json::array({"Menu"}));
    // Once the folder is out of the way, the second start has nothing more to set aside.
    EXPECT_FALSE(fs::exists(Data("NQ_Game.json.bad-2")));
}

TEST_F(SaveFaultsScenario, TemporariesLeftByAKilledRunAreRemovedAtStartUp)
{
    PlayedBefore();
    char program[] = "true";
    char* argv[] = {program, nullptr};
    pid_t gone = 0;
    // Runs a program that ends at once, to get the id of a process that is gone. The wait that
    // follows matters: until it is reaped, an ended child still holds its id. POSIX leaves
    // declaring environ to the program, hence the line at the top.
    ASSERT_EQ(::posix_spawnp(&gone, "true", nullptr, nullptr, argv, environ), 0);
    ::waitpid(gone, nullptr, 0);
    // The name carries the process id: for process 4242 it is NQ_Game.json.tmp-4242-1.
    const std::string stale = "NQ_Game.json.tmp-" + std::to_string(gone) + "-1";
    // Cut off in mid-list, as a write that was interrupted would leave it.
    Write(Data(stale), "{\"levelSaveData\": [");

    const auto dumps = PlayScript("", {5.0f});
    // The clean-up must take the temporary alone and leave the real progress beside it in use.
    ExpectTheProgressWasRead(dumps[0], "with a stale temporary");
    EXPECT_FALSE(fs::exists(Data(stale)));
    EXPECT_NE(Read(Data("hush.log")).find("Removed " + stale), std::string::npos);
}
