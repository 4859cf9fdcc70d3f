// The sample level's demo walk (content/scripts/demo.txt), played
// in-process with its output folder moved into the test's own: it runs to its quit and writes
// every screenshot it asks for, none of them a blank screen. At each screenshot a dump shows the
// step of the sample level that the picture is of (the crowbar from the toolbox, the crate it
// opens, the worker's talk, the guard by her, the cellar), and its final dump shows her down in
// the cellar with the guard. Played once more drawing every frame as a window does (each frame
// redraws only what changed in it), it leaves the same dumps along the way and the same
// screenshots: what the game does never depends on drawing, and the frames drawn in part add up
// to the same pictures.
//
// The demo build (--build Demo) by taps and keys: its intro takes taps only after 6 s and leads to
// the played scene; Escape there opens the demo menu, whose Resume gives the scene back and whose
// settings open and close over it; 12 s without input in the played scene, the demo menu or the
// settings restart the demo at its intro and delete its level file, and a key before then keeps
// both. At its end a held key brings the reset button, which starts the demo again; leaving the end
// for the demo menu and resuming loads the closing card.

#include "scenarios/LevelRun.h"

#include "platform/render/RenderTestSupport.h"

#include <filesystem>
#include <regex>

namespace {

const nlohmann::json& Npc(const nlohmann::json& dump, const std::string& name)
{
    static const nlohmann::json none;
    for (const nlohmann::json& npc : dump["npcs"])
        if (npc["name"] == name) return npc;
    return none;
}

} // namespace

class DemoScenario : public LevelRun {
protected:
    std::string Demo() const { return Read(std::string(HUSH_SOURCE_DIR) + "/content/scripts/demo.txt"); }
    // The script with every "out/" of it (screenshots, the dump) pointing into the folder instead.
    std::string Into(const std::string& script, const std::string& into) const
    {
        return std::regex_replace(script, std::regex(R"((\s)out/)"), "$1" + Path(into) + "/");
    }
};

TEST_F(DemoScenario, TheDemoWalkPlaysTheSampleLevelsItemsAndEndsInTheCellarWithTheGuard)
{
    const std::string demo = Demo();
    ASSERT_FALSE(demo.empty());
    ASSERT_EQ(PlayWalkthrough(demo, kLevel), 0);
    const auto dumpOf = [&](const std::string& shot) { return OutDump(shot + ".json"); };
    struct Step {
        const char* shot;
        const char* room;
        const char* line;   // the dialogue box's text while it shows, or null when it is closed
        const char* screen; // the item screen's headline while it shows, or null
        const char* crowbar;
    };
    const Step steps[] = {
        {"demo-1-hall.png", "Hall", nullptr, nullptr, "NotFound"},
        {"demo-2-crowbar.png", "Hall", nullptr, "A crowbar", "InInventory"},
        {"demo-3-workshop.png", "Workshop", nullptr, nullptr, "InInventory"},
        {"demo-4-crate.png", "Workshop", "The lid gives with a groan.", nullptr, "Used"},
        {"demo-5-worker.png", "Workshop", "Mind the wires, miss. Half of them still bite.", nullptr, "Used"},
        {"demo-6-guard.png", "Hall", nullptr, nullptr, "Used"},
        {"demo-7-cellar.png", "Cellar", nullptr, nullptr, "Used"},
    };
    std::vector<std::string> names;
    for (const Step& step : steps) names.push_back(step.shot);
    const auto shotDumps = ShotDumps(demo, names);
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(step.shot);
        const nlohmann::json& d = shotDumps[i];
        ASSERT_FALSE(d.is_null());
        EXPECT_EQ(d["covered"], false);
        EXPECT_EQ(d["heroine"]["room"], step.room);
        EXPECT_EQ(d["rooms"][step.room]["covered"], false);
        EXPECT_EQ(d["dialog"]["state"] == "Visible", step.line != nullptr);
        if (step.line) {
            EXPECT_EQ(d["dialog"]["text"], step.line);
        }
        EXPECT_EQ(d["itemScreen"]["visible"], step.screen != nullptr);
        if (step.screen) {
            EXPECT_EQ(d["itemScreen"]["object"], step.screen);
        }
        EXPECT_EQ(d["inventory"]["objects"]["Crowbar"]["state"], step.crowbar);
    }
    // The bar's crowbar selected in the workshop, where the crate takes it.
    const nlohmann::json workshop = dumpOf("demo-3-workshop.png");
    EXPECT_EQ(workshop["inventory"]["selected"], "Crowbar");
    EXPECT_EQ(workshop["items"]["Crate"]["entry"], "PryOpen");
    EXPECT_EQ(dumpOf("demo-5-worker.png")["dialog"]["head"], "Worker") << "his own head";
    // The guard came over from the cellar door and stands by her at the noticeboard.
    const nlohmann::json guard = Npc(dumpOf("demo-6-guard.png"), "Guard");
    ASSERT_FALSE(guard.is_null());
    EXPECT_NEAR(guard["position"][0].get<float>(), -3.0f, 0.05f);
    EXPECT_EQ(guard["layer"], 0);

    const nlohmann::json end = OutDump("demo.json");
    ASSERT_FALSE(end.is_null()) << "the demo ends with a dump";
    EXPECT_EQ(end["activeScene"], kLevel);
    EXPECT_EQ(end["scenes"], nlohmann::json::array({kLevel}));
    EXPECT_EQ(end["layer"]["current"], "Layer1");
    EXPECT_EQ(end["layer"]["changing"], false);
    EXPECT_EQ(end["heroine"]["room"], "Cellar");
    EXPECT_EQ(end["heroine"]["state"], "StandIdle");
    EXPECT_NEAR(HeroineY(end), kBottomFeetY, 0.05f);
    EXPECT_EQ(end["rooms"]["Cellar"]["covered"], false);
    EXPECT_EQ(end["dialog"]["state"], "Hidden") << "every line was closed by a tap";
    EXPECT_EQ(end["dialog"]["text"], "\"Quiet after ten.\" Underlined twice.") << "the last she read: the noticeboard";
    EXPECT_EQ(end["inventory"]["objects"]["Crowbar"]["state"], "Used");
    // The guard went down before her and stands in the cellar, shown with its layer.
    const nlohmann::json& below = Npc(end, "Guard");
    ASSERT_FALSE(below.is_null());
    EXPECT_EQ(below["layer"], 1);
    EXPECT_EQ(below["active"], true);
}

