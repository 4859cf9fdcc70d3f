// The sample level's cameras as a player meets them: her room's camera at the start, the corner
// area's camera once she walks into the corner, and the wide camera, eased into, after the zoom key.

#include "scenarios/LevelRun.h"

#include <gtest/gtest.h>

namespace {

class CameraScenario : public LevelRun {};

TEST_F(CameraScenario, TheCornerAreaTakesTheViewAndTheZoomKeyEasesOutToTheWideCamera)
{
    const float walked = kSettled + 5.0f;
    const std::string script = At(kSettled, "tapworld " + std::to_string(ColumnX(11)) + " " + std::to_string(kBottomTapY)) +
                               At(walked, "key z");
    const auto dumps = Play(script, {kSettled, walked - 0.1f, walked + 0.2f, walked + 2.0f});
    ASSERT_EQ(dumps.size(), 4u);
    for (const auto& d : dumps) ASSERT_TRUE(d.is_object());
    const auto camera = [&](int i) { return dumps[static_cast<std::size_t>(i)]["camera"]; };
    EXPECT_EQ(camera(0)["live"], "HallCamera") << "the room she starts in hands its camera";
    EXPECT_EQ(camera(0)["zoomedIn"], true);
    EXPECT_NEAR(HeroineX(dumps[1]), ColumnX(11), 0.1f);
    EXPECT_EQ(camera(1)["live"], "CornerCamera");
    EXPECT_EQ(camera(2)["live"], "WideCamera");
    EXPECT_EQ(camera(2)["zoomedIn"], false);
    EXPECT_EQ(camera(2)["blending"], true);
    EXPECT_EQ(camera(3)["blending"], false);
}

} // namespace
