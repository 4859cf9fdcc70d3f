// The level select from a fresh start, driven by taps, drags and keys only: the rows dragged to
// another level, the focused level started, and Escape with no level loaded leading to the exit
// overlay. The screenshots are kept in the test folder for a look.

#include "scenarios/GameRun.h"

#include <algorithm>
#include <string>

namespace {

std::string At(float time, const std::string& command) { return "at " + std::to_string(time) + " " + command + "\n"; }

// The focused level button's centre on the 1280 x 720 desktop screen, and one button spacing.
constexpr int kFocusX = 390, kFocusY = 260, kSpacing = 220;

// A slow drag of the rows from x0 to x1 along the buttons' line, held still before the release.
std::string Drag(float t, int x0, int x1)
{
    std::string out = At(t, "press " + std::to_string(x0) + " " + std::to_string(kFocusY));
    for (int i = 1; i <= 10; ++i)
        out += At(t + 0.05f * i, "move " + std::to_string(x0 + (x1 - x0) * i / 10) + " " + std::to_string(kFocusY));
    return out + At(t + 0.9f, "release " + std::to_string(x1) + " " + std::to_string(kFocusY));
}

} // namespace

class LevelSelectScenario : public GameRun {};

TEST_F(LevelSelectScenario, TheRowsDragToTheNextLevelATapBringsTheFirstBackAndStartsIt)
{
    const std::string tap0 = "tap " + std::to_string(kFocusX - kSpacing) + " " + std::to_string(kFocusY);
    const std::string tapFocus = "tap " + std::to_string(kFocusX) + " " + std::to_string(kFocusY);
    const auto dumps = PlayScript(At(1.0f, "screenshot " + Path("menu.png")) + Drag(1.2f, kFocusX, kFocusX - kSpacing) +
                                      At(2.6f, "screenshot " + Path("dragged.png")) + At(2.8f, tap0) + At(4.0f, tapFocus),
                                  {1.0f, 1.45f, 2.6f, 3.8f, 6.0f}, {"--scene", "Menu"});
    ASSERT_EQ(dumps.size(), 5u);
    // A fresh start: the first level is the current one, the level layer at rest on it.
    EXPECT_EQ(dumps[0]["menu"]["state"], "Level");
    EXPECT_EQ(dumps[0]["menu"]["layer"], "Level");
    EXPECT_EQ(dumps[0]["menu"]["focusedLevel"], 0);
    // Part way through the drag the focus has not moved yet; once the row has snapped it is on
    // the second level, and the release over a button was no click.
    EXPECT_EQ(dumps[1]["menu"]["focusedLevel"], 0);
    EXPECT_EQ(dumps[2]["menu"]["focusedLevel"], 1);
    EXPECT_EQ(dumps[2]["menu"]["state"], "Level");
    // A tap on the first level, out of focus, only brings it back.
    EXPECT_EQ(dumps[3]["menu"]["focusedLevel"], 0);
    EXPECT_EQ(dumps[3]["menu"]["state"], "Level");
    // The tap on the focused, unplayed first level starts it: the menu goes, its first scene loads.
    EXPECT_TRUE(dumps[4]["menu"].is_null()) << dumps[4]["menu"].dump();
    EXPECT_EQ(dumps[4]["level"]["index"], 0);
    EXPECT_EQ(dumps[4]["activeScene"], "0_a_TamarinPresents");
}

TEST_F(LevelSelectScenario, EscapeWithoutALevelLeadsToTheExitOverlay)
{
    const auto dumps = PlayScript(At(1.0f, "key escape") + At(1.05f, "key escape"), {1.1f, 2.0f}, {"--scene", "Menu"});
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["menu"]["state"], "Level");
    const auto& scenes = dumps[1]["scenes"];
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "PC_ExitOverlay"), scenes.end()) << scenes.dump();
    EXPECT_EQ(dumps[1]["activeScene"], "PC_ExitOverlay");
}

