#pragma once

// Whole-file reads and writes for the persistent files (saves, settings, service stand-ins).
// Writes replace the target atomically: the new text goes to a temporary file beside the target,
// is flushed to the disk, then renamed over the target, so a crash or a failed write leaves the old
// file whole. A full disk (ENOSPC, EDQUOT) reports ErrorCode::DiskFull, every other write failure
// ErrorCode::WriteFailed, both with the system's error text as the cause. Stateless apart from the
// test fault hook; single-threaded like the rest of the engine.

#include "platform/base/GameError.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The steps of an atomic write, in order, as seen by the fault hook.
enum class WriteStage { Open, Write, Flush, Rename };

class FileStore {
public:
    static constexpr std::size_t kDefaultReadLimit = 64u * 1024u * 1024u;

    // Returns the errno to simulate at a stage of a write to `path` (the target, not the temporary),
    // or 0 to let the stage run.
    using FaultHook = std::function<int(const std::string& path, WriteStage stage)>;

    // True when path names a regular file (symbolic links followed).
    static bool Exists(const std::string& path);
    // Reads the whole file into out. NotFound when absent, TooLarge past maxBytes, ReadFailed on
    // any other failure (a folder, no permission, an I/O error). out is untouched on error.
    static GameError ReadText(const std::string& path, std::string& out, std::size_t maxBytes = kDefaultReadLimit);
    static GameError ReadBytes(const std::string& path, std::vector<std::uint8_t>& out,
                               std::size_t maxBytes = kDefaultReadLimit);
    // Replaces path with text atomically. The folder must exist. On failure the old file (if any)
    // is intact and no temporary is left behind.
    static GameError WriteAtomic(const std::string& path, std::string_view text);
    // Removes a file; an absent file is fine. WriteFailed when it cannot be removed.
    static GameError Delete(const std::string& path);
    // Creates a folder and its parents; ok when it exists. WriteFailed when a file is in the way.
    static GameError CreateFolder(const std::string& path);

    // Tests: simulate failures at write stages. Replaces any previous hook.
    static void SetFaultHook(FaultHook hook);
    static void ClearFaultHook();
};
