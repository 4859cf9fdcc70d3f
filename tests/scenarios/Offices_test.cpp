// The offices ("2_a_Offices"), the sample game's third level, as a player meets it: its walkthrough
// (content/scripts/offices.txt) played by taps and icons from a fresh data folder, checked on the
// dump at each milestone: the talk with the cleaner, the climb to the archive and the keycard, the
// card on the service door and the way through it to the back layer, the handle from the locker,
// the lift up to the plant room, the wheel's timeline and the roof hatch, which ends the scene. The
// walkthrough stopped half way and saved, the game started again on the same data folder continues
// the level where she stood and the rest of the walkthrough finishes it. A direct start into the
// level logs no warning.

#include "scenarios/LevelRun.h"

#include <filesystem>
#include <sstream>

namespace {

constexpr const char* kOffices = "2_a_Offices";
constexpr const char* kRooftop = "2_b_Rooftop";
constexpr float kHalfWay = 60.5f; // she has the wheel's handle and stands in the service corridor
// The level select's focused level, then Continue in its play layer (1280 x 720).
constexpr const char* kFocusTap = "tap 390 260";
// After Continue, the cover has lifted and she stands in the resumed level by then.
constexpr float kResumed = 9.5f;

bool Plays(const nlohmann::json& dump, const std::string& source)
{
    for (const nlohmann::json& s : dump["audio"])
        if (s["source"] == source) return true;
    return false;
}

std::string State(const nlohmann::json& dump, const std::string& object)
{
    return dump["inventory"]["objects"][object]["state"].get<std::string>();
}

// The walkthrough's commands in [from, until), without its screenshots, dumps and quit, moved by
// shift seconds.
std::string WalkthroughPart(const std::string& walk, float from, float until, float shift)
{
    std::istringstream in(walk);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string at, command, rest;
        float t = 0.0f;
        if (!(words >> at >> t >> command) || at != "at" || t < from || t >= until || command == "screenshot" ||
            command == "dump" || command == "quit")
            continue;
        std::getline(words, rest);
        rest.erase(rest.find_last_not_of(' ') + 1);
        out += At(t + shift, command + rest);
    }
    return out;
}

} // namespace

class OfficesScenario : public LevelRun {
protected:
    std::string walk = Read(std::string(HUSH_SOURCE_DIR) + "/content/scripts/offices.txt");
};

TEST_F(OfficesScenario, TheWalkthroughTalksClimbsOpensTheServiceDoorRidesUpAndLeavesByTheRoofHatch)
{
    ASSERT_FALSE(walk.empty());
    ASSERT_EQ(PlayWalkthrough(walk, kOffices), 0);
    struct Step {
        const char* shot;
        const char* layer;
        const char* room;
        const char* state; // hers
    };
    const Step steps[] = {
        {"offices-1-talk.png", "Layer0", "OpenPlan", "Timeline"},
        {"offices-2-climb.png", "Layer0", "OpenPlan", "Climbing"},
        {"offices-3-corridor.png", "Layer1", "ServiceCorridor", "StandMove"},
        {"offices-4-wheel.png", "Layer1", "PlantRoom", "Timeline"},
    };
    std::vector<std::string> names;
    for (const Step& step : steps) names.push_back(step.shot);
    const auto shots = ShotDumps(walk, names);
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].shot);
        const nlohmann::json& d = shots[i];
        ASSERT_FALSE(d.is_null());
        EXPECT_EQ(d["activeScene"], kOffices);
        EXPECT_EQ(d["layer"]["current"], steps[i].layer);
        EXPECT_EQ(d["heroine"]["room"], steps[i].room);
        EXPECT_EQ(d["heroine"]["state"], steps[i].state);
        EXPECT_TRUE(Plays(d, "RoomAmbience")) << d["audio"];
    }

    // The talk: the cleaner's line with his head, held until a tap; the open plan's wall clock ticks
    // (a sound area of the room) and the towers stand behind the windows.
    const nlohmann::json& talk = shots[0];
    EXPECT_EQ(talk["dialog"]["text"], "Only the service lift goes up. The door to it wants a manager's card.");
    EXPECT_EQ(talk["dialog"]["head"], "WorkerApron");
    EXPECT_EQ(talk["items"]["Trolley"]["entry"], "Talk");
    EXPECT_TRUE(Plays(talk, "WallClock"));
    EXPECT_FALSE(Plays(talk, "Ventilation")) << "the plant room's area is heard only there";
    EXPECT_EQ(talk["parallax"][0]["name"], "Towers");

    // Up the ladder, one rung at a time, to the archive, where the cabinet hands over the keycard.
    EXPECT_EQ(shots[1]["heroine"]["phase"], "ClimbUpHangHang");
    EXPECT_EQ(shots[1]["items"]["Ladder"]["actionState"], "Climbing");
    const nlohmann::json card = OutDump("offices-keycard.json");
    ASSERT_FALSE(card.is_null());
    EXPECT_EQ(card["heroine"]["room"], "Archive");
    EXPECT_EQ(card["heroine"]["state"], "StandIdle");
    EXPECT_EQ(State(card, "Keycard"), "InInventory");
    EXPECT_EQ(card["itemScreen"]["object"], "A keycard");

    // The card on the reader: used up, and the level saved on the way by the floor's save trigger.
    const nlohmann::json swiped = OutDump("offices-swiped.json");
    ASSERT_FALSE(swiped.is_null());
    EXPECT_EQ(swiped["heroine"]["room"], "OpenPlan");
    EXPECT_EQ(State(swiped, "Keycard"), "Used");
    EXPECT_EQ(swiped["dialog"]["text"], "Green. The lock clicks open.");
    ASSERT_EQ(swiped["triggers"].size(), 1u);
    EXPECT_EQ(swiped["triggers"][0]["name"], "OfficeSave_26");
    EXPECT_EQ(swiped["triggers"][0]["fired"], 1);

    // Through the door to the back layer; the locker's handle, then the lift up.
    EXPECT_EQ(shots[2]["rooms"]["ServiceCorridor"]["covered"], false);
    const nlohmann::json lift = OutDump("offices-lift.json");
    ASSERT_FALSE(lift.is_null());
    EXPECT_EQ(lift["heroine"]["state"], "Custom");
    EXPECT_EQ(lift["items"]["Lift"]["entry"], "RideUp");
    EXPECT_EQ(State(lift, "WheelHandle"), "InInventory");
    EXPECT_EQ(lift["items"]["Locker"]["entry"], "LookAt");

    // The wheel, with its handle on: its timeline has the game while she turns it.
    const nlohmann::json& wheel = shots[3];
    EXPECT_EQ(State(wheel, "WheelHandle"), "Used");
    EXPECT_EQ(wheel["items"]["HatchWheel"]["entry"], "Turn");
    EXPECT_EQ(wheel["items"]["HatchWheel"]["actionState"], "TimelineHasControl");
    EXPECT_EQ(wheel["items"]["RoofHatch"]["entry"], "Shut");
    EXPECT_TRUE(Plays(wheel, "Ventilation"));
    EXPECT_FALSE(Plays(wheel, "WallClock"));

    // Out by the roof hatch: the scene ended and the rooftop cutscene is on.
    const nlohmann::json end = OutDump("offices.json");
    ASSERT_FALSE(end.is_null()) << "the walkthrough ends with a dump";
    EXPECT_EQ(end["activeScene"], kRooftop);
    EXPECT_EQ(end["level"]["scene"], kRooftop);
}