TEST_F(LevelSelectScenario, EscapeOverARunningLevelShowsTheMenuAndASecondEscapeGoesBack)
{
    const auto dumps = PlayScript(At(4.0f, "key escape") + At(5.0f, "screenshot " + Path("over-level.png")) +
                                      At(5.5f, "key escape"),
                                  {5.0f, 5.6f, 7.5f}, {"--scene", "0_b_Prologue"});
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["scenes"], nlohmann::json::array({"0_b_Prologue", "Menu"}));
    EXPECT_EQ(dumps[0]["activeScene"], "Menu");
    EXPECT_EQ(dumps[0]["menu"]["state"], "Level");
    EXPECT_EQ(dumps[0]["menu"]["focusedLevel"], 0);
    // The menu's cover fades in over 0.2 s, then the level takes over again, uncovered.
    EXPECT_EQ(dumps[1]["menu"]["state"], "Level");
    EXPECT_EQ(dumps[2]["scenes"], nlohmann::json::array({"0_b_Prologue"}));
    EXPECT_TRUE(dumps[2]["menu"].is_null());
    EXPECT_EQ(dumps[2]["covered"], false);
}

// A progress file with the levels in these play states (0 Locked, 1 Unplayed, 2 InProgress,
// 3 ReadyToPlayAgain), the current level the one at currentLevel, so that the game opens on the menu.
class SavedLevelSelectScenario : public LevelSelectScenario {
protected:
    void WriteProgress(const std::vector<int>& states, int currentLevel)
    {
        nlohmann::json levels = nlohmann::json::array();
        for (size_t i = 0; i < states.size(); ++i)
            levels.push_back({{"name", "Level" + std::to_string(i)}, {"playState", states[i]},
                              {"currentSceneIndex", i == 0 ? 1 : 0}, {"runCount", 0}, {"zoomCount", 0}});
        Write(Data("NQ_Game.json"), nlohmann::json({{"levelSaveData", levels}, {"currentLevelNum", currentLevel},
                                                    {"tutorialHasPlayed", false}})
                                        .dump());
        Write(Data("NQ_Info.data"), R"({"savedLevelScene": "", "gameSaveVersion": "NQ_Game01",
                                        "levelSaveVersion": "NQ_Level01", "progressIsBinarySave": false})");
    }
};

TEST_F(SavedLevelSelectScenario, StartingTheFirstLevelAlwaysDeletesItsLevelSave)
{
    WriteProgress({2, 0, 0}, 0);
    Write(Data("NQ_Level.json"), "{}\n");
    const auto dumps = PlayScript(At(3.0f, "tap " + std::to_string(kFocusX) + " " + std::to_string(kFocusY)), {2.9f, 5.0f});
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["menu"]["focusedLevel"], 0);
    EXPECT_TRUE(dumps[1]["menu"].is_null());
    EXPECT_EQ(dumps[1]["level"]["index"], 0);
    EXPECT_FALSE(std::filesystem::exists(Data("NQ_Level.json")));
}

TEST_F(SavedLevelSelectScenario, EscapeLeavesThePlayLayerForTheLevelLayerAndThatForTheExitOverlay)
{
    WriteProgress({3, 3, 0}, 1);
    const auto dumps = PlayScript(At(3.0f, "tap " + std::to_string(kFocusX) + " " + std::to_string(kFocusY)) +
                                      At(4.0f, "screenshot " + Path("play.png")) + At(4.2f, "key escape") +
                                      At(5.2f, "key escape"),
                                  {2.9f, 4.0f, 5.0f, 6.5f});
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(dumps[0]["menu"]["focusedLevel"], 1);
    // Another level may be played again: the focused one asks before it starts.
    EXPECT_EQ(dumps[1]["menu"]["state"], "Play");
    EXPECT_EQ(dumps[1]["menu"]["layer"], "Play");
    EXPECT_EQ(dumps[2]["menu"]["state"], "Level");
    EXPECT_EQ(dumps[2]["menu"]["layer"], "Level");
    EXPECT_EQ(dumps[3]["activeScene"], "PC_ExitOverlay");
}
