// The warehouse's stealth level ("1_a_Arrival") as a player meets it: its walkthrough
// (content/scripts/arrival.txt) played by taps, with a dump beside each of its screenshots. She is
// seen once by the corridor guard and put back on the Entrance's respawn point, gets past him by
// hiding behind the crates, cuts the store camera off, takes the key, goes over the guard room by
// the gallery and out by the loading door into the yard, whose cutscene ends the level: the next
// level follows. Stopped half way and resumed after a restart, the walkthrough's rest finishes the
// level all the same. In the skull room behind the
// Entrance she takes the skull only while its guard looks away. A direct start into the level
// logs no warning.

#include "scenarios/LevelRun.h"

#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "items/security/GuardBase.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/scene/GameObject.h"


namespace {

constexpr const char* kArrival = "1_a_Arrival";
constexpr float kGalleryTapY = 0.6f;

} // namespace

class ArrivalScenario : public LevelRun {
protected:
    std::string Walkthrough() const { return Read(std::string(HUSH_SOURCE_DIR) + "/content/scripts/arrival.txt"); }
    // The level is over: the next level's first scene is on, the warehouse to be played again and
    // the offices begun.
    static void ExpectLevelEnded(const nlohmann::json& end)
    {
        ASSERT_FALSE(end.is_null()) << "the walkthrough ends with a dump";
        EXPECT_EQ(end["activeScene"], "2_a_Offices");
        EXPECT_EQ(end["level"]["index"], 2);
        EXPECT_EQ(end["level"]["playStates"][1], "ReadyToPlayAgain");
        EXPECT_EQ(end["level"]["playStates"][2], "InProgress");
    }
};

