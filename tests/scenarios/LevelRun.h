#pragma once

// The fixture of the sample-level scenarios: the hush run on the project's content, in-process and
// headless at the fixed step, from an empty data folder, started straight in the sample level
// "0_b_Prologue" (a direct start: the game manager with its build settings, `--build` among the
// args, and its menus is there as after the start scene). A test writes a script (docs/script.md),
// plays it and reads the dumps it asked for.

#include "scenarios/GameRun.h"

#include "characters/MC_Script.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StateDump.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/InputField.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class LevelRun : public GameRun {
protected:
    static constexpr const char* kLevel = "0_b_Prologue";
    // The cover has lifted and she has landed on the bottom floor by then.
    static constexpr float kSettled = 3.5f;

    // Plays script (lines of "at T ...") with a dump at each of dumpTimes and a quit after the
    // last; returns the dumps in order (null for one that was not written).
    std::vector<nlohmann::json> Play(const std::string& script, const std::vector<float>& dumpTimes,
                                     std::vector<std::string> args = {})
    {
        args.insert(args.end(), {"--scene", kLevel});
        return PlayScript(script, dumpTimes, std::move(args));
    }

    // The dump a walkthrough wrote beside its screenshot out/<shot> (null when there is none);
    // the picture must show something, not a cover.
    nlohmann::json ShotDump(const std::string& shot) const;
    // Plays a walkthrough script (its "out/" moved into the test folder) started in scene (empty:
    // the start scene), with a dump beside each screenshot, of the same frame; the run's exit code.
    int PlayWalkthrough(const std::string& script, const std::string& scene);
    // The dumps beside the walkthrough's screenshots, which must be out/<shot> of shots in order.
    std::vector<nlohmann::json> ShotDumps(const std::string& script, const std::vector<std::string>& shots) const;
    // The dump written at out/<file>; null when there is none.
    nlohmann::json OutDump(const std::string& file) const
    {
        const std::string text = Read(Path("out/" + file));
        return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
    }

    // Adds the dump key "objects" to the runs: per object of these names (the last one of a name in
    // load order), whether it is active in the scene, and for one with an audio source whether that
    // plays.
    void DumpObjects(std::vector<std::string> names)
    {
        hooks.onStart = [names] {
            StateDump::SetProvider("objects", [names] {
                nlohmann::ordered_json out = nlohmann::ordered_json::object();
                if (Engine* engine = Engine::Current())
                    engine->ForEachObject(true, [&](GameObject& o) {
                        if (std::find(names.begin(), names.end(), o.name()) == names.end()) return;
                        out[o.name()] = {{"active", o.activeInHierarchy()}};
                        if (auto* source = o.GetComponent<AudioSource>()) out[o.name()]["playing"] = source->isPlaying();
                        if (auto* field = o.GetComponent<InputField>()) {
                            out[o.name()]["text"] = field->text;
                            out[o.name()]["focused"] = field->isFocused();
                        }
                    });
                return out;
            });
        };
    }

    // Hooks step into every frame of the next run once the level manager and the heroine are there
    // (a test standing in for a timeline that drives them).
    void OnLevelFrame(std::function<void(LevelManager& level, MC_Script& heroine, float time)> step)
    {
        hooks.onFrame = [step](float time) {
            LevelContext* context = LevelContext::Current();
            LevelManager* level = context ? context->Level<LevelManager>() : nullptr;
            MC_Script* mc = context ? context->Heroine<MC_Script>() : nullptr;
            if (level && mc) step(*level, *mc, time);
        };
    }

    static float HeroineX(const nlohmann::json& dump) { return dump["heroine"]["position"][0].get<float>(); }
    static float HeroineY(const nlohmann::json& dump) { return dump["heroine"]["position"][1].get<float>(); }
};

// The sample level's start layer: tiles of 1.2 units on a 14 x 8 grid centred on the origin. She
// stands on the bottom floor with her feet at y -3.6 and her tile in row 1; on the upper floor with
// her feet at y 0 and her tile in row 4.
// The dump's playing timelines, less the Loft's clock, whose pendulum swings on the prologue's
// start layer all along.
inline nlohmann::json Cutscenes(const nlohmann::json& dump)
{
    nlohmann::json out = nlohmann::json::array();
    for (const auto& timeline : dump["timelines"])
        if (timeline["name"] != "Clock") out.push_back(timeline);
    return out;
}

// The entry of a dump's list (guards, npcs, cameras...) with that name; null when there is none.
inline const nlohmann::json& Named(const nlohmann::json& list, const std::string& name)
{
    static const nlohmann::json none;
    if (list.is_array())
        for (const nlohmann::json& entry : list)
            if (entry["name"] == name) return entry;
    return none;
}

inline float ColumnX(int column) { return 1.2f * (column + 0.5f - 7.0f); }
inline int TileIndex(int row, int column) { return row * 14 + column; }
constexpr float kBottomFeetY = -3.6f;
constexpr float kUpperFeetY = 0.0f;
constexpr float kBottomTapY = -3.0f;
constexpr float kUpperTapY = 0.6f;

