// The crank (prologue, column 1) as a player meets it: she walks to it by a tap and presses its
// icon; its timeline-wait action plays the workshop cutscene, waits while the cutscene has the
// game and until it gives it back, then finishes: the handle turns down, and a tap walks her again.

#include "scenarios/LevelRun.h"

class TimelineWaitScenario : public LevelRun {
protected:
    TimelineWaitScenario() { DumpObjects({"HandleUp", "HandleDown"}); }
};

TEST_F(TimelineWaitScenario, TheCrankWaitsForItsCutsceneToTakeAndGiveBackControlThenTurnsItsHandle)
{
    const std::string script = At(kSettled, WalkTo(1)) + At(7.0f, "icon Crank") + At(13.0f, WalkTo(6));
    const std::vector<nlohmann::json> dumps = Play(script, {6.9f, 8.5f, 10.0f, 11.5f, 16.0f});
    ASSERT_EQ(dumps.size(), 5u);
    for (const auto& d : dumps) ASSERT_FALSE(d.is_null());
    struct Step {
        const char* actionState;
        const char* input;
        const char* heroine;
        bool handleUp;
    };
    // At the crank; the cutscene has the game (twice); given back, the action done; walking on.
    const Step steps[] = {{"NotStarted", "GameUserInput", "StandIdle", true},
                          {"TimelineHasControl", "TimelineInput", "Timeline", true},
                          {"TimelineHasControl", "TimelineInput", "Timeline", true},
                          {"AllIsDone", "GameUserInput", "StandIdle", false},
                          {"AllIsDone", "GameUserInput", "StandIdle", false}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(dumps[i]["time"].dump());
        EXPECT_EQ(dumps[i]["items"]["Crank"]["actionState"], steps[i].actionState);
        EXPECT_EQ(dumps[i]["inputState"], steps[i].input);
        EXPECT_EQ(dumps[i]["heroine"]["state"], steps[i].heroine);
        EXPECT_EQ(dumps[i]["objects"]["HandleUp"]["active"], steps[i].handleUp);
        EXPECT_EQ(dumps[i]["objects"]["HandleDown"]["active"], !steps[i].handleUp);
    }
    EXPECT_EQ(dumps[1]["timelines"][0]["name"], "CrankCutscene");
    EXPECT_EQ(dumps[3]["timelines"], nlohmann::json::array());
    EXPECT_NEAR(HeroineX(dumps[4]), ColumnX(6), 0.2f) << "in control again";
}
