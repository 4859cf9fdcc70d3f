// The sample level's tile triggers, walked by taps: the object trigger at the flight's foot on the
// bottom floor (two cells, columns 5 and 6) shows its sign once per entry, however many of its
// cells she crosses, and is ready again once she has left them; the one-time text trigger at the
// upper floor's end by the gap (column 10) says its line when she gets there, a tap hides the line,
// and once she walks off the trigger is gone. While a timeline holds control nothing fires; when
// control comes back, the trigger of the tile where the timeline left her starts.

#include "scenarios/LevelRun.h"

#include "platform/content/Binding.h"
#include "platform/engine/StateDump.h"

#include <filesystem>

class TriggersScenario : public LevelRun {
protected:
    static nlohmann::json Trigger(const nlohmann::json& dump, const std::string& name)
    {
        for (const auto& t : dump["triggers"])
            if (t["name"] == name) return t;
        return nlohmann::json();
    }
};

TEST_F(TriggersScenario, WalkingAcrossBothCellsOfTheFlightFootFiresItOnceAndLeavesItReadyAgain)
{
    const float t = kSettled;
    const auto dumps = Play(At(t, WalkTo(8)), {t, t + 1.1f, t + 3.0f});
    ASSERT_EQ(dumps.size(), 3u);
    const auto before = Trigger(dumps[0], "MindTheStep_19");
    const auto on = Trigger(dumps[1], "MindTheStep_19");
    const auto after = Trigger(dumps[2], "MindTheStep_19");
    ASSERT_FALSE(before.is_null()) << dumps[0]["triggers"].dump();
    EXPECT_EQ(before["fired"], 0);
    EXPECT_EQ(before["ready"], true);
    EXPECT_EQ(dumps[1]["heroine"]["tile"], TileIndex(1, 6)) << "on its second cell";
    EXPECT_EQ(on["fired"], 1);
    EXPECT_EQ(on["ready"], false) << "it runs while she stands on it";
    EXPECT_EQ(dumps[2]["heroine"]["tile"], TileIndex(1, 8));
    EXPECT_EQ(after["fired"], 1) << "two cells of one trigger start it once";
    EXPECT_EQ(after["ready"], true) << "the tiles she left made it ready again";
    EXPECT_EQ(Trigger(dumps[2], "GapLine_66")["fired"], 0);
    EXPECT_TRUE(LogComplaints().empty()) << LogComplaints().front();
}

TEST_F(TriggersScenario, TheGapLineShowsOnceATapHidesItAndTheTriggerIsGoneWhenSheWalksOff)
{
    const float t = kSettled;
    const float there = t + 8.5f;
    const std::string script = At(t, WalkToUpper(10)) + At(there + 0.2f, WalkToUpper(8)) + At(there + 1.0f, WalkToUpper(8)) +
                               At(there + 5.0f, WalkToUpper(10));
    const auto dumps = Play(script, {there, there + 0.5f, there + 4.0f, there + 9.0f});
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(dumps[0]["heroine"]["tile"], TileIndex(4, 10));
    EXPECT_EQ(Trigger(dumps[0], "GapLine_66")["fired"], 1);
    EXPECT_EQ(dumps[0]["dialog"]["state"], "Visible");
    EXPECT_EQ(dumps[0]["dialog"]["text"], "The boards just end here... I am not jumping that.");
    EXPECT_EQ(dumps[0]["dialog"]["head"], "Solenne");
    EXPECT_NE(dumps[1]["dialog"]["state"], "Visible") << "the first tap hides the line";
    EXPECT_EQ(dumps[1]["heroine"]["tile"], TileIndex(4, 10));

    EXPECT_EQ(dumps[2]["heroine"]["tile"], TileIndex(4, 8));
    EXPECT_EQ(Trigger(dumps[2], "GapLine_66")["ready"], false) << "a one-time text is removed when she leaves";
    EXPECT_EQ(dumps[3]["heroine"]["tile"], TileIndex(4, 10));
    EXPECT_EQ(Trigger(dumps[3], "GapLine_66")["fired"], 1) << "back on its tile, it does not show again";
    EXPECT_EQ(dumps[3]["dialog"]["state"], "Hidden");
}

TEST_F(TriggersScenario, ATimelineThatLeavesHerOnTheFlightFootStartsItOnlyWhenControlComesBack)
{
    const float handedOver = kSettled, inserted = kSettled + 0.5f, givenBack = kSettled + 1.5f;
    int step = 0;
    OnLevelFrame([&](LevelManager& level, MC_Script& mc, float time) {
        if (step == 0 && time >= handedOver) {
            level.StartTimelineControl();
            mc.SetXYPosition({ColumnX(6), kBottomFeetY});
            ++step;
        } else if (step == 1 && time >= inserted) {
            // The timeline's signal stands her where it left her, her tile found again.
            Binding signal;
            ASSERT_TRUE(signal.Bind(&level, "InsertMCAfterTimeline"));
            signal.Invoke();
            ++step;
        } else if (step == 2 && time >= givenBack) {
            level.EndTimelineControl();
            ++step;
        }
    });
    const auto dumps = Play("", {givenBack - 0.1f, givenBack + 0.3f});
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["heroine"]["tile"], TileIndex(1, 6));
    EXPECT_EQ(Trigger(dumps[0], "MindTheStep_19")["fired"], 0) << "nothing fires under the timeline's control";
    EXPECT_EQ(dumps[1]["inputState"], "GameUserInput");
    EXPECT_EQ(Trigger(dumps[1], "MindTheStep_19")["fired"], 1) << "her tile's trigger starts when control is back";
    EXPECT_EQ(Trigger(dumps[1], "MindTheStep_19")["ready"], false);
}

