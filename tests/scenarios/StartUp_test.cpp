// Start-up played from outside: the hush run on the project's content, headless, with an empty
// data folder, asserting on the dumps and the files it leaves.

#include "scenarios/GameRun.h"

#include <filesystem>
#include <sstream>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

class StartUpScenario : public GameRun {
protected:
    nlohmann::ordered_json Json(const std::string& path) const { return nlohmann::ordered_json::parse(Read(path)); }

    // Runs the game with dumps at the given times and returns them in order.
    std::vector<nlohmann::json> Play(const std::vector<float>& dumpTimes, std::vector<std::string> extra = {})
    {
        return PlayScript("", dumpTimes, std::move(extra));
    }
};

std::vector<std::string> Keys(const nlohmann::ordered_json& object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

} // namespace

TEST_F(StartUpScenario, FreshStartGoesThroughLoadingIntoTheStartLevelAndWritesTheSaves)
{
    const auto dumps = Play({0.0f, 1.0f, 5.0f});
    EXPECT_EQ(dumps[0]["scenes"], nlohmann::json::array({"InitialiseGameScene"}));
    EXPECT_EQ(dumps[1]["scenes"], nlohmann::json::array({"Loading"}));
    EXPECT_EQ(dumps[2]["scenes"], nlohmann::json::array({"0_a_TamarinPresents"})) << "level 0 opens on its title card";
    EXPECT_EQ(dumps[2]["level"]["index"], 0);
    EXPECT_EQ(dumps[2]["level"]["scene"], "0_a_TamarinPresents");
    EXPECT_EQ(dumps[2]["level"]["playStates"], nlohmann::json::array({"InProgress", "Locked", "Locked", "Skip"}));

    const auto info = Json(Data("NQ_Info.data"));
    EXPECT_EQ(Keys(info), (std::vector<std::string>{"savedLevelScene", "gameSaveVersion", "levelSaveVersion", "progressIsBinarySave"}));
    EXPECT_EQ(info["gameSaveVersion"], "NQ_Game01");
    EXPECT_EQ(info["levelSaveVersion"], "NQ_Level01");
    const std::string progress = Read(Data("NQ_Game.json"));
    EXPECT_NE(progress.find("\n    \"levelSaveData\""), std::string::npos) << "indented in a non-release build";
    EXPECT_EQ(nlohmann::json::parse(progress)["levelSaveData"].size(), 4u);
}

TEST_F(StartUpScenario, SecondStartGoesToTheMainMenuAfterTheLoadingScene)
{
    Play({5.0f});
    const auto dumps = Play({1.0f, 5.0f});
    EXPECT_EQ(dumps[0]["scenes"], nlohmann::json::array({"Loading"}));
    EXPECT_EQ(dumps[1]["scenes"], nlohmann::json::array({"Menu"}));
}

TEST_F(StartUpScenario, ReleaseBuildWritesCompactDataFilesAndTheDemoPrefixesItsNames)
{
    Play({5.0f}, {"--build", "Release"});
    ASSERT_TRUE(fs::exists(Data("NQ_Game.data")));
    EXPECT_FALSE(fs::exists(Data("NQ_Game.json")));
    EXPECT_EQ(Read(Data("NQ_Game.data")).find('\n'), Read(Data("NQ_Game.data")).size() - 1) << "compact: one line";

    fs::remove_all(Data(""));
    fs::create_directories(Data(""));
    Play({5.0f}, {"--build", "Demo"});
    EXPECT_TRUE(fs::exists(Data("Demo_NQ_Game.json")));
    EXPECT_TRUE(fs::exists(Data("Demo_NQ_Info.data")));
    EXPECT_FALSE(fs::exists(Data("NQ_Game.json")));
}

