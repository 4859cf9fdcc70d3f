// The sample game played through by its walkthrough scripts, as `make run` plays it without a
// display: content/scripts/walkthrough.txt from the start scene, the levels' own walkthroughs one
// after the other (the prologue's from its title card to its closing cutscene, the warehouse's to
// the yard, the offices' to the roof hatch, then the game's end), each step checked on the dump
// beside its screenshot. The prologue is never saved: stopped half way and started again on the
// same data folder, the game offers it from its start with nothing of the first try in it, and its
// walkthrough finishes it.

#include "scenarios/LevelRun.h"

#include <filesystem>

namespace {

const nlohmann::json kPrologueDone = nlohmann::json::array({"ReadyToPlayAgain", "InProgress", "Locked", "Skip"});

} // namespace

class WalkthroughScenario : public LevelRun {
protected:
    // The project's scripts, copied into the test folder's scripts/ with their "out/" moved to
    // the folder out and a dump beside each screenshot; the copy's path of the script name.
    std::string CopyScripts(const std::string& out, const std::string& edit = "", const std::string& editWith = "")
    {
        std::filesystem::create_directories(Path("scripts"));
        for (const auto& entry : std::filesystem::directory_iterator(std::string(HUSH_SOURCE_DIR) + "/content/scripts")) {
            std::string text = Read(entry.path().string());
            if (!edit.empty() && text.find(edit) != std::string::npos) text.replace(text.find(edit), edit.size(), editWith);
            Write(Path("scripts/" + entry.path().filename().string()), Redirected(text, Path(out)));
        }
        return Path("scripts/");
    }
    nlohmann::json DumpIn(const std::string& out, const std::string& file) const
    {
        const std::string text = Read(Path(out + "/" + file));
        return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
    }

    // The prologue's milestones, on the dumps beside its screenshots in out (the title card's
    // first when withTitle).
    void ExpectPrologueSteps(const std::string& out, bool withTitle = true)
    {
        struct Step {
            const char* shot;
            const char* scene;
            const char* room;       // null outside the level
            const char* crowbar;
            const char* line;       // the dialogue box's text, or null while it is hidden
        };
        const Step steps[] = {
            {"prologue-1-title.png", "0_a_TamarinPresents", nullptr, nullptr, nullptr},
            {"prologue-2-crowbar.png", "0_b_Prologue", "Hall", "InInventory", nullptr},
            {"prologue-3-crate.png", "0_b_Prologue", "Workshop", "Used", "The lid gives with a groan."},
            {"prologue-4-cellar.png", "0_b_Prologue", "Cellar", "Used", nullptr},
            {"prologue-5-chat.png", "0_b_Prologue", "Hall", "Used", "Are you the one who keeps the lights on here?"},
        };
        for (const Step& step : steps) {
            if (!withTitle && step.room == nullptr) continue;
            SCOPED_TRACE(step.shot);
            const nlohmann::json d = DumpIn(out, std::string(step.shot) + ".json");
            ASSERT_FALSE(d.is_null());
            EXPECT_GT(LitShare(PngPixels(Path(out + "/" + step.shot))), 0.005) << "something to see";
            EXPECT_EQ(d["activeScene"], step.scene);
            EXPECT_EQ(d["level"]["index"], 0);
            if (!step.room) continue;
            EXPECT_EQ(d["heroine"]["room"], step.room);
            EXPECT_EQ(d["inventory"]["objects"]["Crowbar"]["state"], step.crowbar);
            EXPECT_EQ(d["dialog"]["state"] == "Visible", step.line != nullptr);
            if (step.line) {
                EXPECT_EQ(d["dialog"]["text"], step.line);
            }
        }
        EXPECT_EQ(DumpIn(out, "prologue-2-crowbar.png.json")["itemScreen"]["object"], "A crowbar");
        // The guard went down to the cellar before her; the chat plays the closing cutscene.
        EXPECT_EQ(Named(DumpIn(out, "prologue-4-cellar.png.json")["npcs"], "Guard")["layer"], 1);
        const nlohmann::json chat = DumpIn(out, "prologue-5-chat.png.json");
        EXPECT_EQ(chat["layer"]["current"], "Layer0");
        EXPECT_EQ(Cutscenes(chat).size(), 1u) << chat["timelines"].dump();
        // Its end: the first level's first scene, the prologue finished and the warehouse begun.
        const nlohmann::json end = DumpIn(out, "prologue.json");
        ASSERT_FALSE(end.is_null());
        EXPECT_EQ(end["activeScene"], "1_a_Arrival");
        EXPECT_EQ(end["level"]["index"], 1);
        EXPECT_EQ(end["level"]["playStates"], kPrologueDone);
    }
};

