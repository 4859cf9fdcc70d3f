#pragma once

// The persistent data folder: where save files, settings, logs and the stand-in services keep their
// files between runs. The folder is `$XDG_DATA_HOME/hush` (when that variable holds an absolute
// path), else `$HOME/.local/share/hush`; the `--data-dir` option overrides it for the whole run.
// Process-wide; tests point it at a temporary folder and call Reset() afterwards.

#include "platform/base/GameError.h"

#include <string>
#include <string_view>

class DataFolder {
public:
    // The folder in use: the override when set, else the XDG default. It may not exist yet.
    static std::string Path();
    // Overrides the folder (the `--data-dir` option); an empty path restores the default.
    static void SetPath(std::string_view dir);
    // Creates the folder and its parents; ok when it already exists, an error when a file is in
    // the way or creation fails (DiskFull on a full disk).
    static GameError Ensure();
    // The path of a file directly in the folder.
    static std::string File(std::string_view name);
    // Drops the override (tests).
    static void Reset();
};
