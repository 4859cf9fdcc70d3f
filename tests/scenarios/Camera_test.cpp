// The sample level's cameras as a player meets them: her room's camera at the start, the corner
// area's camera once she walks into the corner, the wide camera, eased into, after the zoom key, and
// the mouse wheel zooming out and in again. A room handing back its camera while she stands in its
// corner area hands the corner's camera.

#include "scenarios/LevelRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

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


// Every view of the sample level keeps clear the band the level interface asks for: the picture
// stands the preset's camera lift higher (canvas units, scaled as the interface's canvas scales
// them), on the room camera she starts with and on the wide camera the zoom key eases to. On a
// 4:3 screen the views widen to show what they show across a 16:9 screen, so the start layer's
// whole width (16.8 units) stays in view; a 19:9 screen keeps the 16:9 lens.
struct LiftCase {
    const char* device;
    float width, height;   // the profile's screen, pixels
    float lens, wideLens;  // the room camera's and the wide camera's half height
    float liftCanvasUnits; // the preset's camera lift
};

void PrintTo(const LiftCase& c, std::ostream* os) { *os << c.device; }

class CameraLiftScenario : public LevelRun, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(CameraLiftScenario, TheViewsStandTheLiftHigherAndWidenOnANarrowScreen)
{
    const LiftCase c = GetParam();
    const auto dumps = Play(At(kSettled + 1.0f, "key z"), {kSettled + 0.9f, kSettled + 4.0f}, {"--device", c.device});
    ASSERT_EQ(dumps.size(), 2u);
    for (const auto& d : dumps) ASSERT_TRUE(d.is_object());
    // The interface's canvas matches width and height evenly against 1280 x 720.
    const float canvasScale = std::sqrt(c.width / 1280.0f * c.height / 720.0f);
    const struct {
        const char* live;
        float lens, placedY;
    } views[] = {{"HallCamera", c.lens, 0.0f}, {"WideCamera", c.wideLens, -0.4f}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(views[i].live);
        const nlohmann::json& camera = dumps[i]["camera"];
        ASSERT_EQ(camera["live"], views[i].live);
        ASSERT_FALSE(camera["blending"].get<bool>());
        const float size = camera["view"]["size"].get<float>();
        EXPECT_NEAR(size, views[i].lens, 1e-3f);
        EXPECT_GE(size * c.width / c.height, 8.4f) << "the start layer's whole width shows";
        const float liftPixels = (views[i].placedY - camera["view"]["centre"][1].get<float>()) * (c.height / 2.0f) / size;
        EXPECT_NEAR(liftPixels, c.liftCanvasUnits * canvasScale, 0.5f) << "the picture stands the lift higher";
        EXPECT_NEAR(camera["view"]["centre"][0].get<float>(), 0.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, CameraLiftScenario,
                         ::testing::Values(LiftCase{"desktop", 1280, 720, 5.0f, 7.0f, 40.0f},
                                           LiftCase{"phone", 2400, 1080, 5.0f, 7.0f, 60.0f},
                                           LiftCase{"tablet", 2048, 1536, 5.0f * 4.0f / 3.0f, 7.0f * 4.0f / 3.0f, 50.0f}),
                         [](const ::testing::TestParamInfo<LiftCase>& p) { return std::string(p.param.device); });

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
