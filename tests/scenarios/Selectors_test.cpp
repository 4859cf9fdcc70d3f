// The sample level's composite entries played through taps and icon presses on the upper floor:
// the radio's toggle, the side door's selector seen from both sides, and the portrait's switch,
// which follows the lamp on the bottom floor.

#include "scenarios/LevelRun.h"

#include "platform/render/RenderTestSupport.h"

namespace {


} // namespace

class SelectorsScenario : public LevelRun {};

TEST_F(SelectorsScenario, TheRadioTogglesTheDoorActsBySideAndThePortraitFollowsTheLamp)
{
    const float t = kSettled;
    const std::string shot = Path("upper-floor.png");
    // Each step: the press, a dump while its line shows, the tap that closes the line.
    const std::string script =
        At(t, WalkToUpper(8)) +                                                                       // 0: at the radio
        At(t + 8.5f, "icon Radio") + At(t + 11.5f, kClose) +                                   // 1
        At(t + 12.5f, "icon Radio") + At(t + 15.5f, kClose) +                                  // 2
        At(t + 16.5f, "icon Radio") + At(t + 19.5f, kClose) +                                  // 3
        At(t + 20.5f, "icon SideDoor") + At(t + 23.5f, kClose) +                               // 4: from the left
        At(t + 24.5f, WalkToUpper(10)) + At(t + 27.7f, kClose) +                                      // 5: her line by the gap
        At(t + 28.0f, "icon SideDoor") + At(t + 31.5f, kClose) +                               // 6: from the right
        At(t + 32.5f, "icon Portrait") + At(t + 35.5f, kClose) +                               // 7: lamp off
        At(t + 36.5f, WalkTo(9)) + At(t + 48.0f, "icon Lamp") + At(t + 51.5f, kClose) +        // 8: lamp on
        At(t + 52.5f, WalkToUpper(10)) + At(t + 63.0f, "icon Portrait") + At(t + 66.5f, kClose) +     // 9
        At(t + 67.5f, WalkToUpper(8)) + At(t + 71.0f, "icon SideDoor") + At(t + 74.0f, "screenshot " + shot); // 10
    const auto dumps = Play(script, {t + 8.0f, t + 11.0f, t + 15.0f, t + 19.0f, t + 23.0f, t + 27.5f, t + 31.0f, t + 35.0f,
                                     t + 51.0f, t + 66.0f, t + 74.0f});
    ASSERT_EQ(dumps.size(), 11u);
    auto item = [&](int i, const char* name) -> const nlohmann::json& { return dumps[static_cast<size_t>(i)]["items"][name]; };
    auto line = [&](int i) -> const nlohmann::json& { return dumps[static_cast<size_t>(i)]["dialog"]["text"]; };

    EXPECT_EQ(dumps[0]["heroine"]["tile"], TileIndex(4, 8));
    EXPECT_EQ(item(0, "Radio")["iconAlpha"], 1.0);
    EXPECT_EQ(item(0, "SideDoor")["entry"], "FromLeft");
    EXPECT_EQ(item(0, "Portrait")["entry"], "TooDark") << "the lamp is off";

    // On, off, and on again: the refreshes between the presses do not flip the toggle.
    EXPECT_EQ(line(1), "Static, then a slow waltz. Very quietly.");
    EXPECT_EQ(item(1, "Radio")["entry"], "TurnOn");
    EXPECT_EQ(line(2), "Click. Better not wake anyone.");
    EXPECT_EQ(item(2, "Radio")["entry"], "TurnOff");
    EXPECT_EQ(item(2, "Radio")["actionState"], "AfterActionChanges");
    EXPECT_EQ(line(3), "Static, then a slow waltz. Very quietly.") << "and on again";
    EXPECT_EQ(item(3, "Radio")["entry"], "TurnOn");

    EXPECT_EQ(line(4), "Bolted from the other side.");
    EXPECT_EQ(item(5, "SideDoor")["entry"], "FromRight") << "from the right of its divider";
    EXPECT_EQ(line(6), "I slide the bolt back.");
    EXPECT_EQ(line(7), "Too dark to see what it shows.");
    EXPECT_EQ(item(7, "SideDoor")["entry"], "LookOpen") << "one side has run: the selector is off";

    EXPECT_EQ(line(8), "A lamp. Dark, for now.");
    EXPECT_EQ(line(9), "A woman at a window, her finger to her lips.") << "the lamp is on";
    EXPECT_EQ(item(9, "Portrait")["entry"], "LookPortrait");
    EXPECT_EQ(item(10, "SideDoor")["entry"], "LookOpen") << "from the left too";
    EXPECT_GT(PngPixels(shot).width(), 0);
}