TEST_F(DemoScenario, DrawingOnlyTheScreenshotFramesChangesNeitherTheDumpsNorThePictures)
{
    const std::string demo = Demo();
    ASSERT_FALSE(demo.empty());
    std::string extra;
    for (const char* at : {"1.5", "3.3", "9", "17", "25", "34", "42", "52", "66", "76"}) extra += "at " + std::string(at) + " dump out/at-" + at + ".json\n";
    std::vector<std::string> files;
    for (const std::string& line : {demo, extra}) {
        std::smatch m;
        for (auto it = line.cbegin(); std::regex_search(it, line.cend(), m, std::regex(R"((?:screenshot|dump) out/(\S+))")); it = m.suffix().first)
            files.push_back(m[1].str());
    }
    ASSERT_GE(files.size(), 14u);

    for (const bool every : {false, true}) {
        const std::string run = every ? "every" : "shots";
        Write(Path(run + ".txt"), Into(demo + extra, run));
        hooks.drawEveryFrame = every;
        ASSERT_EQ(RunGame({"--headless", "--data-dir", Path(run + "-data"), "--scene", kLevel, "--script", Path(run + ".txt")}, hooks), 0);
    }
    for (const std::string& file : files) {
        if (file.ends_with(".json")) {
            // The frames put on the screen are all that drawing counts.
            const auto game = [&](const std::string& path) {
                return std::regex_replace(Read(path), std::regex(R"(\n  "presents": \d+,)"), "");
            };
            const std::string shots = game(Path("shots/" + file));
            EXPECT_FALSE(shots.empty()) << file;
            EXPECT_EQ(shots, game(Path("every/" + file))) << file;
        } else {
            const PngPixels shots(Path("shots/" + file)), every(Path("every/" + file));
            EXPECT_GT(shots.width(), 0) << file;
            EXPECT_TRUE(shots.bytes() == every.bytes()) << file;
        }
    }
}

