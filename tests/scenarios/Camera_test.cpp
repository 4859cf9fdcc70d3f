// The sample level's cameras as a player meets them: her room's camera at the start, the corner
// area's camera once she walks into the corner, the wide camera, eased into, after the zoom key, and
// the mouse wheel zooming out and in again. A room handing back its camera while she stands in its
// corner area hands the corner's camera.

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
    EXPECT_EQ(camera(2), nlohmann::json({{"live", "WideCamera"}, {"zoomedIn", false}, {"blending", true}}));
    EXPECT_EQ(camera(3)["blending"], false);
}

TEST_F(CameraScenario, TheWheelZoomsOutAndBackInAsInAPlayersGame)
{
    // The pointer over the window, as a player's mouse is.
    const std::string script = At(kSettled - 0.5f, "move 640 200") + At(kSettled, "wheel -1") + At(kSettled + 2.0f, "wheel 1");
    const auto dumps = Play(script, {kSettled - 0.1f, kSettled + 1.0f, kSettled + 3.0f});
    ASSERT_EQ(dumps.size(), 3u);
    for (const auto& d : dumps) ASSERT_TRUE(d.is_object());
    EXPECT_EQ(dumps[0]["level"]["scene"], kLevel) << "the level stands at the scene the run started in";
    EXPECT_EQ(dumps[0]["camera"]["zoomedIn"], true);
    EXPECT_EQ(dumps[1]["camera"]["zoomedIn"], false) << "the wheel back zooms out";
    EXPECT_EQ(dumps[1]["camera"]["live"], "WideCamera");
    EXPECT_EQ(dumps[2]["camera"]["zoomedIn"], true) << "and forward zooms in again";
    EXPECT_EQ(dumps[2]["camera"]["live"], "HallCamera");
}

TEST_F(CameraScenario, LeavingAnItemInTheCornerAreaKeepsTheCornersCamera)
{
    // Into the corner to the crate; its icon (she reads its line); a tap beside it, still in the
    // corner, lets the crate go and hands the view back to her room.
    const std::string script = At(kSettled, WalkTo(12)) + At(kSettled + 6.5f, "icon Crate") +
                               At(kSettled + 9.5f, WalkTo(11)) + At(kSettled + 11.5f, WalkTo(11));
    const auto dumps = Play(script, {kSettled + 9.0f, kSettled + 14.0f});
    ASSERT_EQ(dumps.size(), 2u);
    for (const auto& d : dumps) ASSERT_TRUE(d.is_object());
    EXPECT_EQ(dumps[0]["selectedItem"], "Crate");
    EXPECT_EQ(dumps[0]["camera"]["live"], "CornerCamera");
    EXPECT_EQ(dumps[1]["selectedItem"], nullptr);
    EXPECT_EQ(dumps[1]["heroine"]["tile"], TileIndex(1, 11)) << "still in the corner";
    EXPECT_EQ(dumps[1]["heroine"]["room"], "Workshop");
    EXPECT_EQ(dumps[1]["camera"]["live"], "CornerCamera") << "the room's own area holds her";
}

} // namespace
