#pragma once

// The fixture of the sample-level scenarios: the hush run on the project's content, in-process and
// headless at the fixed step, from an empty data folder, started straight in the sample level
// "0_b_Prologue" (a direct start: the game manager with its build settings, `--build` among the
// args, and its menus is there as after the start scene). A test writes a script (docs/script.md),
// plays it and reads the dumps it asked for.

#include "scenarios/GameRun.h"

#include <nlohmann/json.hpp>
#include <string>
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

    static float HeroineX(const nlohmann::json& dump) { return dump["heroine"]["position"][0].get<float>(); }
    static float HeroineY(const nlohmann::json& dump) { return dump["heroine"]["position"][1].get<float>(); }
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
