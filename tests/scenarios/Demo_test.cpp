// The demo walk that `make run` plays without a display (content/scripts/demo.txt), played
// in-process with its output folder moved into the test's own: it runs to its quit, writes every
// screenshot it asks for, and its final dump shows her back on the bottom floor under the gap,
// standing idle, in the sample level. Played once more drawing every frame, it leaves the same
// dumps along the way and the same screenshots: what the game does never depends on drawing.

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
    // The caretaker's line and the letter were shown and closed by taps that did not move her.
    EXPECT_EQ(dump["dialog"]["state"], "Hidden");
    EXPECT_EQ(dump["dialog"]["text"], "You must be Solenne. Welcome... I keep the house.");
    EXPECT_EQ(dump["itemScreen"]["visible"], false);
    EXPECT_EQ(dump["itemScreen"]["object"], "A sealed letter");
}

TEST_F(DemoScenario, DrawingOnlyTheScreenshotFramesChangesNeitherTheDumpsNorThePictures)
{
    const std::string demo = Read(std::string(HUSH_SOURCE_DIR) + "/content/scripts/demo.txt");
    ASSERT_FALSE(demo.empty());
    std::string extra;
    for (const char* at : {"1.5", "3.3", "8.1", "12.1", "20.1", "24.1", "30"}) extra += "at " + std::string(at) + " dump out/at-" + at + ".json\n";
    std::vector<std::string> files;
    for (const std::string& line : {demo, extra}) {
        std::smatch m;
        for (auto it = line.cbegin(); std::regex_search(it, line.cend(), m, std::regex(R"((?:screenshot|dump) out/(\S+))")); it = m.suffix().first)
            files.push_back(m[1].str());
    }
    ASSERT_GE(files.size(), 14u);

    for (const bool every : {false, true}) {
        const std::string run = every ? "every" : "shots";
        const std::string script = std::regex_replace(demo + extra, std::regex(R"((\s)out/)"), "$1" + Path(run) + "/");
        std::ofstream(Path(run + ".txt")) << script;
        hooks.drawEveryFrame = every;
        ASSERT_EQ(RunGame({"--headless", "--data-dir", Path(run + "-data"), "--scene", kLevel, "--script", Path(run + ".txt")}, hooks), 0);
    }
    for (const std::string& file : files) {
        if (file.ends_with(".json")) {
            const std::string shots = Read(Path("shots/" + file));
            EXPECT_FALSE(shots.empty()) << file;
            EXPECT_EQ(shots, Read(Path("every/" + file))) << file;
        } else {
            const PngPixels shots(Path("shots/" + file)), every(Path("every/" + file));
            EXPECT_GT(shots.width(), 0) << file;
            EXPECT_TRUE(shots.bytes() == every.bytes()) << file;
        }
    }
}
