// The demo walk that `make run` plays without a display (content/scripts/demo.txt), played
// in-process with its output folder moved into the test's own: it runs to its quit, writes every
// screenshot it asks for, and its final dump shows her back on the bottom floor under the gap,
// standing idle, in the sample level.

#include "scenarios/LevelRun.h"

#include "platform/render/RenderTestSupport.h"

#include <regex>

class DemoScenario : public LevelRun {};

TEST_F(DemoScenario, TheDemoWalkEndsWithHerStandingOnTheBottomFloorUnderTheGap)
{
    const std::string demo = Read(std::string(HUSH_SOURCE_DIR) + "/content/scripts/demo.txt");
    ASSERT_FALSE(demo.empty());
    // Every "out/" of the script (screenshots, the dump) points into this test's folder instead.
    const std::string script = std::regex_replace(demo, std::regex(R"((\s)out/)"), "$1" + Path("out") + "/");
    std::ofstream(Path("demo.txt")) << script;
    ASSERT_EQ(RunGame({"--headless", "--data-dir", Path("data"), "--scene", kLevel, "--script", Path("demo.txt")}), 0);

    std::smatch shot;
    int shots = 0;
    for (auto it = script.cbegin(); std::regex_search(it, script.cend(), shot, std::regex(R"(screenshot (\S+))")); it = shot.suffix().first) {
        ++shots;
        EXPECT_GT(PngPixels(shot[1].str()).width(), 0) << shot[1].str();
    }
    EXPECT_GE(shots, 4);

    const std::string text = Read(Path("out/demo.json"));
    ASSERT_FALSE(text.empty()) << "the demo ends with a dump";
    const auto dump = nlohmann::json::parse(text);
    EXPECT_EQ(dump["activeScene"], kLevel);
    EXPECT_EQ(dump["scenes"], nlohmann::json::array({kLevel}));
    // The gap in the upper floor lies over column 11.
    EXPECT_EQ(dump["heroine"]["tile"], TileIndex(1, 11));
    EXPECT_EQ(dump["heroine"]["state"], "StandIdle");
    EXPECT_NEAR(HeroineY(dump), kBottomFeetY, 0.05f);
}
