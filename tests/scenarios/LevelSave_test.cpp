// The level save as a player meets it: she plays part of the warehouse ("1_a_Arrival"), the level
// is saved and the game quits; the next start on the same data folder opens the level select, and
// Continue puts her back where she stood, on the layer she was on, with the rooms she had seen, the
// items and the inventory as she left them. A damaged level file starts the level fresh, and the
// test save is refused while she is busy at an item.

#include "scenarios/LevelRun.h"

#include "characters/MC_Script.h"
#include "core/layer/GameLayer.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "core/level/SaveFinderGameObject.h"
#include "flow/layer/GameLayerController.h"
#include "platform/engine/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/StateDump.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/TileGroupScript.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kArrival = "1_a_Arrival";
// The focused level of the level select, and in its play layer the Continue button (1280 x 720).
constexpr const char* kFocusTap = "tap 390 260";

// A walkthrough's lines up to time until, without its screenshots, dumps and comments.
std::string WalkthroughUntil(float until, const char* walkthrough = "arrival.txt")
{
    std::ifstream file(std::string(HUSH_SOURCE_DIR) + "/content/scripts/" + walkthrough);
    std::stringstream in;
    in << file.rdbuf();
    std::string out;
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string at, command;
        float t = 0.0f;
        if (!(words >> at >> t >> command) || at != "at" || t > until || command == "screenshot" || command == "dump") continue;
        out += line + "\n";
    }
    return out;
}

// The keys of a JSON object in the order of the text.
std::vector<std::string> Keys(const nlohmann::ordered_json& object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Every entry of an action list ("savedSceneActions") anywhere in a level file.
void ActionEntries(const nlohmann::ordered_json& node, std::vector<nlohmann::ordered_json>& out)
{
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.key() == "savedSceneActions")
                for (const auto& entry : it.value()) out.push_back(entry);
            ActionEntries(it.value(), out);
        }
    } else if (node.is_array()) {
        for (const auto& entry : node) ActionEntries(entry, out);
    }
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
    // Adds the dump key "saved" to the runs: her horizontal scale, whether the level's music bed and
    // the offices' corridor sting are switched on and play, and the footstep mixer group of every
    // tile group by "<layer>/<group>".
    void DumpSavedParts()
    {
        hooks.onStart = [] {
            StateDump::SetProvider("saved", [] {
                nlohmann::ordered_json out = nlohmann::ordered_json::object();
                LevelContext* level = LevelContext::Current();
                if (MC_Script* her = level ? level->Heroine<MC_Script>() : nullptr) out["scaleX"] = her->transform().localScale().x;
                nlohmann::ordered_json mixers = nlohmann::ordered_json::object();
                if (Engine* engine = Engine::Current())
                    engine->ForEachObject(true, [&](GameObject& o) {
                        if (o.name() == "MusicBed" || o.name() == "CorridorSting") {
                            const AudioSource* source = o.GetComponent<AudioSource>();
                            out[o.name() == "MusicBed" ? "musicBed" : "sting"] = o.activeSelf();
                            out[o.name() == "MusicBed" ? "musicBedPlays" : "stingPlays"] = source && source->isPlaying();
                        }
                        const TileGroupScript* group = o.GetComponent<TileGroupScript>();
                        const GameLayer* layer = group ? o.GetComponentInParent<GameLayer>(true) : nullptr;
                        if (layer) mixers[layer->name() + "/" + o.name()] = group->groundAudioMixer;
                    });
                out["mixers"] = mixers;
                return out;
            });
        };
    }

    // The second start on the same data folder: the level select, its focused level (the one in
    // progress) and Continue in its play layer; a dump once the level has started.
    nlohmann::json Continue(float resumed = 9.0f)
    {
        const auto dumps = PlayScript(At(3.0f, kFocusTap) + At(4.2f, kFocusTap), {2.9f, 4.0f, resumed});
        EXPECT_EQ(dumps[0]["menu"]["state"], "Level");
        EXPECT_EQ(dumps[1]["menu"]["layer"], "Play");
        return dumps[2];
    }
};