TEST_F(OfficesScenario, TheWalkthroughSavedHalfWayContinuesAfterARestartAndFinishesTheLevel)
{
    ASSERT_FALSE(walk.empty());
    const auto before = PlayScript(WalkthroughPart(walk, 0.0f, kHalfWay, 0.0f) + At(kHalfWay + 0.3f, "savelevel"),
                                   {kHalfWay + 0.4f}, {"--scene", kOffices});
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(before[0]["heroine"]["room"], "ServiceCorridor");
    ASSERT_TRUE(std::filesystem::exists(Data("NQ_Level.json")));

    // Started again on the same data folder: the level select, Continue, and the rest of the
    // walkthrough from her walk to the lift on.
    const float shift = kResumed - kHalfWay;
    DumpObjects({"HandleOnHook"});
    const std::string rest = At(3.0f, kFocusTap) + At(4.2f, kFocusTap) + WalkthroughPart(walk, kHalfWay, 1000.0f, shift);
    const auto after = PlayScript(rest, {2.9f, kResumed - 0.1f, 79.5f + shift, 90.0f + shift});
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0]["menu"]["focusedLevel"], 2) << "the level in progress";
    const nlohmann::json& resumed = after[1];
    EXPECT_EQ(resumed["activeScene"], kOffices);
    EXPECT_EQ(resumed["layer"]["current"], "Layer1");
    EXPECT_EQ(resumed["heroine"]["room"], "ServiceCorridor");
    EXPECT_EQ(resumed["heroine"]["position"], before[0]["heroine"]["position"]);
    EXPECT_EQ(resumed["inventory"]["objects"], before[0]["inventory"]["objects"]);
    EXPECT_EQ(resumed["items"]["Locker"]["entry"], "LookAt");
    EXPECT_EQ(resumed["objects"]["HandleOnHook"]["active"], false) << "taken from its hook";
    EXPECT_EQ(resumed["covered"], false);
    const nlohmann::json& wheel = after[2];
    EXPECT_EQ(wheel["heroine"]["room"], "PlantRoom");
    EXPECT_EQ(wheel["items"]["HatchWheel"]["actionState"], "TimelineHasControl");
    EXPECT_EQ(after[3]["activeScene"], kRooftop);
}

TEST_F(OfficesScenario, ADirectStartIntoTheOfficesLogsNoWarningOrError)
{
    const auto dumps = PlayScript("", {kSettled + 1.5f}, {"--scene", kOffices});
    ASSERT_FALSE(dumps[0].is_null());
    EXPECT_EQ(dumps[0]["heroine"]["room"], "OpenPlan");
    EXPECT_EQ(dumps[0]["heroine"]["state"], "StandIdle");
    EXPECT_EQ(dumps[0]["npcs"].size(), 1u);
    ASSERT_FALSE(Read(Data("hush.log")).empty());
    EXPECT_EQ(LogComplaints(), std::vector<std::string>());
}