TEST_F(ArrivalScenario, TheWalkthroughIsSeenOnceThenHidesPastTheGuardAndLeavesByTheLoadingDoor)
{
    const std::string walk = Walkthrough();
    ASSERT_FALSE(walk.empty());
    ASSERT_EQ(PlayWalkthrough(walk, kArrival), 0);
    const auto dumpOf = [&](const std::string& shot) { return OutDump(shot + ".json"); };
    struct Step {
        const char* shot;
        const char* layer;
        const char* room;
        int discovered;
        const char* corridorGuard; // his state
    };
    const Step steps[] = {
        {"arrival-1-entrance.png", "Layer0", "Entrance", 0, "Guarding"},
        {"arrival-2-pliers.png", "Layer0", "Entrance", 0, "Guarding"},
        {"arrival-3-seen.png", "Layer0", "Corridor", 1, "Discovered"},
        {"arrival-4-respawn.png", "Layer0", "Entrance", 1, "Guarding"},
        {"arrival-5-hidden.png", "Layer0", "Corridor", 1, "Guarding"},
        {"arrival-6-store.png", "Layer1", "Store", 1, "Guarding"},
        {"arrival-7-cut.png", "Layer1", "Store", 1, "Guarding"},
        {"arrival-8-gallery.png", "Layer1", "Gallery", 1, "Guarding"},
        {"arrival-9-door.png", "Layer1", "GuardRoom", 1, "Guarding"},
    };
    std::vector<std::string> names;
    for (const Step& step : steps) names.push_back(step.shot);
    names.push_back("arrival-10-yard.png");
    const auto shotDumps = ShotDumps(walk, names);
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(step.shot);
        const nlohmann::json& d = shotDumps[i];
        ASSERT_FALSE(d.is_null());
        EXPECT_EQ(d["activeScene"], kArrival);
        EXPECT_EQ(d["layer"]["current"], step.layer);
        EXPECT_EQ(d["heroine"]["room"], step.room);
        EXPECT_EQ(d["discovered"], step.discovered);
        EXPECT_EQ(Named(d["guards"], "CorridorGuard")["state"], step.corridorGuard);
    }

    // Seen: she walked into the corridor while he came her way, facing her; then she is back on the
    // Entrance's respawn point, standing.
    const nlohmann::json seen = dumpOf("arrival-3-seen.png");
    EXPECT_EQ(seen["heroine"]["state"], "Discovered");
    EXPECT_EQ(Named(seen["guards"], "CorridorGuard")["facing"], -1);
    const nlohmann::json back = dumpOf("arrival-4-respawn.png");
    ASSERT_TRUE(back["respawnPoint"].is_array());
    EXPECT_FLOAT_EQ(back["respawnPoint"][0].get<float>(), ColumnX(1));
    EXPECT_NEAR(HeroineX(back), back["respawnPoint"][0].get<float>(), 1e-3f);
    EXPECT_NEAR(HeroineY(back), kBottomFeetY, 1e-3f);
    EXPECT_EQ(back["heroine"]["state"], "StandIdle");
    EXPECT_EQ(back["covered"], false);
    EXPECT_EQ(back["respawnPoint"], dumpOf("arrival-1-entrance.png")["respawnPoint"]);

    // Hidden behind the crates while he walks past facing her: he sees her side, she stays safe.
    const nlohmann::json hidden = dumpOf("arrival-5-hidden.png");
    EXPECT_EQ(hidden["heroine"]["hidden"], true);
    const nlohmann::json& walker = Named(hidden["guards"], "CorridorGuard");
    EXPECT_EQ(walker["facing"], -1);
    EXPECT_EQ(walker["sees"], true);
    EXPECT_GT(walker["position"][0].get<float>(), HeroineX(hidden));

    // The store camera watches until its cable is cut; the back layer has its own respawn point.
    const nlohmann::json store = dumpOf("arrival-6-store.png");
    EXPECT_EQ(Named(store["cameras"], "StoreCamera")["active"], true);
    EXPECT_FLOAT_EQ(store["respawnPoint"][0].get<float>(), ColumnX(13));
    const nlohmann::json cut = dumpOf("arrival-7-cut.png");
    EXPECT_EQ(Named(cut["cameras"], "StoreCamera")["active"], false);
    EXPECT_EQ(cut["inventory"]["objects"]["Pliers"]["state"], "Used");

    // Over the guard room: the point follows her to the gallery; its guard faces the store door.
    const nlohmann::json gallery = dumpOf("arrival-8-gallery.png");
    EXPECT_EQ(gallery["inventory"]["objects"]["Key"]["state"], "InInventory");
    EXPECT_FLOAT_EQ(gallery["respawnPoint"][1].get<float>(), kGalleryTapY);
    const nlohmann::json& roomGuard = Named(gallery["guards"], "RoomGuard");
    EXPECT_EQ(roomGuard["facing"], 1);
    EXPECT_EQ(roomGuard["state"], "Guarding");

    // Behind his back at the loading door: the key turned in it.
    const nlohmann::json door = dumpOf("arrival-9-door.png");
    EXPECT_LT(HeroineX(door), Named(door["guards"], "RoomGuard")["position"][0].get<float>());
    EXPECT_EQ(Named(door["guards"], "RoomGuard")["sees"], false);
    EXPECT_EQ(door["inventory"]["objects"]["Key"]["state"], "Used");
    EXPECT_EQ(door["dialog"]["text"], "The key turns. Slowly... quietly.");

    // The way out ended the scene: the yard, the level's last scene, a cutscene without her.
    const nlohmann::json& yard = shotDumps.back();
    EXPECT_EQ(yard["activeScene"], "1_b_Warehouse");
    EXPECT_EQ(yard["level"]["index"], 1);
    EXPECT_EQ(yard["inputState"], "TimelineInput");
    ExpectLevelEnded(OutDump("arrival.json"));
}

TEST_F(ArrivalScenario, StoppedHalfWayAndContinuedAfterARestartTheWalkthroughsRestFinishesTheLevel)
{
    // The first start: to the Gallery over the guard room, where the level is saved; the game quits.
    constexpr float kHalf = 78.2f;
    std::string half, rest;
    {
        std::istringstream in(Walkthrough());
        bool later = false; // past the first section
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string at;
            float t = 0.0f;
            later = later || line.rfind("scene ", 0) == 0;
            if (later) {
                rest += line + "\n";
            } else if (words >> at >> t && at == "at") {
                // The rest begins 3.5 s into the continued level, once its cover has lifted.
                if (t <= kHalf) half += line + "\n";
                else rest += "at " + std::to_string(t - 78.5f + kSettled) + line.substr(line.find(' ', 3)) + "\n";
            }
        }
    }
    const auto before = PlayScript(half + At(kHalf, "savelevel"), {kHalf}, {"--scene", kArrival});
    ASSERT_EQ(before[0]["heroine"]["room"], "Gallery");
    ASSERT_TRUE(std::filesystem::exists(Data("NQ_Level.json")));

    // The second start on the same data folder: the level select on the warehouse, Continue, and
    // the rest of the walkthrough from the first frame of the continued level.
    ASSERT_EQ(PlayWalkthrough(At(3.0f, "tap 390 260") + At(4.2f, "tap 390 260") + "scene " + kArrival + "\n" + rest, ""), 0);
    const nlohmann::json door = OutDump("arrival-9-door.png.json");
    ASSERT_FALSE(door.is_null());
    EXPECT_EQ(door["heroine"]["room"], "GuardRoom");
    EXPECT_EQ(door["inventory"]["objects"]["Key"]["state"], "Used") << "the key kept from the first start";
    EXPECT_EQ(OutDump("arrival-10-yard.png.json")["activeScene"], "1_b_Warehouse");
    ExpectLevelEnded(OutDump("arrival.json"));
}

