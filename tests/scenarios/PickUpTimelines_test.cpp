// The toolbox's oil can as a player takes it: its pick-up plays a timeline before the pick-up (she
// kneels under timeline control), shows the can's item screen when that gives control back, then
// plays a timeline after the screen, whose signal hands over the rag round the can through the
// pick-up tool: the rag's screen shows and the timeline holds until a tap hides it. When that
// timeline gives control back the pick-up is done, and the toolbox offers the torch.

#include "scenarios/LevelRun.h"

class PickUpTimelinesScenario : public LevelRun {};

TEST_F(PickUpTimelinesScenario, TheOilCansTimelinesFrameItsPickUpAndTheRagComesThroughTheSignal)
{
    const float t = kSettled;
    const std::string tap = "tap 640 300";
    // The crowbar first (its screen and her line closed by taps), then the oil can.
    const std::string script = At(t, WalkTo(2)) + At(t + 3.0f, "icon Toolbox") + At(t + 7.5f, tap) + At(t + 9.0f, tap) +
                               At(t + 10.5f, "icon Toolbox") + At(t + 14.5f, tap) + At(t + 16.5f, "screenshot " + Path("rag.png")) +
                               At(t + 17.0f, tap) + At(t + 18.5f, tap) + At(t + 19.5f, "icon Toolbox");
    const auto dumps = Play(script, {t + 11.0f, t + 14.0f, t + 15.0f, t + 16.5f, t + 18.0f, t + 25.0f});
    ASSERT_EQ(dumps.size(), 6u);
    for (const auto& d : dumps) ASSERT_FALSE(d.is_null());
    const auto object = [&](size_t i, const char* name) { return dumps[i]["inventory"]["objects"][name]["state"]; };

    // Kneeling under the first timeline: no oil can yet.
    EXPECT_EQ(dumps[0]["inputState"], "TimelineInput");
    EXPECT_EQ(dumps[0]["heroine"]["state"], "Timeline");
    ASSERT_EQ(dumps[0]["timelines"].size(), 1u);
    EXPECT_EQ(dumps[0]["timelines"][0]["name"], "OilcanKneel");
    EXPECT_EQ(object(0, "Oilcan"), "NotFound");

    // Control back: the can is hers and its screen shows.
    EXPECT_EQ(dumps[1]["timelines"], nlohmann::json::array());
    EXPECT_EQ(object(1, "Oilcan"), "InInventory");
    EXPECT_EQ(dumps[1]["itemScreen"]["visible"], true);
    EXPECT_EQ(dumps[1]["itemScreen"]["object"], "An oil can");

    // The screen hid: the second timeline has the game; then its signal shows the rag, held.
    EXPECT_EQ(dumps[2]["inputState"], "TimelineInput");
    EXPECT_EQ(dumps[2]["timelines"][0]["name"], "OilcanRag");
    EXPECT_EQ(object(2, "Rag"), "NotFound");
    EXPECT_EQ(object(3, "Rag"), "InInventory");
    EXPECT_EQ(dumps[3]["itemScreen"]["object"], "An oily rag");
    EXPECT_FLOAT_EQ(dumps[3]["timelines"][0]["time"].get<float>(), 0.8f) << "held at the signal";

    // The tap let it end: control is hers, and the next press takes the torch.
    EXPECT_EQ(dumps[4]["inputState"], "GameUserInput");
    EXPECT_EQ(dumps[4]["timelines"], nlohmann::json::array());
    EXPECT_EQ(object(5, "Torch"), "InInventory") << "the oil can's pick-up was done";
    const PngPixels rag(Path("rag.png"));
    EXPECT_GT(BrightnessAround(rag, 640, 220, 40), 60.0) << "the rag's picture";
}
