// The developer teleport on the sample level in the test build (--build Test): the menu button
// opens the cheat panel below it, whose teleport button switches the heroine's teleport on; a press
// on the world then puts her there, a press on the panel does not, and the button again drops her
// to the floor below with the rooms and the room camera back.

#include "scenarios/LevelRun.h"

#include <gtest/gtest.h>

namespace {

class TeleportScenario : public LevelRun {};

// On the 1280 x 720 screen: the menu button at the top right, the cheat panel's teleport button
// below it and a spot of the panel beside that button.
constexpr const char* kMenuButton = "tap 1228 52";
constexpr const char* kTeleportButton = "tap 1130 148";
constexpr const char* kPanelEdge = "tap 1010 190";

TEST_F(TeleportScenario, TheCheatPanelsToggleTeleportsHerAndDropsHerToTheFloorBelow)
{
    // A point of the Hall above the bottom floor, clear of the upper floor and of the icons over
    // the items by her.
    const float x = ColumnX(4), y = 0.4f;
    const float t = kSettled;
    const auto dumps = Play(At(t, kMenuButton) + At(t + 0.7f, kTeleportButton) + At(t + 2.5f, TapWorld(x, y)) +
                                At(t + 4.0f, kPanelEdge) + At(t + 5.0f, kTeleportButton),
                            {t + 0.6f, t + 1.0f, t + 3.0f, t + 4.5f, t + 10.0f}, {"--build", "Test"});
    ASSERT_EQ(dumps.size(), 5u);
    for (const auto& d : dumps) ASSERT_FALSE(d.is_null());
    const float startX = HeroineX(dumps[0]);

    EXPECT_EQ(dumps[1]["heroine"]["state"], "Manual");
    EXPECT_NEAR(HeroineX(dumps[1]), startX, 0.01f) << "pressing the button does not move her";
    EXPECT_EQ(dumps[1]["camera"]["live"], "WideCamera") << "the camera shows the widest view";
    for (const auto& [name, room] : dumps[1]["rooms"].items()) EXPECT_FALSE(room["covered"].get<bool>()) << name;

    EXPECT_EQ(dumps[2]["heroine"]["state"], "Manual");
    EXPECT_NEAR(HeroineX(dumps[2]), x, 0.01f);
    EXPECT_NEAR(HeroineY(dumps[2]), y, 0.01f);
    EXPECT_NEAR(HeroineX(dumps[3]), x, 0.01f) << "a press on the panel does not move her";
    EXPECT_NEAR(HeroineY(dumps[3]), y, 0.01f);

    EXPECT_EQ(dumps[4]["heroine"]["state"], "StandIdle") << "she fell and landed";
    EXPECT_NEAR(HeroineX(dumps[4]), x, 0.01f);
    EXPECT_NEAR(HeroineY(dumps[4]), kBottomFeetY, 0.01f);
    EXPECT_EQ(dumps[4]["heroine"]["room"], "Hall");
    EXPECT_EQ(dumps[4]["camera"]["live"], "HallCamera");
    EXPECT_FALSE(dumps[4]["rooms"]["Hall"]["covered"].get<bool>());
    EXPECT_TRUE(dumps[4]["rooms"]["Loft"]["covered"].get<bool>()) << "the rooms she is not in are covered again";
}

} // namespace
