// The level select from a fresh start, driven by taps, drags and keys only: the rows dragged to
// another level, the focused level started, Escape with no level loaded leading to the exit
// overlay, and every button of the top rows on the desktop and the phone profile. The screenshots
// are kept in the test folder for a look.

#include "scenarios/LevelRun.h"

#include <algorithm>
#include <string>

namespace {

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

// A top row button's centre in screen pixels, as the menu dump reports it and the taps hit it.
struct TopButton {
    const char* name;
    int x, y;
    std::string Tap() const { return "tap " + std::to_string(x) + " " + std::to_string(y); }
};

// The rows on the 1280 x 720 desktop screen and on the 2400 x 1080 phone screen (72 px cells 20 px
// apart from the desktop preset, scaled by the phone's canvas).
constexpr TopButton kDeskAchievements{"AchievementsButton", 1020, 72}, kDeskSettings{"SettingsButton", 1112, 72},
    kDeskExit{"ExitButton", 1204, 72}, kDeskPlayAchievements{"AchievementsButton", 1112, 72}, kDeskBack{"BackButton", 1204, 72};
constexpr TopButton kPhoneAchievements{"AchievementsButton", 2118, 121}, kPhoneAudio{"AudioButton", 2273, 121},
    kPhonePlayAchievements{"AchievementsButton", 2118, 121}, kPhoneBack{"BackButton", 2273, 121};

// The shown layer's top row holds exactly these buttons, each where the test taps it.
void ExpectTopRow(const nlohmann::json& dump, const std::vector<TopButton>& buttons)
{
    const nlohmann::json& row = dump["menu"]["topButtons"];
    EXPECT_EQ(row.size(), buttons.size()) << row.dump();
    for (const TopButton& b : buttons) {
        ASSERT_TRUE(row.contains(b.name)) << b.name << " in " << row.dump();
        EXPECT_NEAR(row[b.name][0].get<float>(), b.x, 1.0f) << b.name;
        EXPECT_NEAR(row[b.name][1].get<float>(), b.y, 1.0f) << b.name;
    }
}

bool Loaded(const nlohmann::json& dump, const std::string& scene)
{
    const auto& scenes = dump["scenes"];
    return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

} // namespace

class LevelSelectScenario : public GameRun {};

// Settings, exit and achievements on the desktop, one after the other; the sign-in to the game
// services fails, so the achievements page asks for it.
TEST_F(LevelSelectScenario, TheDesktopTopRowLeadsToTheSettingsTheExitOverlayAndTheAchievements)
{
    const auto dumps = PlayScript(At(1.2f, kDeskSettings.Tap()) + At(2.0f, "screenshot " + Path("settings.png")) +
                                      At(2.2f, "tap 1228 52") + At(3.6f, kDeskExit.Tap()) +
                                      At(4.6f, "screenshot " + Path("exit.png")) + At(4.8f, "tap 760 420") +
                                      At(6.3f, kDeskAchievements.Tap()),
                                  {1.0f, 2.0f, 3.5f, 4.6f, 6.2f, 7.3f}, {"--scene", "Menu", "--services", "signin=fail"});
    ASSERT_EQ(dumps.size(), 6u);
    ExpectTopRow(dumps[0], {kDeskAchievements, kDeskSettings, kDeskExit}); // no sound button on the desktop
    EXPECT_EQ(dumps[1]["activeScene"], "PC_SettingsOverLay");
    EXPECT_EQ(dumps[2]["scenes"], nlohmann::json::array({"Menu"})) << "the settings' back arrow closes them";
    EXPECT_EQ(dumps[3]["activeScene"], "PC_ExitOverlay");
    EXPECT_EQ(dumps[4]["scenes"], nlohmann::json::array({"Menu"})) << "Stay closes the exit overlay";
    EXPECT_TRUE(Loaded(dumps[5], "WarningOverlay")) << dumps[5]["scenes"].dump();
    EXPECT_EQ(dumps[5]["menu"]["state"], "Level");
}

// Sound off, on again, and the achievements on the phone; no settings, and no exit with no level
// to go back to.
TEST_F(LevelSelectScenario, ThePhoneTopRowTogglesTheSoundAndLeadsToTheAchievements)
{
    const std::string muted = Path("phone-muted.png");
    const std::string unmuted = Path("phone-unmuted.png");
    const auto dumps = PlayScript(At(1.2f, kPhoneAudio.Tap()) + At(1.8f, "screenshot " + muted) + At(2.0f, kPhoneAudio.Tap()) +
                                      At(2.6f, "screenshot " + unmuted) + At(2.8f, kPhoneAchievements.Tap()),
                                  {1.0f, 1.8f, 2.6f, 3.8f}, {"--scene", "Menu", "--device", "phone", "--services", "signin=fail"});
    ASSERT_EQ(dumps.size(), 4u);
    ExpectTopRow(dumps[0], {kPhoneAchievements, kPhoneAudio});
    EXPECT_FALSE(dumps[0]["menu"]["muted"].get<bool>());
    EXPECT_TRUE(dumps[1]["menu"]["muted"].get<bool>());
    EXPECT_FALSE(dumps[2]["menu"]["muted"].get<bool>());
    // The sound button shows the cross right of its speaker while muted, and the waves without it:
    // the cross's upper right arm reaches past the outer wave.
    const auto cross = [&](const std::string& shot) { return BrightnessAround(PngPixels(shot), kPhoneAudio.x + 24, kPhoneAudio.y - 11, 2); };
    EXPECT_GT(cross(muted), 150.0);
    EXPECT_LT(cross(unmuted), 60.0);
    // The version text in the bottom-left corner keeps clear of the 90 px notch on the left.
    const PngPixels png(unmuted);
    double notch = 0.0, text = 0.0;
    for (int y = 900; y < png.height(); ++y)
        for (int x = 0; x < 400; ++x) {
            double& most = x < 88 ? notch : text;
            most = std::max(most, BrightnessAround(png, x, y, 0));
        }
    EXPECT_LT(notch, 60.0);
    EXPECT_GT(text, 150.0);
    EXPECT_TRUE(Loaded(dumps[3], "WarningOverlay")) << dumps[3]["scenes"].dump();
}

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

// The play layer's row: laid out like the level layer's although the play layer was hidden when
// the row got its preset; its back button returns to the level layer, on the desktop and the phone.
TEST_F(SavedLevelSelectScenario, ThePlayLayersRowIsLaidOutAndItsBackButtonReturnsToTheLevelLayer)
{
    struct Case {
        const char* device;
        int focusX, focusY;
        TopButton achievements, back;
    };
    for (const Case& c : {Case{"desktop", kFocusX, kFocusY, kDeskPlayAchievements, kDeskBack},
                          Case{"phone", 652, 435, kPhonePlayAchievements, kPhoneBack}}) {
        SCOPED_TRACE(c.device);
        WriteProgress({3, 3, 0}, 1);
        const std::string shot = Path(std::string(c.device) + "-play.png");
        const auto dumps = PlayScript(At(3.0f, "tap " + std::to_string(c.focusX) + " " + std::to_string(c.focusY)) +
                                          At(4.0f, "screenshot " + shot) + At(4.2f, c.back.Tap()),
                                      {4.0f, 5.2f}, {"--device", c.device});
        ASSERT_EQ(dumps.size(), 2u);
        EXPECT_EQ(dumps[0]["menu"]["layer"], "Play");
        ExpectTopRow(dumps[0], {c.achievements, c.back});
        EXPECT_EQ(dumps[1]["menu"]["state"], "Level");
        EXPECT_EQ(dumps[1]["menu"]["layer"], "Level");
    }
}

// Finishing the prologue by play (its closing cutscene on the Chat stool) unlocks the warehouse:
// the next start opens the level select on it, the offices still locked, and it starts from there.
TEST_F(LevelSelectScenario, FinishingThePrologueUnlocksTheWarehouseWhichTheNextStartOffers)
{
    const auto played = PlayScript(At(3.5f, "icon Chat") + At(8.0f, "tap 640 300") + At(9.3f, "tap 640 300") +
                                       At(10.6f, "tap 640 300") + At(11.9f, "tap 640 300"),
                                   {15.5f}, {"--scene", "0_b_Prologue"});
    ASSERT_EQ(played[0]["activeScene"], "1_a_Arrival");

    const std::string shot = Path("unlocked.png");
    const auto dumps = PlayScript(At(2.9f, "screenshot " + shot) + At(3.0f, "tap " + std::to_string(kFocusX) + " " + std::to_string(kFocusY)) +
                                      At(4.2f, "tap " + std::to_string(kFocusX) + " " + std::to_string(kFocusY)),
                                  {2.9f, 9.0f});
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["activeScene"], "Menu");
    EXPECT_EQ(dumps[0]["menu"]["focusedLevel"], 1);
    // The warehouse has no level file yet: it is offered to be played (again) from its start.
    EXPECT_EQ(dumps[0]["level"]["playStates"], nlohmann::json::array({"ReadyToPlayAgain", "ReadyToPlayAgain", "Locked", "Skip"}));
    EXPECT_EQ(dumps[1]["activeScene"], "1_a_Arrival");
    EXPECT_EQ(dumps[1]["level"]["index"], 1);
}
