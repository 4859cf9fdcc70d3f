#pragma once

// The hush executable's run: it reads the options, sets up the data folder, the log, the engine,
// the screen and the drawing back end, loads the start scene and plays frames until the run ends
// (window closed, quit asked for, the frame or time limit, or the script's quit). Scripted input,
// screenshots and the state dump hang off the frame loop here.

#include <functional>
#include <string>
#include <vector>

// Runs the game; returns the process exit code (0 fine, 2 for a bad option or file). onFrame, when
// given, is called at the end of every frame of this run, after the frame's screenshots and dumps,
// with its game time: in-process tests set up through it what no script command reaches.
int RunGame(const std::vector<std::string>& args, const std::function<void(float gameTime)>& onFrame = {});