TEST_F(ArrivalScenario, RunningIntoTheCorridorGuardsSenseBoxCoversForASecondRestartsAndUncovers)
{
    // She runs after the corridor guard as he walks away and into the sense box around his head
    // (at about 11.4 s, from behind, so he does not see her): the cover comes on over 1 s, his
    // discovery timeline is not used, the place restarts with her on the Entrance's respawn point,
    // and the cover goes over the next second.
    const std::string script = At(10.5f, "doubletapworld 7.0 -3.0") + At(11.0f, "screenshot " + Path("before.png")) +
                               At(12.3f, "screenshot " + Path("covered.png")) + At(13.9f, "screenshot " + Path("after.png"));
    const auto dumps = PlayScript(script, {11.0f, 11.9f, 12.6f, 13.9f}, {"--scene", kArrival});
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(dumps[0]["discovered"], 0);
    const nlohmann::json& caught = dumps[1];
    EXPECT_EQ(caught["discovered"], 1);
    EXPECT_EQ(Named(caught["guards"], "CorridorGuard")["state"], "Discovered");
    EXPECT_EQ(caught["heroine"]["state"], "Discovered");
    EXPECT_EQ(caught["heroine"]["room"], "Corridor") << "not restarted before the cover is up";
    const nlohmann::json& restarted = dumps[2];
    EXPECT_EQ(Named(restarted["guards"], "CorridorGuard")["state"], "Guarding");
    EXPECT_NEAR(HeroineX(restarted), restarted["respawnPoint"][0].get<float>(), 1e-3f);
    EXPECT_EQ(restarted["heroine"]["room"], "Entrance");
    EXPECT_EQ(dumps[3]["discovered"], 1);
    const double before = LitShare(PngPixels(Path("before.png")));
    EXPECT_GT(before, 0.02);
    EXPECT_LT(LitShare(PngPixels(Path("covered.png"))), before / 4) << "nearly covered";
    EXPECT_GT(LitShare(PngPixels(Path("after.png"))), before / 2) << "uncovered again";
}

