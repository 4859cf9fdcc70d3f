#pragma once

// The fixture of the sample-level scenarios: the hush run on the project's content, in-process and
// headless at the fixed step, from an empty data folder, started straight in the sample level
// "0_b_Prologue" (a direct start: the game manager with its build settings, `--build` among the
// args, and its menus is there as after the start scene). A test writes a script (docs/script.md),
// plays it and reads the dumps it asked for.

#include "scenarios/GameRun.h"

#include "platform/render/RenderTestSupport.h"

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

// The screen point (top-left origin) of a world point under the sample level's room views on the
// 1280 x 720 headless screen: half height 5 at the origin, 72 pixels a unit, with the picture
// standing the desktop interface's camera lift (40 pixels) higher.
constexpr int kViewLiftPixels = 40;
inline int ScreenX(float x) { return static_cast<int>(640.0f + x * 72.0f); }
inline int ScreenY(float y) { return static_cast<int>(360.0f - kViewLiftPixels - y * 72.0f); }

// A script line: the command at that game time.
inline std::string At(float time, const std::string& command) { return "at " + std::to_string(time) + " " + command + "\n"; }
inline std::string TapWorld(float x, float y) { return "tapworld " + std::to_string(x) + " " + std::to_string(y); }
// A tap on the bottom floor's cell row, or the upper floor's, at that column.
inline std::string WalkTo(int column) { return TapWorld(ColumnX(column), kBottomTapY); }
inline std::string WalkToUpper(int column) { return TapWorld(ColumnX(column), kUpperTapY); }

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
