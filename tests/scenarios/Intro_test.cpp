// The prologue's intro sequence between the title card and the played prologue, by taps and keys:
// a tap brings the skip button, whose press covers and goes on; left alone it goes on when its
// timeline ends; T doubles the time scale in a test build; Escape opens the menu. And the demo
// build's played scene, whose door at the hall's end leads on to the demo's end.

#include "scenarios/GameRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class IntroScenario : public GameRun {
protected:
    std::vector<nlohmann::json> PlayIn(const std::string& script, const std::vector<float>& times, const std::string& build = "Test")
    {
        return PlayScript(script, times, {"--build", build, "--scene", "0_ab_Intro"});
    }
    static std::string Active(const nlohmann::json& dump) { return dump.is_null() ? "" : dump["activeScene"].get<std::string>(); }
};

constexpr const char* kSkipCorner = "tap 1228 52"; // where the skip button shows, over the menu button

TEST_F(IntroScenario, ATapBringsTheSkipButtonWhosePressCoversAndGoesOnToThePrologue)
{
    const auto dumps = PlayIn(std::string("at 3.5 tap 640 500\nat 4 ") + kSkipCorner + "\n", {3.9f, 4.5f, 5.5f});
    EXPECT_EQ(Active(dumps[0]), "0_ab_Intro");
    EXPECT_EQ(Active(dumps[1]), "0_ab_Intro");
    EXPECT_EQ(Active(dumps[2]), "0_b_Prologue");
    EXPECT_EQ(dumps[2]["level"]["scene"], "0_b_Prologue");
}

TEST_F(IntroScenario, LeftAloneItGoesOnToThePrologueWhenItsTimelineEndsAndASkipAtTheEndAdvancesOnlyOnce)
{
    const auto alone = PlayIn("", {9.0f, 11.5f});
    EXPECT_EQ(Active(alone[0]), "0_ab_Intro");
    EXPECT_EQ(Active(alone[1]), "0_b_Prologue");
    // The skip's cover still fading when the timeline ends the scene: one scene on, not two.
    const auto late = PlayIn(std::string("at 8 tap 640 500\nat 8.85 ") + kSkipCorner + "\n", {13.0f});
    EXPECT_EQ(Active(late[0]), "0_b_Prologue");
    EXPECT_EQ(late[0]["level"]["scene"], "0_b_Prologue");
}

TEST_F(IntroScenario, TDoublesTheTimeScaleOutsideReleaseBuildsAndEscapeOpensTheMenu)
{
    const auto test = PlayIn("at 1 key t\nat 2 key t\nat 3 key escape\n", {1.5f, 2.5f, 4.0f});
    EXPECT_EQ(test[0]["timeScale"], 2.0);
    EXPECT_EQ(test[1]["timeScale"], 1.0);
    EXPECT_EQ(Active(test[2]), "Menu");
    const auto release = PlayIn("at 1 key t\n", {1.5f}, "Release");
    EXPECT_EQ(release[0]["timeScale"], 1.0);
}

TEST_F(IntroScenario, TheDemosPlayedSceneEndsThroughTheDoorAtTheHallsEndIntoTheDemosEnd)
{
    // From the demo's intro (taps work after 6 s); in the played scene she runs to the door once
    // the level's cover has lifted, and its icon takes her out.
    const auto dumps = PlayScript("at 7 tap 640 500\nat 12.5 doubletapworld 6.6 -2.3\nat 18 icon \"HallDoor\"\n", {17.9f, 24.0f},
                                  {"--build", "Demo", "--scene", "6_a_Powerstation_intro"});
    EXPECT_EQ(Active(dumps[0]), "6_b_PowerStation");
    EXPECT_EQ(dumps[0]["items"]["HallDoor"]["icon"], "OpenDoor") << "she stands at the door";
    EXPECT_EQ(Active(dumps[1]), "DemoEndScene");
    EXPECT_EQ(dumps[1]["level"]["scene"], "DemoEndScene");
    EXPECT_EQ(LogComplaints(), std::vector<std::string>());
}

} // namespace