TEST_F(TriggersScenario, TheCellarCornerBrushesTheCobwebAwayPlaysItsMusicOnceAndHasHerLookUpUnderTimelineControl)
{
    DumpObjects({"Cobweb", "CornerMusic"});
    const float t = kSettled;
    // Down the cellar door, then to the corner beyond the store door (column 13), then away.
    const std::string script = At(t, WalkTo(1)) + At(t + 5.0f, "icon CellarDoor") + At(t + 10.0f, WalkTo(13)) +
                               At(t + 22.0f, WalkTo(9));
    const auto dumps = Play(script, {t + 9.9f, t + 17.9f, t + 19.0f, t + 21.5f, t + 25.5f, t + 32.0f});
    ASSERT_EQ(dumps.size(), 6u);
    for (const auto& d : dumps) ASSERT_FALSE(d.is_null());
    const char* kinds[] = {"Cobweb_27", "CellarMusic_27", "LookUp_27"};
    for (const char* name : kinds) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Trigger(dumps[0], name)["fired"], 0);
        EXPECT_EQ(Trigger(dumps[0], name)["ready"], true);
    }
    EXPECT_EQ(dumps[0]["objects"]["Cobweb"]["active"], true);

    // Find the dump under the corner's timeline: she stopped on its start point and looks up.
    size_t looking = 1;
    while (looking < 4 && dumps[looking]["inputState"] != "TimelineInput") ++looking;
    ASSERT_LT(looking, 4u) << "the corner's timeline took control";
    const nlohmann::json& look = dumps[looking];
    EXPECT_EQ(look["heroine"]["state"], "Timeline");
    EXPECT_EQ(look["heroine"]["tile"], TileIndex(1, 13));
    EXPECT_EQ(look["heroine"]["facingRight"], true);
    ASSERT_EQ(look["timelines"].size(), 1u);
    EXPECT_EQ(look["timelines"][0]["name"], "CornerTimeline");
    for (const char* name : kinds) EXPECT_EQ(Trigger(look, name)["fired"], 1) << name;
    EXPECT_EQ(look["objects"]["Cobweb"]["active"], false) << "brushed away";
    EXPECT_EQ(look["objects"]["CornerMusic"]["playing"], true);

    // Control back: she stands in the corner; the one-time timeline trigger is gone.
    const nlohmann::json& back = dumps[3];
    EXPECT_EQ(back["inputState"], "GameUserInput");
    EXPECT_EQ(back["heroine"]["state"], "StandIdle");
    EXPECT_EQ(Trigger(back, "LookUp_27")["ready"], false);

    // She walks away; the cobweb stays gone; the music trigger goes once its music has played out.
    EXPECT_NEAR(HeroineX(dumps[4]), ColumnX(9), 0.3f);
    EXPECT_EQ(Trigger(dumps[4], "Cobweb_27")["ready"], true) << "a cover trigger hiding for good stays in place";
    EXPECT_EQ(dumps[4]["objects"]["Cobweb"]["active"], false);
    EXPECT_EQ(Trigger(dumps[4], "CellarMusic_27")["ready"], true) << "still playing";
    EXPECT_EQ(dumps[5]["objects"]["CornerMusic"]["playing"], false);
    EXPECT_EQ(Trigger(dumps[5], "CellarMusic_27")["ready"], false) << "a one-time music trigger goes when its music ends";
    EXPECT_TRUE(LogComplaints().empty()) << LogComplaints().front();
}

TEST_F(TriggersScenario, TheCorridorsLevelSaveTriggerWritesTheLevelOnEntryAndNotAgainWithinTwentySeconds)
{
    // 1_a_Arrival: from the Entrance into the corridor (column 4), where the corridor guard sees
    // her and she is put back in the Entrance; then into the corridor again.
    DumpLevelFileTime();
    const float t = kSettled;
    const std::string corridor = TapWorld(ColumnX(4), kBottomTapY);
    const auto dumps = PlayScript(At(t, corridor) + At(t + 6.0f, corridor), {t, t + 2.0f, t + 5.9f, t + 9.0f},
                                  {"--scene", "1_a_Arrival"});
    ASSERT_EQ(dumps.size(), 4u);
    for (const auto& d : dumps) ASSERT_FALSE(d.is_null());
    EXPECT_EQ(Trigger(dumps[0], "CorridorSave_18")["fired"], 0);
    EXPECT_TRUE(dumps[0]["levelFile"].is_null()) << "no level file yet";
    EXPECT_EQ(Trigger(dumps[1], "CorridorSave_18")["fired"], 1);
    ASSERT_FALSE(dumps[1]["levelFile"].is_null()) << "the level was saved on entry";
    EXPECT_EQ(dumps[2]["heroine"]["room"], "Entrance");
    EXPECT_EQ(dumps[3]["heroine"]["tile"], TileIndex(1, 4)) << "in the corridor again";
    EXPECT_EQ(Trigger(dumps[3], "CorridorSave_18")["fired"], 1) << "within 20 s it does not start again";
    EXPECT_EQ(dumps[3]["levelFile"], dumps[1]["levelFile"]) << "nor save";
}
