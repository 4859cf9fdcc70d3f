#pragma once

// A timed input script: the parsed form of a text file of "at T <command> ..." lines that drives
// a run (taps, keys, wheel, icon presses, inventory slot clicks, screenshots, dumps, quit). The format is described for
// authors in docs/script.md. An InputScript is a plain value; ScriptPlayer executes one.
//
// A script falls into sections: the lines before the first "scene NAME" line count their times from
// the start of the run, the lines after one from the first frame in which that scene is active. An
// "include FILE" line stands for the lines of another script (less its quit lines), so the
// walkthroughs of single levels can be played one after the other.

#include "platform/input/KeyCode.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class ScriptAction {
    Tap,
    TapWorld,
    DoubleTap,
    DoubleTapWorld,
    Press,
    Release,
    Move,
    Wheel,
    Key,
    KeyDown,
    KeyUp,
    Screenshot,
    Dump,
    Quit,
    Icon,
    Line,
    ItemScreen,
    Slot,
    SaveLevel,
    LowMemory,
    Type,
};

// The command word of an action as written in a script ("tapworld", "keydown").
std::string_view ScriptActionName(ScriptAction action);

struct ScriptCommand {
    float time = 0.0f;              // game seconds, >= 0
    ScriptAction action = ScriptAction::Quit;
    Vector2 point;                  // screen pixels, top-left origin; world units for *world
    float amount = 0.0f;            // wheel: + forward
    KeyCode key = KeyCode::None;    // key, keydown, keyup
    std::string text;               // screenshot and dump file, icon item name, line and item-screen tag, typed text
    std::vector<std::string> words; // line: head and button; itemscreen: picture (optional words)
    int index = 0;                  // slot: the inventory bar's slot, 0 for the first
    int line = 0;                   // 1-based line in the script file
    std::string file;               // the included script it comes from; empty for the script itself
    int section = 0;                // index into InputScript::sections
};

// Where a section's clock starts: the run's start (the first section, with no scene), or the first
// frame, from the previous section's start on, in which the scene is the active one.
struct ScriptSection {
    std::string scene;
    std::string file; // where its "scene" line stands (empty: the script itself)
    int line = 0;
};

struct InputScript {
    std::string fileName;
    std::vector<ScriptCommand> commands; // in file order
    std::vector<ScriptSection> sections; // the first one starts with the run

    // The deepest include chain taken.
    static constexpr int kMaxIncludeDepth = 8;
    // The largest file an include reads.
    static constexpr std::uintmax_t kMaxIncludeBytes = 4 * 1024 * 1024;

    // Parses script text; fileName names it in messages, and the files it includes are found from
    // its folder. Throws GameError(Malformed) with "<file>:<line>: <what>" at the first bad line,
    // in the script or in one it includes.
    static InputScript Parse(std::string_view text, std::string fileName);
    // Reads and parses a file. Throws GameError: NotFound when it does not exist, ReadFailed
    // when it cannot be read, Malformed as Parse does.
    static InputScript LoadFile(const std::string& path);
};
