// The scripts of the scenes that are not played levels, played by taps and keys in the sample
// content: the title splash, a cutscene with its skip button, the run tutorial and the game's
// placeholder end.

#include "scenarios/GameRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SceneScriptsScenario : public GameRun {
protected:
    std::vector<nlohmann::json> PlayIn(const std::string& scene, const std::string& script, const std::vector<float>& times)
    {
        return PlayScript(script, times, {"--build", "Test", "--scene", scene});
    }
    static std::string Active(const nlohmann::json& dump) { return dump.is_null() ? "" : dump["activeScene"].get<std::string>(); }
};

constexpr const char* kMenuCorner = "tap 1228 52"; // the menu button, where the skip button shows instead

TEST_F(SceneScriptsScenario, ATapOnTheTitleSplashFadesItsPictureAndGoesOnBeforeTheTitleCardEnds)
{
    const auto dumps = PlayIn("0_a_TamarinPresents", "at 1 tap 640 500\n", {0.9f, 2.5f});
    EXPECT_EQ(Active(dumps[0]), "0_a_TamarinPresents");
    EXPECT_EQ(Active(dumps[1]), "0_ab_Intro"); // the title card alone would run to 6.5 s
    EXPECT_EQ(dumps[1]["level"]["scene"], "0_ab_Intro");
}

TEST_F(SceneScriptsScenario, TheCutscenesSkipButtonComesWithATapAndEndsItIntoTheGamesEnd)
{
    // The last level's cutscene; the full game's build settings put the end scene after it.
    const auto dumps = PlayIn("2_b_Rooftop", std::string("at 3.5 tap 640 500\nat 4.5 ") + kMenuCorner + "\n", {4.4f, 5.0f, 6.5f});
    EXPECT_EQ(Active(dumps[0]), "2_b_Rooftop");
    EXPECT_EQ(Active(dumps[1]), "2_b_Rooftop");
    EXPECT_EQ(Active(dumps[2]), "GameEnd");
    EXPECT_EQ(dumps[2]["level"]["scene"], "GameEnd");
}

TEST_F(SceneScriptsScenario, ACutsceneLeftAloneEndsByItselfAfterTwentySeconds)
{
    const auto dumps = PlayIn("2_b_Rooftop", "", {19.5f, 21.5f});
    EXPECT_EQ(Active(dumps[0]), "2_b_Rooftop");
    EXPECT_EQ(Active(dumps[1]), "GameEnd");
}

TEST_F(SceneScriptsScenario, ATutorialLeftAloneGoesOnAfterTenSecondsAndATapOnlyBringsItsSkipButton)
{
    // Reached without a current level, it ends in the main menu.
    const auto dumps = PlayIn("Tutorial_Run", "at 5 tap 640 600\n", {9.9f, 11.3f});
    EXPECT_EQ(Active(dumps[0]), "Tutorial_Run");
    EXPECT_EQ(Active(dumps[1]), "Menu");
}

TEST_F(SceneScriptsScenario, AnyKeyAtThePlaceholderEndFadesOutOverThreeSecondsThenTheMenuAndLaterKeysDoNothing)
{
    const auto dumps = PlayIn("GameEnd", "at 2 key a\nat 3 key b\nat 4 key escape\n", {1.9f, 4.9f, 5.3f});
    EXPECT_EQ(Active(dumps[0]), "GameEnd");
    EXPECT_FALSE(dumps[0]["covered"].get<bool>());
    EXPECT_EQ(Active(dumps[1]), "GameEnd");
    // A key during the fade would have started it again, and the menu would come a second later.
    EXPECT_EQ(Active(dumps[2]), "Menu");
    EXPECT_TRUE(LogComplaints().empty()) << LogComplaints().front();
}

} // namespace