TEST_F(ArrivalScenario, InTheSkullRoomTheSkullIsTakenOnlyWhileItsGuardLooksAway)
{
    // Through the Entrance's side door to the skull room (layer 2), where the guard walks his beat
    // and turns at each end, his back to the shelf on one way and facing it on the other. She reaches
    // for the skull while he walks towards her (caught: he stops and looks around), again while he
    // looks around at the near end of his beat (caught: he stops for it, not turning away), and
    // then while he walks away: the skull is hers.
    const std::string shelf = "icon SkullShelf";
    const std::string script = At(3.6f, TapWorld(ColumnX(1), kBottomTapY)) + At(5.0f, "icon SkullRoomDoor") +
                               At(6.6f, TapWorld(ColumnX(0), kBottomTapY)) + At(7.3f, shelf) +
                               At(8.0f, "screenshot " + Path("caught.png")) + At(9.5f, "tap 640 300") +
                               At(11.0f, shelf) + At(13.5f, "tap 640 300") + At(17.0f, shelf) +
                               At(20.0f, "tap 640 300") + At(21.5f, "tap 640 300");
    const auto dumps = PlayScript(script, {6.9f, 8.0f, 12.5f, 17.0f, 20.8f}, {"--scene", kArrival});
    ASSERT_EQ(dumps.size(), 5u);
    const auto shelfOf = [](const nlohmann::json& d) -> const nlohmann::json& { return d["items"]["SkullShelf"]; };
    const auto guardOf = [](const nlohmann::json& d) -> const nlohmann::json& { return Named(d["guards"], "SkullGuard"); };
    const auto skullOf = [](const nlohmann::json& d) { return d["inventory"]["objects"]["Skull"]["state"]; };

    // In: he walks towards her, but his room is the cheat guard's to watch, not his.
    const nlohmann::json& in = dumps[0];
    EXPECT_EQ(in["layer"]["current"], "Layer2");
    EXPECT_EQ(in["heroine"]["room"], "SkullRoom");
    EXPECT_EQ(guardOf(in)["facing"], -1);
    EXPECT_EQ(guardOf(in)["move"], "Walking");
    EXPECT_EQ(guardOf(in)["sees"], false);

    struct Caught {
        const char* what;
        const nlohmann::json& dump;
    };
    for (const Caught& c : {Caught{"as he walks towards her", dumps[1]}, Caught{"as he looks around at the end of his beat", dumps[2]}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shelfOf(c.dump)["entry"], "Caught");
        EXPECT_EQ(shelfOf(c.dump)["actionKind"], "SceneActionMulti");
        EXPECT_EQ(shelfOf(c.dump)["actionState"], "AfterActionChanges");
        EXPECT_EQ(c.dump["dialog"]["text"], "He is looking right at me. Not now.");
        EXPECT_EQ(guardOf(c.dump)["move"], "Stop") << "he stops for his look around";
        EXPECT_EQ(guardOf(c.dump)["facing"], -1);
        EXPECT_EQ(skullOf(c.dump), "NotFound");
        EXPECT_EQ(c.dump["discovered"], 0) << "caught at the shelf is no discovery";
        EXPECT_EQ(c.dump["heroine"]["room"], "SkullRoom");
    }
    EXPECT_GT(LitShare(PngPixels(Path("caught.png"))), 0.02);

    // Away: he walks off, his back to her, and she takes it; then the shelf is only to look at.
    EXPECT_EQ(guardOf(dumps[3])["facing"], 1);
    EXPECT_EQ(guardOf(dumps[3])["move"], "Walking");
    const nlohmann::json& taken = dumps[4];
    EXPECT_EQ(skullOf(taken), "InInventory");
    EXPECT_EQ(taken["dialog"]["text"], "Got it. He never turned round.");
    EXPECT_EQ(shelfOf(taken)["entry"], "LookAt");
    EXPECT_EQ(taken["discovered"], 0);
}

TEST_F(ArrivalScenario, ADirectStartIntoTheWarehouseLogsNoWarningOrError)
{
    const auto dumps = PlayScript("", {kSettled + 1.5f}, {"--scene", kArrival});
    ASSERT_FALSE(dumps[0].is_null());
    EXPECT_EQ(dumps[0]["heroine"]["room"], "Entrance");
    EXPECT_EQ(dumps[0]["guards"].size(), 3u);
    ASSERT_FALSE(Read(Data("hush.log")).empty());
    EXPECT_EQ(LogComplaints(), std::vector<std::string>());
}

TEST_F(ArrivalScenario, TheYardsCutsceneEndsTheLevelByItselfAndEscapeThereOpensTheMenu)
{
    // Left alone, the yard's timeline shows its captions, darkens the yard and ends the scene.
    const auto alone = PlayScript("", {2.0f, 7.5f, 12.0f}, {"--scene", "1_b_Warehouse"});
    ASSERT_EQ(alone.size(), 3u);
    EXPECT_EQ(alone[0]["activeScene"], "1_b_Warehouse");
    EXPECT_EQ(alone[1]["activeScene"], "1_b_Warehouse");
    EXPECT_NE(alone[2]["activeScene"], "1_b_Warehouse");
    // Escape while it plays covers the screen and opens the main menu over the yard.
    const auto escaped = PlayScript(At(2.0f, "key escape"), {4.5f}, {"--scene", "1_b_Warehouse"});
    ASSERT_EQ(escaped.size(), 1u);
    EXPECT_EQ(escaped[0]["activeScene"], "Menu");
    EXPECT_EQ(escaped[0]["scenes"], nlohmann::json::array({"1_b_Warehouse", "Menu"}));
}
