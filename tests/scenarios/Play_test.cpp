// The sample level played through its input: taps and double taps walk and run the heroine along
// the start layer's floors and over its flight; taps over a menu or the interface leave her be; the
// desktop keys open the menu and, outside release builds, switch the time scale.

#include "scenarios/LevelRun.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "ui/level/LevelUIManager.h"

namespace {

LevelUIManager* LevelInterface()
{
    LevelUIManager* found = nullptr;
    if (Engine* engine = Engine::Current())
        engine->ForEachObject(false, [&](GameObject& object) {
            if (!found && object.CompareTag("GameUI")) found = object.GetComponent<LevelUIManager>();
        });
    return found;
}

// A world tap command at a column of the start layer and a height.
std::string WorldTap(const char* command, int column, float y)
{
    return std::string(command) + " " + std::to_string(ColumnX(column)) + " " + std::to_string(y);
}

} // namespace

class PlayScenario : public LevelRun {};

// One case of the tap table: each plays its own run, so the cases run side by side.
struct TapCase {
    const char* name; // of the test case
    const char* what;
    std::string tap;
    int tile;
    float feetY;
    std::vector<std::string> args;
};

void PrintTo(const TapCase& c, std::ostream* out) { *out << c.what; }

class PlayTapScenario : public LevelRun, public ::testing::WithParamInterface<TapCase> {};

TEST_P(PlayTapScenario, ATapOnAFloorBringsHerToThatTileWhereSheStandsIdle)
{
    const TapCase& c = GetParam();
    // The longest of the moves, up the flight, ends about 4 s after the tap.
    const auto dumps = Play(At(kSettled, c.tap), {kSettled - 0.1f, kSettled + 6.0f}, c.args);
    ASSERT_FALSE(dumps[1].is_null());
    EXPECT_EQ(dumps[0]["heroine"]["state"], "StandIdle") << "she has landed before the tap";
    EXPECT_NEAR(HeroineY(dumps[0]), kBottomFeetY, 0.05f);
    EXPECT_EQ(dumps[1]["heroine"]["tile"], c.tile);
    EXPECT_EQ(dumps[1]["heroine"]["state"], "StandIdle");
    EXPECT_NEAR(HeroineY(dumps[1]), c.feetY, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, PlayTapScenario,
    ::testing::Values(
        TapCase{"AlongTheBottomFloor", "along the bottom floor", WorldTap("tapworld", 9, kBottomTapY), TileIndex(1, 9),
                kBottomFeetY, {}},
        TapCase{"BackAlongItRunning", "back along it, running", WorldTap("doubletapworld", 1, kBottomTapY), TileIndex(1, 1),
                kBottomFeetY, {}},
        TapCase{"UpTheFlight", "up the flight onto the upper floor", WorldTap("tapworld", 9, kUpperTapY), TileIndex(4, 9),
                kUpperFeetY, {}},
        // On a touch screen the scripted tap is a finger's, read by the detector as a touch.
        TapCase{"AFingersTapOnThePhone", "a finger's tap on the phone", WorldTap("tapworld", 9, kBottomTapY), TileIndex(1, 9),
                kBottomFeetY, {"--device", "phone"}}),
    [](const ::testing::TestParamInfo<TapCase>& tested) { return std::string(tested.param.name); });

TEST_F(PlayScenario, ADoubleTapRunsWhereATapWalks)
{
    const std::string goal = std::to_string(ColumnX(12)) + " " + std::to_string(kBottomTapY);
    const float probe = kSettled + 1.0f;
    const auto walk = Play(At(kSettled, "tapworld " + goal), {kSettled, probe});
    const auto run = Play(At(kSettled, "doubletapworld " + goal), {kSettled, probe});
    const float walked = HeroineX(walk[1]) - HeroineX(walk[0]);
    const float ran = HeroineX(run[1]) - HeroineX(run[0]);
    EXPECT_GT(walked, 0.2f) << "she walks towards the goal";
    EXPECT_GT(ran, 1.3f * walked) << "running covers more ground in the same time";
}

TEST_F(PlayScenario, TapsOverAMenuOrTheInterfaceDoNotMoveHer)
{
    const std::string tap = "tapworld " + std::to_string(ColumnX(9)) + " " + std::to_string(kBottomTapY);
    {
        SCOPED_TRACE("the main menu over the level");
        const float t = kSettled;
        const auto dumps = Play(At(t, "key escape") + At(t + 1.5f, tap), {t, t + 5.0f});
        EXPECT_EQ(dumps[1]["scenes"].size(), 2u);
        EXPECT_NEAR(HeroineX(dumps[1]), HeroineX(dumps[0]), 0.01f);
    }
    {
        SCOPED_TRACE("the feedback form open, then closed again");
        hooks.onFrame = [open = false, closed = false](float time) mutable {
            LevelUIManager* ui = LevelInterface();
            if (!ui) return;
            if (!open && time >= kSettled - 0.5f) {
                ui->FeedbackFormOpened();
                open = true;
            }
            if (!closed && time >= kSettled + 3.0f) {
                ui->FeedbackFormClosed();
                closed = true;
            }
        };
        const auto dumps = Play(At(kSettled, tap) + At(kSettled + 3.5f, tap), {kSettled, kSettled + 3.2f, kSettled + 9.5f});
        EXPECT_NEAR(HeroineX(dumps[1]), HeroineX(dumps[0]), 0.01f) << "the form takes the tap";
        EXPECT_EQ(dumps[2]["heroine"]["tile"], TileIndex(1, 9)) << "once it is closed the same tap walks her";
    }
}

TEST_F(PlayScenario, TheTKeySwitchesTheTimeScaleOutsideReleaseBuilds)
{
    struct Case {
        const char* build;
        float afterFirst, afterSecond;
    };
    const float t = 1.0f; // the key works from the level's first frames on
    for (const Case& c : {Case{"FullGame", 2.0f, 1.0f}, Case{"Release", 1.0f, 1.0f}}) {
        SCOPED_TRACE(c.build);
        const auto dumps = Play(At(t, "key t") + At(t + 1.0f, "key t"), {t - 0.1f, t + 0.5f, t + 1.5f}, {"--build", c.build});
        EXPECT_EQ(dumps[0]["timeScale"], 1.0);
        EXPECT_EQ(dumps[1]["timeScale"], c.afterFirst);
        EXPECT_EQ(dumps[2]["timeScale"], c.afterSecond);
    }
}

TEST_F(PlayScenario, EscapeAddsTheMainMenuOverTheLevel)
{
    const float t = kSettled; // the menus come with the game manager of the direct start
    const auto dumps = Play(At(t, "key escape"), {t - 0.1f, t + 2.0f});
    EXPECT_EQ(dumps[0]["scenes"], nlohmann::json::array({kLevel}));
    ASSERT_EQ(dumps[1]["scenes"].size(), 2u);
    EXPECT_EQ(dumps[1]["scenes"][0], kLevel) << "the level stays loaded under the menu";
    EXPECT_EQ(dumps[1]["activeScene"], dumps[1]["scenes"][1]) << "the menu is the active scene";
}
