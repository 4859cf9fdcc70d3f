#pragma once

// The hush executable's run: it reads the options, sets up the data folder, the log, the engine,
// the screen and the drawing back end, loads the start scene and plays frames until the run ends
// (window closed, quit asked for, SIGTERM or SIGINT, the frame or time limit, or the script's
// quit). Scripted input, screenshots and the state dump hang off the frame loop here. A window
// shows a frame only when what it draws changed and the loop waits out the display's refresh; a
// headless run draws only the frames whose picture is read (its script's screenshots,
// --screenshot's last frame).

#include <functional>
#include <string>
#include <vector>

// What code that plays a whole run from outside (an in-process test, a tool) hangs on it.
struct RunHooks {
    // Once the run's engine exists, before its start scene loads: providers, hooks on the engine.
    std::function<void()> onStart;
    // At the end of every frame, after the frame's screenshots and dumps, with its game time: set
    // up what no script command reaches.
    std::function<void(float gameTime)> onFrame;
    // A headless run draws only the frames a screenshot reads; this draws every frame, as a window
    // does (a window draws every frame in which something drawn changed).
    bool drawEveryFrame = false;
};

// Runs the game; returns the process exit code (0 fine, 2 for a bad option or file).
int RunGame(const std::vector<std::string>& args, const RunHooks& hooks = {});