class DemoBuildScenario : public LevelRun {
protected:
    std::vector<nlohmann::json> PlayDemo(const std::string& scene, const std::string& script, const std::vector<float>& times)
    {
        return PlayScript(script, times, {"--build", "Demo", "--scene", scene});
    }
    static std::vector<std::string> Scenes(const nlohmann::json& dump) { return dump["scenes"].get<std::vector<std::string>>(); }
    // Adds the dump key "levelFile" to the runs: whether the demo's level file is on the disk.
    void DumpLevelFile()
    {
        hooks.onStart = [file = Data("Demo_NQ_Level.json")] {
            StateDump::SetProvider("levelFile", [file] {
                std::error_code ec;
                return nlohmann::ordered_json(std::filesystem::exists(file, ec));
            });
        };
    }
};

constexpr const char* kIntro = "6_a_Powerstation_intro";
constexpr const char* kPlayed = "6_b_PowerStation";
constexpr const char* kDemoMenu = "PC_DemoMenu";
constexpr const char* kResume = "tap 640 250"; // the demo menu's first button
constexpr const char* kSettings = "tap 640 410"; // its third
constexpr const char* kResetButton = "tap 640 440";

TEST_F(DemoBuildScenario, TheIntroTakesTapsAfterSixSecondsTheMenuResumesAndIdlingRestartsTheDemo)
{
    const std::string menuShot = Path("demomenu.png");
    const auto dumps = PlayDemo(kIntro,
                                At(5.0f, "tap 640 500") + At(7.0f, "tap 640 500") + At(9.5f, "key escape") +
                                    At(11.0f, "screenshot " + menuShot) + At(11.2f, kResume),
                                {6.9f, 8.6f, 11.0f, 13.0f, 23.0f, 25.5f});
    ASSERT_EQ(dumps.size(), 6u);
    for (const auto& d : dumps) ASSERT_FALSE(d.is_null());
    EXPECT_EQ(dumps[0]["activeScene"], kIntro) << "the tap at 5 s is ignored";
    EXPECT_EQ(dumps[1]["activeScene"], kPlayed);
    EXPECT_EQ(dumps[1]["level"]["scene"], kPlayed);
    EXPECT_EQ(Scenes(dumps[2]), (std::vector<std::string>{kPlayed, kDemoMenu}));
    EXPECT_EQ(dumps[2]["activeScene"], kDemoMenu);
    EXPECT_GT(LitShare(PngPixels(menuShot)), 0.01) << "the menu's buttons show";
    EXPECT_EQ(Scenes(dumps[3]), std::vector<std::string>{kPlayed}) << "Resume gives the scene back";
    EXPECT_EQ(dumps[3]["activeScene"], kPlayed);
    EXPECT_EQ(dumps[4]["activeScene"], kPlayed) << "not yet 12 s without input";
    EXPECT_EQ(dumps[5]["activeScene"], kIntro) << "the idle demo starts again";
    EXPECT_EQ(dumps[5]["level"]["scene"], kIntro);
    EXPECT_TRUE(LogComplaints().empty()) << LogComplaints().front();
}

// The demo's played scene is never saved in play (it has one layer and no save trigger, and the demo
// build has no cheat panel), so the level's own test save writes its level file here, as the cheat
// menu's save would.
TEST_F(DemoBuildScenario, TwelveSecondsWithoutInputRestartTheLevelAndDeleteItsFileAKeyBeforeKeepsIt)
{
    DumpLevelFile();
    const auto dumps = PlayDemo(kPlayed, At(4.0f, "savelevel") + At(10.0f, "key lshift"), {4.1f, 15.0f, 21.8f, 23.5f});
    ASSERT_EQ(dumps.size(), 4u);
    for (const auto& d : dumps) ASSERT_FALSE(d.is_null());
    EXPECT_EQ(dumps[0]["levelFile"], true) << "the level's save wrote the file";
    EXPECT_EQ(dumps[0]["level"]["scene"], kPlayed);
    // The key at 10 s restarted the idle clock: past 12 s of play the level goes on with its file.
    for (int i : {1, 2}) {
        EXPECT_EQ(dumps[i]["activeScene"], kPlayed) << i;
        EXPECT_EQ(dumps[i]["levelFile"], true) << i;
    }
    // 12 s after the key the level starts again at its intro, and its file is gone from the disk.
    EXPECT_EQ(dumps[3]["activeScene"], kIntro);
    EXPECT_EQ(dumps[3]["level"]["scene"], kIntro);
    EXPECT_EQ(dumps[3]["levelFile"], false);
}