TEST_F(StartUpScenario, AnOtherStoredGameVersionDropsTheOldProgress)
{
    Play({5.0f});
    // The stored progress says level 1 is in progress, under an older save version.
    auto progress = Json(Data("NQ_Game.json"));
    progress["levelSaveData"][1]["playState"] = 2;
    progress["currentLevelNum"] = 1;
    Write(Data("NQ_Game.json"), progress.dump(4));
    auto info = Json(Data("NQ_Info.data"));
    info["gameSaveVersion"] = "NQ_Game00";
    Write(Data("NQ_Info.data"), info.dump());

    const std::string oldProgress = Read(Data("NQ_Game.json"));

    // The old progress is out of use, kept under its version; a new game starts from the build's levels.
    const auto dumps = Play({5.0f});
    EXPECT_EQ(dumps[0]["scenes"], nlohmann::json::array({"0_a_TamarinPresents"}));
    EXPECT_EQ(dumps[0]["level"]["index"], 0);
    EXPECT_EQ(dumps[0]["level"]["playStates"], nlohmann::json::array({"InProgress", "Locked", "Locked", "Skip"}));
    EXPECT_EQ(Read(Data("NQ_Game.json.NQ_Game00")), oldProgress);
    EXPECT_EQ(Json(Data("NQ_Game.json"))["currentLevelNum"], 0);
    EXPECT_EQ(Json(Data("NQ_Info.data"))["gameSaveVersion"], "NQ_Game01");
}

TEST_F(StartUpScenario, BrokenSaveFilesAreLoggedAndTheGameStillStarts)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"NQ_Game.json", ""},
        {"NQ_Game.json", "{\"levelSaveData\": [{\"name\": \"Level0\", \"playSt"},
        {"NQ_Game.json", "\x01\x02 garbage \xff"},
        {"NQ_Game.json", "{\"levelSaveData\": [{\"playState\": 99, \"currentSceneIndex\": -4}], \"currentLevelNum\": 7}"},
        {"NQ_Info.data", ""},
        {"NQ_Info.data", "{\"savedLevelScene\": "},
        {"NQ_Info.data", "[1, 2, 3]"},
    };
    for (const auto& [file, text] : cases) {
        fs::remove_all(Data(""));
        fs::create_directories(Data(""));
        Play({5.0f});
        Write(Data(file), text);
        const auto dumps = Play({5.0f});
        const std::string scene = dumps[0]["scenes"][0];
        // A damaged progress is kept aside and a new game starts; without a readable info file the
        // progress is still read and the main menu comes first.
        const bool progress = file == "NQ_Game.json";
        EXPECT_EQ(scene, progress ? "0_a_TamarinPresents" : "Menu") << file << ": " << text;
        if (progress) {
            EXPECT_EQ(Read(Data("NQ_Game.json.bad")), text);
        }
        EXPECT_EQ(Json(Data("NQ_Info.data"))["gameSaveVersion"], "NQ_Game01") << file << ": " << text;
    }
}

TEST_F(StartUpScenario, ADirectSceneStartSkipsTheStartSceneAndBringsTheGameManagerWithItsBuildSettings)
{
    // Level 1's second scene in the release build: no start scene and no loading screen before it,
    // and the game manager takes it as the current level's scene.
    const auto dumps = Play({0.0f, 1.0f}, {"--scene", "1_b_Warehouse", "--build", "Release"});
    for (const auto& dump : dumps) {
        SCOPED_TRACE(dump["time"].dump());
        EXPECT_EQ(dump["scenes"], nlohmann::json::array({"1_b_Warehouse"}));
        EXPECT_EQ(dump["level"]["index"], 1);
        EXPECT_EQ(dump["level"]["scene"], "1_b_Warehouse");
    }
    EXPECT_EQ(dumps[1]["level"]["playStates"], nlohmann::json::array({"Unplayed", "InProgress", "Locked", "Skip"}));
    EXPECT_TRUE(fs::exists(Data("NQ_Game.data"))) << "the release build's progress file";
    EXPECT_FALSE(fs::exists(Data("NQ_Game.json")));
}

TEST_F(StartUpScenario, AFreshStartIntoTheSampleLevelLogsNoWarningOrError)
{
    // From the start scene over the loading screen, the title card and the intro sequence into
    // the prologue, as a player's first start goes.
    const auto dumps = Play({25.0f});
    ASSERT_EQ(dumps[0]["activeScene"], "0_b_Prologue");
    ASSERT_FALSE(Read(Data("hush.log")).empty());
    EXPECT_EQ(LogComplaints(), std::vector<std::string>());
}
