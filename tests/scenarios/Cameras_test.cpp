// The sample level's security camera: high in the Loft, it looks down at the bell ringer's ledge
// beyond the gap, where she never stands. Walked up into the Loft by taps, she stays unseen and the
// camera keeps watching; its view cone is drawn, pale red, below it.

#include "scenarios/LevelRun.h"

#include "platform/render/RenderTestSupport.h"

class CamerasScenario : public LevelRun {};

TEST_F(CamerasScenario, TheLoftCameraWatchesItsLedgeAndDrawsItsConeWithoutSeeingHer)
{
    const float t = kSettled;
    const std::string loftShot = Path("loft.png");
    const std::string script = At(t, WalkToUpper(10)) + At(t + 7.0f, "screenshot " + loftShot);
    const auto dumps = Play(script, {t, t + 7.0f});
    ASSERT_EQ(dumps.size(), 2u);
    for (const auto& dump : dumps) {
        ASSERT_TRUE(dump["cameras"].is_array()) << dump.dump();
        ASSERT_EQ(dump["cameras"].size(), 1u);
        EXPECT_EQ(dump["cameras"][0]["name"], "LoftCamera");
        EXPECT_EQ(dump["cameras"][0]["active"], true);
        EXPECT_EQ(dump["cameras"][0]["sees"], false);
    }
    EXPECT_EQ(dumps[1]["heroine"]["room"], "Loft");
    EXPECT_EQ(dumps[1]["heroine"]["state"], "StandIdle");

    // Inside the cone (2.2 below the camera at (7.2, 4.2), left of the ringer's rope) the picture is
    // reddish; the Loft's wall at that height beside it is not.
    PngPixels png(loftShot);
    ASSERT_GT(png.width(), 0);
    const Rgba cone = png.At(ScreenX(6.8f), ScreenY(2.0f));
    const Rgba wall = png.At(ScreenX(2.0f), ScreenY(2.0f));
    EXPECT_GT(cone.r, cone.g + 20) << int(cone.r) << " " << int(cone.g);
    EXPECT_LT(wall.r, wall.g + 10) << int(wall.r) << " " << int(wall.g);
}