TEST_F(LevelSaveScenario, AfterARestartTheWarehouseContinuesWhereSheStood)
{
    // She has cut the store camera off, taken the key and climbed to the Gallery of the back layer.
    DumpSavedParts();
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
    ASSERT_EQ(before[0]["heroine"]["facingRight"], false);
    EXPECT_EQ(after["heroine"]["facingRight"], false);
    EXPECT_EQ(after["saved"]["scaleX"], -1.0);
    // The level's music bed starts by itself and carries no music marker, so the resumed level goes
    // on with its music.
    const nlohmann::ordered_json file = nlohmann::ordered_json::parse(Read(Data("NQ_Level.json")));
    EXPECT_EQ(Keys(file), (std::vector<std::string>{"useIntroTimeline", "savedMainCharacter", "savedInventory", "savedLayerController",
                                                    "savedDataOutsideGameLayers", "savedDataMusicRoot", "timeLineToStartAfterSave"}));
    std::vector<nlohmann::ordered_json> actions;
    ActionEntries(file, actions);
    ASSERT_FALSE(actions.empty());
    for (const auto& action : actions) EXPECT_EQ(Keys(action), (std::vector<std::string>{"savedName", "isActive"})) << action.dump();
    EXPECT_TRUE(file["savedDataMusicRoot"].empty());
    EXPECT_EQ(before[0]["saved"]["musicBed"], true);
    EXPECT_EQ(after["saved"]["musicBed"], true);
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

TEST_F(LevelSaveScenario, TheTileGroupsTakeBackTheirFootstepMixerGroupsFromTheLevelFile)
{
    DumpSavedParts();
    const auto before = PlayScript(WalkthroughUntil(58.0f) + At(58.2f, "savelevel"), {58.2f}, {"--scene", kArrival});
    ASSERT_EQ(before.size(), 1u);
    nlohmann::json file = nlohmann::json::parse(Read(Data("NQ_Level.json")));
    // The ground group of each layer that the scene brings (the other groups are made as the level
    // starts, after the restore): its record names another mixer group; at load it has none yet.
    const std::string footsteps = "mixers/Game.json#Footsteps";
    struct Case {
        const char* key;
        const char* saved;
        std::string resumed;
    };
    const Case cases[] = {
        {"Layer0/GroundGroup_0", "Effects", "mixers/Game.json#Master/Level/Effects"}, // the first group that holds the name
        {"Layer1/GroundGroup_0", "Master", footsteps},                                // "Master" gives the footstep group
    };
    nlohmann::json& layers = file["savedLayerController"]["savedGameLayers"];
    for (std::size_t l = 0; l < std::size(cases); ++l) {
        bool found = false;
        for (nlohmann::json& group : layers[l]["saveDataTileMap"]["savedTileGroups"])
            if ("Layer" + std::to_string(l) + "/" + group["savedName"].get<std::string>() == cases[l].key) {
                group["audioMixerName"] = cases[l].saved;
                found = true;
            }
        ASSERT_TRUE(found) << cases[l].key;
    }
    Write(Data("NQ_Level.json"), file.dump());

    const nlohmann::json after = Continue();
    ASSERT_EQ(after["layer"]["current"], "Layer1") << "the file was taken";
    for (const Case& c : cases) EXPECT_EQ(after["saved"]["mixers"][c.key], c.resumed) << c.saved;
    // A fresh start gives every group the footstep group.
    for (const auto& [key, mixer] : before[0]["saved"]["mixers"].items()) EXPECT_EQ(mixer, footsteps) << key;
}

namespace {

// Every save-finder marker below the game layers, as "<object path> <kind>", in hierarchy order.
std::vector<std::string> LayerMarkers(GameObject& layers)
{
    std::vector<std::string> out;
    for (SaveFinderGameObject* marker : layers.GetComponentsInChildren<SaveFinderGameObject>(true)) {
        std::string path;
        for (GameObject* o = marker->gameObject(); o; o = o->parent()) path = "/" + o->name() + path;
        out.push_back(path + " " + marker->TypeName());
    }
    return out;
}

} // namespace

TEST_F(LevelSaveScenario, TheMarkerPassOfTheLayersGivesTheSampleLevelsTheirMarkersOnce)
{
    // Once each level has started: the markers the content carries; the layers' pass run over
    // them, which adds none; then the level's whole pass, which takes every marker off and has the
    // layers put back the same ones.
    for (const char* scene : {"0_b_Prologue", "1_a_Arrival"}) {
        SCOPED_TRACE(scene);
        auto seen = std::make_shared<std::vector<std::vector<std::string>>>();
        hooks.onFrame = [seen](float time) {
            LevelContext* level = LevelContext::Current();
            auto* controller = level ? level->Layers<GameLayerController>() : nullptr;
            auto* manager = level ? level->Level<LevelManager>() : nullptr;
            if (!seen->empty() || time < 1.0f || !controller || !manager) return;
            GameObject& root = *controller->gameObject();
            seen->push_back(LayerMarkers(root));
            controller->MakeGameObjectsSavable();
            seen->push_back(LayerMarkers(root));
            manager->UpdateSaveObjects();
            seen->push_back(LayerMarkers(root));
        };
        PlayScript("", {1.5f}, {"--scene", scene});
        ASSERT_EQ(seen->size(), 3u);
        EXPECT_FALSE((*seen)[0].empty());
        EXPECT_EQ((*seen)[1], (*seen)[0]) << "no marker twice";
        std::vector<std::string> content = (*seen)[0], rebuilt = (*seen)[2];
        std::sort(content.begin(), content.end());
        std::sort(rebuilt.begin(), rebuilt.end());
        EXPECT_EQ(rebuilt, content);
    }
}

TEST_F(LevelSaveScenario, ThePrologueStartsOverSoItsTestSaveWritesNoLevelFileAndLeavesAnotherLevelsSave)
{
    // The warehouse saved, then the prologue played and its test save asked for.
    PlayScript(WalkthroughUntil(58.0f) + At(58.2f, "savelevel"), {58.2f}, {"--scene", kArrival});
    const std::string warehouse = Read(Data("NQ_Level.json"));
    const std::string info = Read(Data("NQ_Info.data"));
    ASSERT_FALSE(warehouse.empty());
    PlayScript(At(4.0f, "savelevel"), {4.1f}, {"--scene", "0_b_Prologue"});
    EXPECT_NE(Read(Data("hush.log")).find("Save not possible in 0_b_Prologue: the level starts over when it is played again"),
              std::string::npos);
    EXPECT_EQ(Read(Data("NQ_Level.json")), warehouse);
    EXPECT_EQ(nlohmann::json::parse(Read(Data("NQ_Info.data")))["savedLevelScene"], nlohmann::json::parse(info)["savedLevelScene"]);
}

TEST_F(LevelSaveScenario, TheCorridorsLevelSaveTriggerSavesAgainOnlyAfterItsTwentySeconds)
{
    // 1_a_Arrival: she walks into the corridor, past its level save trigger, three times; the
    // corridor guard sends her back to the Entrance each time.
    DumpLevelFileTime();
    const std::string corridor = "tapworld " + std::to_string(1.2f * (4 + 0.5f - 7.0f)) + " -3.0";
    const float t = 3.5f;
    const auto dumps = PlayScript(At(t, corridor) + At(t + 6.0f, corridor) + At(t + 26.0f, corridor),
                                  {t + 5.9f, t + 11.9f, t + 29.0f}, {"--scene", kArrival});
    ASSERT_EQ(dumps.size(), 3u);
    for (const auto& d : dumps) ASSERT_FALSE(d.is_null());
    ASSERT_FALSE(dumps[0]["levelFile"].is_null()) << "saved on the first entry";
    EXPECT_EQ(dumps[1]["levelFile"], dumps[0]["levelFile"]) << "within 20 s it writes nothing";
    EXPECT_NE(dumps[2]["levelFile"], dumps[0]["levelFile"]) << "after them it saves again";
    // The trigger's starts ("Trigger started "): none on the re-entry within 20 s.
    const auto fired = [](const nlohmann::json& dump) {
        for (const auto& trigger : dump["triggers"])
            if (trigger["name"] == "CorridorSave_18") return trigger["fired"];
        return nlohmann::json();
    };
    EXPECT_EQ(fired(dumps[0]), 1);
    EXPECT_EQ(fired(dumps[1]), 1);
    EXPECT_EQ(fired(dumps[2]), 2);
}

TEST_F(LevelSaveScenario, TheOfficesCorridorStingIsKeptAsMusicAndNotPlayedAgainWhenTheLevelContinues)
{
    // 2_a_Offices: through the service door, a step into the corridor switches the sting on; the
    // level is saved while it plays over the music bed.
    DumpSavedParts();
    const auto before = PlayScript(WalkthroughUntil(54.0f, "offices.txt") + At(54.5f, "savelevel"), {54.4f},
                                   {"--scene", "2_a_Offices"});
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(before[0]["heroine"]["room"], "ServiceCorridor");
    ASSERT_EQ(before[0]["saved"]["sting"], true);
    ASSERT_EQ(before[0]["saved"]["stingPlays"], true);
    ASSERT_EQ(before[0]["saved"]["musicBedPlays"], true);

    const nlohmann::json file = nlohmann::json::parse(Read(Data("NQ_Level.json")));
    ASSERT_EQ(file["savedDataMusicRoot"].size(), 1u);
    const nlohmann::json& record = file["savedDataMusicRoot"][0];
    EXPECT_EQ(record["savedName"], "CorridorSting");
    EXPECT_EQ(record["isPlaying"], true);
    EXPECT_GT(record["time"].get<float>(), 0.0f);

    // Continued: she stands in the corridor again, the sting stays off, the bed plays on.
    const nlohmann::json after = Continue(9.5f);
    EXPECT_EQ(after["activeScene"], "2_a_Offices");
    EXPECT_EQ(after["heroine"]["room"], "ServiceCorridor");
    EXPECT_EQ(after["saved"]["sting"], false);
    EXPECT_EQ(after["saved"]["stingPlays"], false);
    EXPECT_EQ(after["saved"]["musicBed"], true);
    EXPECT_EQ(after["saved"]["musicBedPlays"], true);
}
