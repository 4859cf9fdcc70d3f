// The heroine put back into the world after a timeline on the sample level: a timeline has taken
// control and left her in the air over the Workshop's floor (its lamp's colour box tints the room);
// the level manager's InsertMCAfterTimeline, called through a binding as a timeline signal calls
// it, stands her on the floor below in the Workshop, with its camera and its tint.

#include "scenarios/LevelRun.h"

#include "characters/MC_Script.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "platform/content/Binding.h"

#include <gtest/gtest.h>

namespace {

class AfterTimelineScenario : public LevelRun {};

TEST_F(AfterTimelineScenario, SheStandsOnTheNearestGroundInTheRoomThatHoldsHerTinted)
{
    // Over the Workshop's floor, clear of its corner camera area; her camera point inside the
    // Workshop, below the Loft.
    const float x = ColumnX(8), airY = -2.6f;
    const float handedOver = kSettled, inserted = kSettled + 1.0f;
    Color tint = Color::white();
    bool stillInAir = false;
    int step = 0;
    OnLevelFrame([&](LevelManager& level, MC_Script& mc, float time) {
        if (step == 0 && time >= handedOver) {
            level.StartTimelineControl();
            mc.SetXYPosition({x, airY});
            ++step;
        } else if (step == 1 && time >= inserted) {
            stillInAir = std::abs(mc.Position().y - airY) < 0.01f;
            Binding signal;
            ASSERT_TRUE(signal.Bind(&level, "InsertMCAfterTimeline"));
            signal.Invoke();
            tint = mc.GetColor();
            ++step;
        }
    });
    const auto dumps = Play("", {inserted - 0.1f, inserted + 0.5f});
    ASSERT_FALSE(dumps[0].is_null());
    ASSERT_FALSE(dumps[1].is_null());
    EXPECT_TRUE(stillInAir) << "the timeline's state leaves her where it put her";
    EXPECT_EQ(dumps[0]["heroine"]["state"], "Timeline");
    EXPECT_NEAR(HeroineX(dumps[1]), x, 0.01f);
    EXPECT_NEAR(HeroineY(dumps[1]), kBottomFeetY, 0.01f);
    EXPECT_EQ(dumps[1]["heroine"]["room"], "Workshop");
    EXPECT_EQ(dumps[1]["heroine"]["tile"], TileIndex(1, 8));
    EXPECT_EQ(dumps[1]["camera"]["live"], "WorkshopCamera");
    EXPECT_FALSE(tint == Color::white()) << "she takes the lamp's tint at once";
}

} // namespace
