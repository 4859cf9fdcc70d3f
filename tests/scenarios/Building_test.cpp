// The sample level's building walked by taps only: through the side door into the Workshop and
// back, up the flight into the Loft, down again, through the cellar door to the second layer and
// back. At each step the dump names her room, the layer and each room's covers; the screenshots
// show the covered rooms dark.

#include "scenarios/LevelRun.h"

#include "platform/render/RenderTestSupport.h"

class BuildingScenario : public LevelRun {};

TEST_F(BuildingScenario, SheWalksThroughEveryRoomAndBothLayersByTaps)
{
    const float t = kSettled;
    const std::string hallShot = Path("hall.png");
    const std::string workshopShot = Path("workshop.png");
    const float door = 0.0f, doorY = -2.6f; // the side door's touch area
    const std::string script = At(t, "screenshot " + hallShot) + At(t + 0.1f, TapWorld(door, doorY)) +
                               At(t + 3.5f, "screenshot " + workshopShot) + At(t + 3.6f, TapWorld(door, doorY)) +
                               At(t + 7.0f, TapWorld(ColumnX(9), kUpperTapY)) +
                               At(t + 12.5f, TapWorld(ColumnX(1), kBottomTapY)) + At(t + 19.5f, "icon CellarDoor") +
                               At(t + 24.0f, TapWorld(ColumnX(1), kBottomTapY)) + At(t + 25.0f, "icon ExitGate");
    const auto dumps = Play(script, {t, t + 3.5f, t + 7.0f, t + 12.5f, t + 19.5f, t + 24.0f, t + 30.0f});
    struct Step {
        const char* room;
        const char* layer;
    };
    const Step steps[] = {{"Hall", "Layer0"}, {"Workshop", "Layer0"}, {"Hall", "Layer0"}, {"Loft", "Layer0"},
                          {"Hall", "Layer0"}, {"Cellar", "Layer1"}, {"Hall", "Layer0"}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(dumps[i].is_null());
        EXPECT_EQ(dumps[i]["heroine"]["room"], steps[i].room);
        EXPECT_EQ(dumps[i]["layer"]["current"], steps[i].layer);
        if (std::string(steps[i].layer) == "Layer0") {
            for (const char* r : {"Hall", "Workshop", "Loft"})
                EXPECT_EQ(dumps[i]["rooms"][r]["covered"], std::string(r) != steps[i].room) << r;
        }
    }
    EXPECT_EQ(dumps[0]["rooms"]["Workshop"]["revealed"], false) << "never entered yet";
    EXPECT_EQ(dumps[1]["rooms"]["Workshop"]["revealed"], true);
    EXPECT_EQ(dumps[5]["rooms"]["Cellar"]["covered"], false);
    EXPECT_EQ(dumps[4]["items"]["CellarDoor"]["icon"], "OpenDoor") << "a door's icon is a door";
    EXPECT_EQ(dumps[5]["items"]["ExitGate"]["icon"], "OpenDoor") << "and so is the way back";
    EXPECT_EQ(dumps[6]["rooms"]["Loft"]["revealed"], true) << "back on the first layer, what she saw stays seen";

    // The covers: the Workshop's wall is dark while she is in the Hall and shows once she is in it.
    const PngPixels hall(hallShot), workshop(workshopShot);
    ASSERT_GT(hall.width(), 0);
    ASSERT_GT(workshop.width(), 0);
    const int wx = 1000, wy = 560; // the Workshop's back wall, right of the side door
    EXPECT_LT(BrightnessAround(hall, wx, wy, 4), 20.0);
    EXPECT_GT(BrightnessAround(workshop, wx, wy, 4), BrightnessAround(hall, wx, wy, 4) + 15.0);
    const int hx = 420, hy = 300; // the Hall's back wall, left of the ladder
    EXPECT_GT(BrightnessAround(hall, hx, hy, 4), BrightnessAround(workshop, hx, hy, 4) + 15.0);
}
