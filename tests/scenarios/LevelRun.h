#pragma once

// The fixture of the sample-level scenarios: the hush run on the project's content, in-process and
// headless at the fixed step, from an empty data folder, started straight in the sample level
// "0_b_Prologue" (or, with fromStart, through the start scene, the loading screen and the title
// card, so the game manager with its build settings and menus is there). A test writes a script
// (docs/script.md), plays it and reads the dumps it asked for. The run's frame observer is cleared
// again at the end.

#include "app/GameApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

class LevelRun : public ::testing::Test {
protected:
    static constexpr const char* kLevel = "0_b_Prologue";
    // The cover has lifted and she has landed on the bottom floor by then.
    static constexpr float kSettled = 3.5f;
    // The same moment in a run from the start: the prologue follows the title card at about 10 s.
    static constexpr float kSettledFromStart = 14.0f;

    LevelRun()
        : root(std::filesystem::temp_directory_path() /
               ("hush-level-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
    }
    ~LevelRun() override
    {
        SetRunFrameObserver({});
        std::filesystem::remove_all(root);
    }

    std::string Path(const std::string& name) const { return (root / name).string(); }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Plays script (lines of "at T ...") with a dump at each of dumpTimes and a quit after the
    // last; returns the dumps in order (null for one that was not written).
    std::vector<nlohmann::json> Play(const std::string& script, const std::vector<float>& dumpTimes,
                                     std::vector<std::string> args = {})
    {
        std::string text = script;
        float last = 0.0f;
        for (size_t i = 0; i < dumpTimes.size(); ++i) {
            text += "at " + std::to_string(dumpTimes[i]) + " dump " + Path("dump" + std::to_string(i) + ".json") + "\n";
            last = std::max(last, dumpTimes[i]);
        }
        text += "at " + std::to_string(last + 0.1f) + " quit\n";
        std::ofstream(Path("run.txt")) << text;
        args.insert(args.begin(), {"--headless", "--data-dir", Path("data"), "--script", Path("run.txt")});
        if (!fromStart) args.insert(args.end(), {"--scene", kLevel});
        EXPECT_EQ(RunGame(args), 0);
        std::vector<nlohmann::json> dumps;
        for (size_t i = 0; i < dumpTimes.size(); ++i) {
            const std::string dump = Read(Path("dump" + std::to_string(i) + ".json"));
            dumps.push_back(dump.empty() ? nlohmann::json() : nlohmann::json::parse(dump));
        }
        return dumps;
    }

    static float HeroineX(const nlohmann::json& dump) { return dump["heroine"]["position"][0].get<float>(); }
    static float HeroineY(const nlohmann::json& dump) { return dump["heroine"]["position"][1].get<float>(); }

    std::filesystem::path root;
    bool fromStart = false;
};

// The sample level's start layer: tiles of 1.2 units on a 14 x 8 grid centred on the origin. She
// stands on the bottom floor with her feet at y -3.6 and her tile in row 1; on the upper floor with
// her feet at y 0 and her tile in row 4.
inline float ColumnX(int column) { return 1.2f * (column + 0.5f - 7.0f); }
inline int TileIndex(int row, int column) { return row * 14 + column; }
constexpr float kBottomFeetY = -3.6f;
constexpr float kUpperFeetY = 0.0f;
constexpr float kBottomTapY = -3.0f;
constexpr float kUpperTapY = 0.6f;
