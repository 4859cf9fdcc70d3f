// The level save as a player meets it: she plays part of the warehouse ("1_a_Arrival"), the level
// is saved and the game quits; the next start on the same data folder opens the level select, and
// Continue puts her back where she stood, on the layer she was on, with the rooms she had seen, the
// items and the inventory as she left them. A damaged level file starts the level fresh, and the
// test save is refused while she is busy at an item.

#include "scenarios/GameRun.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kArrival = "1_a_Arrival";
// The focused level of the level select, and in its play layer the Continue button (1280 x 720).
constexpr const char* kFocusTap = "tap 390 260";

std::string At(float t, const std::string& command) { return "at " + std::to_string(t) + " " + command + "\n"; }

// The walkthrough's lines up to time until, without its screenshots and dumps.
std::string WalkthroughUntil(float until)
{
    std::ifstream file(std::string(HUSH_SOURCE_DIR) + "/content/scripts/arrival.txt");
    std::stringstream in;
    in << file.rdbuf();
    std::string out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string at, command;
        float t = 0.0f;
        if (!(words >> at >> t >> command) || at != "at" || t > until || command == "screenshot" || command == "dump") continue;
        out += line + "\n";
    }
    return out;
}

// What a resumed level gives back of a dump: the parts the level save keeps.
nlohmann::json Kept(const nlohmann::json& d)
{
    // The item she has just used still names its spent action in a running level until it is
    // looked at again; the save keeps that action switched off (checked on its own below).
    nlohmann::json items = nlohmann::json::object();
    for (const auto& [name, item] : d["items"].items())
        if (name != "KeyHook") items[name] = {item["entry"], item["actionKind"]};
    nlohmann::json guards = nlohmann::json::array();
    for (const nlohmann::json& g : d["guards"]) guards.push_back({g["name"], g["position"], g["facing"], g["state"]});
    nlohmann::json npcs = nlohmann::json::array();
    for (const nlohmann::json& n : d["npcs"]) npcs.push_back({n["name"], n["position"], n["layer"], n["active"], n["tint"]});
    const nlohmann::json& her = d["heroine"];
    return {{"scene", d["activeScene"]},
            {"layer", d["layer"]["current"]},
            {"rooms", d["rooms"]},
            {"heroine", {her["position"], her["facingRight"], her["room"], her["tile"]}},
            {"items", items},
            {"inventory", d["inventory"]["objects"]},
            {"triggers", d["triggers"]},
            {"cameras", d["cameras"]},
            {"guards", guards},
            {"npcs", npcs}};
}

} // namespace

class LevelSaveScenario : public GameRun {
protected:
    // The second start on the same data folder: the level select, its focused level (the one in
    // progress) and Continue in its play layer; a dump once the level has started.
    nlohmann::json Continue()
    {
        const auto dumps = PlayScript(At(3.0f, kFocusTap) + At(4.2f, kFocusTap), {2.9f, 4.0f, 9.0f});
        EXPECT_EQ(dumps[0]["menu"]["state"], "Level");
        EXPECT_EQ(dumps[1]["menu"]["layer"], "Play");
        return dumps[2];
    }
};

TEST_F(LevelSaveScenario, AfterARestartTheWarehouseContinuesWhereSheStood)
{
    // She has cut the store camera off, taken the key and climbed to the Gallery of the back layer.
    const auto before = PlayScript(WalkthroughUntil(78.0f) + At(78.2f, "savelevel"), {78.2f}, {"--scene", kArrival});
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(before[0]["layer"]["current"], "Layer1");
    ASSERT_EQ(before[0]["heroine"]["room"], "Gallery");
    ASSERT_TRUE(std::filesystem::exists(Data("NQ_Level.json")));

    const nlohmann::json after = Continue();
    EXPECT_EQ(Kept(after), Kept(before[0])) << "before " << Kept(before[0]).dump() << "\nafter  " << Kept(after).dump();
    // The key was taken: its hook offers nothing again.
    EXPECT_EQ(after["items"]["KeyHook"]["entry"], "");
    // Facing left, exactly.
    EXPECT_EQ(after["heroine"]["facingRight"], before[0]["heroine"]["facingRight"]);
    EXPECT_EQ(after["covered"], false);
    EXPECT_EQ(after["inputState"], "GameUserInput");
}

TEST_F(LevelSaveScenario, ADamagedLevelFileStartsTheLevelFreshAndIsNotHalfRestored)
{
    // A level saved on the back layer.
    PlayScript(WalkthroughUntil(58.0f) + At(58.2f, "savelevel"), {58.2f}, {"--scene", kArrival});
    const std::string saved = Read(Data("NQ_Level.json"));
    ASSERT_NE(saved.find("savedLayerController"), std::string::npos);
    nlohmann::json wrongDeep = nlohmann::json::parse(saved);
    wrongDeep["savedLayerController"]["savedGameLayers"][1]["savedRoomManager"]["savedRooms"][0]["isReavealed"] = "yes";
    nlohmann::json noLayers = nlohmann::json::parse(saved);
    noLayers.erase("savedLayerController");
    struct Case {
        const char* label;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"cut short", saved.substr(0, saved.size() / 2)},
        {"a value of the wrong kind deep in a layer", wrongDeep.dump()},
        {"a record missing", noLayers.dump()},
    };
    const std::string progress = Read(Data("NQ_Game.json"));
    const std::string info = Read(Data("NQ_Info.data"));
    for (const Case& c : cases) {
        Write(Data("NQ_Game.json"), progress);
        Write(Data("NQ_Info.data"), info);
        Write(Data("NQ_Level.json"), c.text);
        const nlohmann::json after = Continue();
        EXPECT_EQ(after["activeScene"], kArrival) << c.label;
        // Fresh: on the front layer in the Entrance, where the level starts.
        EXPECT_EQ(after["layer"]["current"], "Layer0") << c.label;
        EXPECT_EQ(after["heroine"]["room"], "Entrance") << c.label;
        EXPECT_EQ(after["inventory"]["objects"]["Pliers"]["state"], "NotFound") << c.label;
        EXPECT_NE(Read(Data("hush.log")).find("LoadLevelSaveData"), std::string::npos) << c.label;
    }
}

TEST_F(LevelSaveScenario, TheTestSaveIsRefusedWhileSheIsBusyAtAnItem)
{
    // At 6.5 s she is at the toolbox, taking the pliers.
    PlayScript(WalkthroughUntil(6.0f) + At(6.5f, "savelevel"), {6.6f}, {"--scene", kArrival});
    EXPECT_NE(Read(Data("hush.log"))
                  .find("Save not possible when an action is in progress. Try to save again when the action is done. Name: Toolbox"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Data("NQ_Level.json")));
}