// The demo menu opened over the played scene, and the settings overlay opened from it: left alone
// for 12 s, either restarts the demo behind its cover, without the level file.
TEST_F(DemoBuildScenario, TwelveSecondsWithoutInputInTheDemoMenuOrItsSettingsRestartTheDemoAtItsIntro)
{
    struct Case {
        const char* menu;
        std::string taps;
        float opened, idle, restarted;
    };
    const Case cases[] = {{kDemoMenu, "", 5.5f, 16.4f, 18.5f},
                          {"PC_SettingsOverLay", At(6.0f, kSettings), 7.5f, 18.0f, 20.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        DumpLevelFile();
        const auto dumps = PlayDemo(kPlayed, At(4.0f, "savelevel") + At(4.5f, "key escape") + c.taps, {c.opened, c.idle, c.restarted});
        ASSERT_EQ(dumps.size(), 3u);
        for (const auto& d : dumps) ASSERT_FALSE(d.is_null());
        EXPECT_EQ(dumps[0]["activeScene"], c.menu);
        EXPECT_EQ(dumps[0]["levelFile"], true);
        EXPECT_EQ(dumps[1]["activeScene"], c.menu) << "not yet 12 s in the menu";
        EXPECT_EQ(Scenes(dumps[2]), std::vector<std::string>{kIntro});
        EXPECT_EQ(dumps[2]["level"]["scene"], kIntro);
        EXPECT_EQ(dumps[2]["levelFile"], false);
    }
}

// The demo menu over the intro: its settings button opens the settings overlay behind the cover,
// Escape closes it and the menu comes out again; Resume then leaves the intro on its own.
TEST_F(DemoBuildScenario, OverTheIntroTheDemoMenusSettingsOpenAndCloseAndResumeGivesTheIntroBack)
{
    const std::string shot = Path("menuagain.png");
    const auto dumps = PlayDemo(kIntro,
                                At(2.0f, "key escape") + At(4.0f, kSettings) + At(6.0f, "key escape") + At(7.5f, "screenshot " + shot) +
                                    At(8.0f, kResume),
                                {5.5f, 7.5f, 9.5f});
    ASSERT_EQ(dumps.size(), 3u);
    for (const auto& d : dumps) ASSERT_FALSE(d.is_null());
    EXPECT_EQ(Scenes(dumps[0]), (std::vector<std::string>{kIntro, kDemoMenu, "PC_SettingsOverLay"}));
    EXPECT_EQ(Scenes(dumps[1]), (std::vector<std::string>{kIntro, kDemoMenu}));
    EXPECT_GT(LitShare(PngPixels(shot)), 0.01) << "the menu is out from behind its cover";
    EXPECT_EQ(Scenes(dumps[2]), std::vector<std::string>{kIntro});
    EXPECT_EQ(dumps[2]["activeScene"], kIntro);
}

TEST_F(DemoBuildScenario, AtTheEndAHeldKeyBringsTheResetButtonWhichStartsTheDemoAgain)
{
    const std::string shot = Path("demoend.png");
    const auto dumps = PlayDemo("DemoEndScene", At(2.0f, "key a") + At(4.5f, "screenshot " + shot) + At(5.0f, kResetButton),
                                {4.9f, 7.5f});
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["activeScene"], "DemoEndScene");
    EXPECT_EQ(dumps[1]["activeScene"], kIntro);
}

TEST_F(DemoBuildScenario, LeavingTheEndForTheDemoMenuAndResumingLoadsTheClosingCard)
{
    const auto dumps = PlayDemo("DemoEndScene", At(2.0f, "key escape") + At(4.0f, kResume), {3.9f, 6.0f});
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(Scenes(dumps[0]), (std::vector<std::string>{"DemoEndScene", kDemoMenu}));
    EXPECT_EQ(dumps[1]["activeScene"], "6_c_Powerstation_end");
}

// The phone demo's end restarts the demo and then opens the demo menu in its place.
TEST_F(DemoBuildScenario, ThePhoneDemosResetButtonRestartsTheDemoIntoItsMenu)
{
    const auto dumps = PlayScript(At(2.0f, "key a") + At(5.0f, kResetButton), {4.9f, 7.5f},
                                  {"--build", "DemoPhone", "--scene", "DemoMobileEndScene"});
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["activeScene"], "DemoMobileEndScene");
    EXPECT_EQ(Scenes(dumps[1]), std::vector<std::string>{kDemoMenu});
    EXPECT_EQ(dumps[1]["level"]["scene"], kIntro) << "the demo stands at its start";
}