TEST_F(WalkthroughScenario, TheChainedWalkthroughPlaysTheThreeLevelsFromTheStartSceneBackToTheLevelSelect)
{
    const std::string scripts = CopyScripts("out");
    ASSERT_EQ(RunGame({"--headless", "--data-dir", Path("data"), "--script", scripts + "walkthrough.txt"}), 0);
    ExpectPrologueSteps("out");

    // The warehouse's walkthrough, begun in its first scene's first frame: seen once, past the
    // guard, the camera cut, out by the loading door into the yard.
    struct Step {
        const char* shot;
        const char* scene;
        const char* room;
        int discovered;
    };
    const Step steps[] = {
        {"arrival-1-entrance.png", "1_a_Arrival", "Entrance", 0}, {"arrival-3-seen.png", "1_a_Arrival", "Corridor", 1},
        {"arrival-4-respawn.png", "1_a_Arrival", "Entrance", 1}, {"arrival-6-store.png", "1_a_Arrival", "Store", 1},
        {"arrival-9-door.png", "1_a_Arrival", "GuardRoom", 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shot);
        const nlohmann::json d = DumpIn("out", std::string(step.shot) + ".json");
        ASSERT_FALSE(d.is_null());
        EXPECT_EQ(d["activeScene"], step.scene);
        EXPECT_EQ(d["heroine"]["room"], step.room);
        EXPECT_EQ(d["discovered"], step.discovered);
    }
    EXPECT_EQ(DumpIn("out", "arrival-9-door.png.json")["inventory"]["objects"]["Key"]["state"], "Used");
    EXPECT_EQ(DumpIn("out", "arrival-10-yard.png.json")["activeScene"], "1_b_Warehouse");
    // The offices' walkthrough, begun in its first frame, to the roof hatch; then the game's end
    // and back at the level select with every level played.
    const char* const later[][2] = {{"offices-1-talk.png.json", "2_a_Offices"}, {"offices-4-wheel.png.json", "2_a_Offices"},
                                    {"offices.json", "2_b_Rooftop"}, {"ending-2-credits.png.json", "Credits"},
                                    {"ending-3-menu.png.json", "Menu"}};
    for (const auto& [file, scene] : later) EXPECT_EQ(DumpIn("out", file)["activeScene"], scene) << file;
    EXPECT_EQ(DumpIn("out", "offices-1-talk.png.json")["level"]["playStates"],
              nlohmann::json::array({"ReadyToPlayAgain", "ReadyToPlayAgain", "InProgress", "Skip"}));
    const nlohmann::json end = DumpIn("out", "walk.json");
    ASSERT_FALSE(end.is_null());
    EXPECT_EQ(end["menu"]["state"], "Level");
    EXPECT_EQ(end["level"]["playStates"], nlohmann::json::array({"ReadyToPlayAgain", "ReadyToPlayAgain", "ReadyToPlayAgain", "Skip"}));
    // No error on the way (the level save's warning for the yard, which is not the scene it saved,
    // are warnings).
    for (const std::string& line : LogComplaints()) EXPECT_EQ(line.find("error: "), std::string::npos) << line;
}

TEST_F(WalkthroughScenario, TheGamesEndLeadsFromTheRooftopBackToTheLevelSelect)
{
    const std::string scripts = CopyScripts("out");
    ASSERT_EQ(RunGame({"--headless", "--data-dir", Path("data"), "--scene", "2_b_Rooftop", "--script", scripts + "ending.txt"}), 0);
    const char* const scenes[][2] = {{"ending-1-rooftop.png.json", "2_b_Rooftop"}, {"ending-2-credits.png.json", "Credits"},
                                     {"ending-3-menu.png.json", "Menu"}};
    for (const auto& [file, scene] : scenes) EXPECT_EQ(DumpIn("out", file)["activeScene"], scene) << file;
    const nlohmann::json end = DumpIn("out", "ending.json");
    EXPECT_EQ(end["menu"]["state"], "Level");
}

TEST_F(WalkthroughScenario, StoppedHalfWayThePrologueIsOfferedAgainFromItsStartAndItsWalkthroughFinishesIt)
{
    // The first try: to the crate, opened with the crowbar, and the test save asked for there.
    const std::string scripts = CopyScripts("first");
    std::string half;
    {
        std::istringstream in(Read(scripts + "prologue.txt"));
        for (std::string line; std::getline(in, line) && line.find("icon Worker") == std::string::npos;) half += line + "\n";
    }
    const auto first = PlayScript(half + "at 33 savelevel\n", {33.2f}, {"--scene", "0_a_TamarinPresents"});
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(first[0]["activeScene"], "0_b_Prologue");
    ASSERT_EQ(first[0]["inventory"]["objects"]["Crowbar"]["state"], "Used");

    // Started again: the level select on the prologue, which starts again in the level's scene
    // with nothing of the first try in it (a level file of level 0 is never restored, and starting
    // the first level deletes it): she has nothing and stands in the Hall; the walkthrough's level
    // part plays it to its end.
    CopyScripts("again", "scene 0_b_Prologue\n", "scene 0_b_Prologue\nat 3.4 dump out/fresh.json\n");
    const std::string prologue = Read(scripts + "prologue.txt");
    Write(Path("again.txt"), At(2.9f, "dump " + Path("menu.json")) + At(3.0f, "tap 390 260") +
                                 prologue.substr(prologue.find("scene 0_b_Prologue\n")));
    ASSERT_EQ(RunGame({"--headless", "--data-dir", Path("data"), "--script", Path("again.txt")}), 0);
    const std::string menuText = Read(Path("menu.json"));
    ASSERT_FALSE(menuText.empty());
    const nlohmann::json menu = nlohmann::json::parse(menuText);
    EXPECT_EQ(menu["activeScene"], "Menu");
    EXPECT_EQ(menu["menu"]["focusedLevel"], 0);
    EXPECT_EQ(menu["level"]["playStates"][0], "InProgress");
    EXPECT_FALSE(std::filesystem::exists(Data("NQ_Level.json")));
    const nlohmann::json fresh = DumpIn("again", "fresh.json");
    ASSERT_FALSE(fresh.is_null());
    EXPECT_EQ(fresh["heroine"]["room"], "Hall");
    EXPECT_EQ(fresh["inventory"]["objects"]["Crowbar"]["state"], "NotFound");
    EXPECT_EQ(fresh["rooms"]["Workshop"]["revealed"], false) << "the rooms of the first try are not seen";
    ExpectPrologueSteps("again", false);
}
