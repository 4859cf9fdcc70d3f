// The periphery of the sample level played by taps: in the Hall the start layer's look and its
// skyline; down the cellar door the look of the Hall fades out and the cellar's fades in, and the
// cellar's dust and steam play; the screenshots show both.

#include "scenarios/LevelRun.h"

#include "platform/render/RenderTestSupport.h"

namespace {

const nlohmann::json* Named(const nlohmann::json& list, const char* key, const std::string& value)
{
    for (const auto& entry : list)
        if (entry[key] == value) return &entry;
    return nullptr;
}

} // namespace

class PeripheryScenario : public LevelRun {};

TEST_F(PeripheryScenario, TheHallAndTheCellarShowTheirLooksParticlesAndSkylines)
{
    const float t = kSettled;
    const std::string hall = Path("hall.png"), cellar = Path("cellar.png");
    const auto dumps = Play(At(t, "screenshot " + hall) + At(t + 0.5f, WalkTo(1)) + At(t + 5.0f, "icon CellarDoor") +
                                At(t + 12.0f, "screenshot " + cellar),
                            {t, t + 12.0f});
    ASSERT_EQ(dumps.size(), 2u);
    const nlohmann::json& before = dumps[0];
    const nlohmann::json& after = dumps[1];
    EXPECT_EQ(before["layer"]["current"], "Layer0");
    EXPECT_EQ(after["layer"]["current"], "Layer1");

    // The looks: one per layer, the current one at its full weight; after the change the Hall's
    // has faded out with its layer and the cellar's is in.
    ASSERT_EQ(before["looks"].size(), 3u);
    EXPECT_EQ(before["looks"][0]["weight"], 1.0);
    EXPECT_EQ(before["looks"][0]["on"], true);
    EXPECT_EQ(before["looks"][1]["on"], false);
    EXPECT_EQ(after["looks"][0]["weight"], 0.0);
    EXPECT_EQ(after["looks"][1]["weight"], 1.0);
    EXPECT_EQ(after["looks"][1]["on"], true);

    // The cellar's particles wait with their layer; after the change they play with full pools at
    // their material's alpha.
    for (const char* name : {"Dust", "Steam"}) {
        SCOPED_TRACE(name);
        const nlohmann::json* waiting = Named(before["particles"], "name", name);
        const nlohmann::json* playing = Named(after["particles"], "name", name);
        ASSERT_NE(waiting, nullptr);
        ASSERT_NE(playing, nullptr);
        EXPECT_EQ((*waiting)["layer"], "Layer1");
        EXPECT_EQ((*waiting)["on"], false);
        EXPECT_EQ((*playing)["on"], true);
        EXPECT_EQ((*playing)["alive"], std::string(name) == "Dust" ? 24 : 16);
        EXPECT_NEAR((*playing)["alpha"].get<double>(), std::string(name) == "Dust" ? 0.45 : 0.35, 1e-6);
    }

    // The skylines take the level's border as their width and widen when zoomed in.
    ASSERT_EQ(before["parallax"].size(), 3u);
    EXPECT_GT(before["parallax"][0]["width"].get<double>(), 16.8);

    // The pictures: the Hall's warm look and the cellar's cold one differ over the same sky.
    const PngPixels hallShot(hall), cellarShot(cellar);
    ASSERT_GT(hallShot.width(), 0);
    ASSERT_GT(cellarShot.width(), 0);
    const Rgba a = hallShot.At(640, 20), b = cellarShot.At(640, 20);
    EXPECT_GT(a.r - a.b, b.r - b.b) << a << " " << b;
}