// The screen point (top-left origin) of a world point under the sample level's room views on the
// 1280 x 720 headless screen: half height 5 at the origin, 72 pixels a unit, with the picture
// standing the desktop interface's camera lift (40 pixels) higher.
constexpr int kViewLiftPixels = 40;
inline int ScreenX(float x) { return static_cast<int>(640.0f + x * 72.0f); }
inline int ScreenY(float y) { return static_cast<int>(360.0f - kViewLiftPixels - y * 72.0f); }

// A script line: the command at that game time.
inline std::string At(float time, const std::string& command) { return "at " + std::to_string(time) + " " + command + "\n"; }
// The worker's record in a dump's figures, or null when the dump has none.
inline const nlohmann::json& Worker(const nlohmann::json& dump)
{
    static const nlohmann::json none;
    for (const auto& npc : dump["npcs"])
        if (npc["name"] == "Worker") return npc;
    return none;
}

// A tap anywhere closes a line of a dialogue or a description.
constexpr const char* kClose = "tap 640 500";
inline std::string TapWorld(float x, float y) { return "tapworld " + std::to_string(x) + " " + std::to_string(y); }
// A tap on the bottom floor's cell row, or the upper floor's, at that column.
inline std::string WalkTo(int column) { return TapWorld(ColumnX(column), kBottomTapY); }
inline std::string WalkToUpper(int column) { return TapWorld(ColumnX(column), kUpperTapY); }

// The screenshots of a walkthrough script, by file (as written in the script), with their times.
inline std::vector<std::pair<std::string, std::string>> Screenshots(const std::string& script)
{
    std::vector<std::pair<std::string, std::string>> shots;
    std::smatch m;
    for (auto it = script.cbegin(); std::regex_search(it, script.cend(), m, std::regex(R"(at (\S+)\s+screenshot (\S+))")); it = m.suffix().first)
        shots.emplace_back(m[2].str(), m[1].str());
    return shots;
}

// The share of the picture's pixels that are brighter than a dark wall (a cover or a black frame has none).
inline double LitShare(const PngPixels& png)
{
    std::size_t lit = 0;
    const auto& b = png.bytes();
    for (std::size_t i = 0; i + 3 < b.size(); i += 4) lit += (b[i] + b[i + 1] + b[i + 2]) / 3 > 100;
    return b.empty() ? 0.0 : static_cast<double>(lit) / static_cast<double>(b.size() / 4);
}

// The mean brightness (0..255) of a small square of the picture around a point (top-left origin).
inline double BrightnessAround(const PngPixels& png, int cx, int cy, int half)
{
    double sum = 0.0;
    int count = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * png.width() + x) * 4;
            sum += (png.bytes()[i] + png.bytes()[i + 1] + png.bytes()[i + 2]) / 3.0;
            ++count;
        }
    return sum / count;
}

inline nlohmann::json LevelRun::ShotDump(const std::string& shot) const
{
    const PngPixels png(Path("out/" + shot));
    EXPECT_GT(png.width(), 0) << shot;
    EXPECT_GT(LitShare(png), 0.005) << shot << ": something to see, not a cover";
    return OutDump(shot + ".json");
}

// A walkthrough script with its "out/" moved into the folder out and a dump beside each screenshot,
// of the same frame (on the next line, so in the screenshot's section).
inline std::string Redirected(const std::string& script, const std::string& out)
{
    std::istringstream in(script);
    std::string text;
    const std::regex shot(R"(^(at\s+\S+)\s+screenshot\s+(\S+))");
    for (std::string line; std::getline(in, line);) {
        text += line + "\n";
        std::smatch m;
        if (std::regex_search(line, m, shot)) text += m[1].str() + " dump " + m[2].str() + ".json\n";
    }
    return std::regex_replace(text, std::regex(R"((\s)out/)"), "$1" + out + "/");
}

inline int LevelRun::PlayWalkthrough(const std::string& script, const std::string& scene)
{
    Write(Path("walk.txt"), Redirected(script, Path("out")));
    std::vector<std::string> args = {"--headless", "--data-dir", Path("data"), "--script", Path("walk.txt")};
    if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
    return RunGame(args);
}

inline std::vector<nlohmann::json> LevelRun::ShotDumps(const std::string& script, const std::vector<std::string>& shots) const
{
    std::vector<std::string> written;
    for (const auto& [file, at] : Screenshots(script)) written.push_back(file);
    std::vector<std::string> expected;
    for (const std::string& shot : shots) expected.push_back("out/" + shot);
    EXPECT_EQ(written, expected) << "a step for each screenshot";
    std::vector<nlohmann::json> dumps;
    for (const std::string& shot : shots) dumps.push_back(ShotDump(shot));
    return dumps;
}
