#pragma once

// A timed input script: the parsed form of a text file of "at T <command> ..." lines that drives
// a run (taps, keys, wheel, icon presses, inventory slot clicks, screenshots, dumps, quit). The format is described for
// authors in docs/script.md. An InputScript is a plain value; ScriptPlayer executes one.

#include "platform/input/KeyCode.h"
#include "platform/math/Vector.h"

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
};

// The command word of an action as written in a script ("tapworld", "keydown").
std::string_view ScriptActionName(ScriptAction action);

struct ScriptCommand {
    float time = 0.0f;              // game seconds, >= 0
    ScriptAction action = ScriptAction::Quit;
    Vector2 point;                  // screen pixels, top-left origin; world units for *world
    float amount = 0.0f;            // wheel: + forward
    KeyCode key = KeyCode::None;    // key, keydown, keyup
    std::string text;               // screenshot and dump file, icon item name, line and item-screen tag
    std::vector<std::string> words; // line: head and button; itemscreen: picture (optional words)
    int index = 0;                  // slot: the inventory bar's slot, 0 for the first
    int line = 0;                   // 1-based line in the script file
};

struct InputScript {
    std::string fileName;
    std::vector<ScriptCommand> commands; // in file order

    // Parses script text; fileName is only used in messages. Throws GameError(Malformed) with
    // "<fileName>:<line>: <what>" at the first bad line.
    static InputScript Parse(std::string_view text, std::string fileName);
    // Reads and parses a file. Throws GameError: NotFound when it does not exist, ReadFailed
    // when it cannot be read, Malformed as Parse does.
    static InputScript LoadFile(const std::string& path);
};
