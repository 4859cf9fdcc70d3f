#pragma once

// Whole-file reads and writes for the persistent files (saves, settings, service stand-ins).
// Writes replace the target atomically: the new text goes to a temporary file beside the target
// ("<target>.tmp-<pid>-<n>"), is flushed to the disk, then renamed over the target, so a crash or a
// failed write leaves the old file whole; a kill between the two leaves the temporary, which
// RemoveStaleTemporaries clears at the next start. A full disk (ENOSPC, EDQUOT) reports ErrorCode::DiskFull, every other write failure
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
    // Renames path (a file, a link or anything else in its place) to path + suffix, or, when that
    // name is taken, to path + suffix + "-2", "-3" ...; never replaces an entry. Gives the new path
    // in movedTo. NotFound when nothing is at path, WriteFailed when it cannot be moved.
    static GameError MoveAside(const std::string& path, const std::string& suffix, std::string* movedTo = nullptr);

    // What RemoveStaleTemporaries did with one temporary of an earlier write.
    struct StaleTemporary {
        std::string name;  // file name in the folder
        GameError error;   // why it could not be removed; ok when it was
    };
    // Removes the temporaries of interrupted writes directly in folder: regular files named
    // "<name>.tmp-<pid>-<n>" (digits only) whose process is gone, or whose pid now belongs to a
    // process that is not this game (a reused pid). A running game process, this one included,
    // keeps its temporaries. Where the processes cannot be inspected, a running pid keeps them.
    static std::vector<StaleTemporary> RemoveStaleTemporaries(const std::string& folder);
    // The pid a temporary's name carries, or 0 when the name is not one of ours.
    static int TemporaryOwner(std::string_view fileName);

    // Tests: simulate failures at write stages. Replaces any previous hook.
    static void SetFaultHook(FaultHook hook);
    static void ClearFaultHook();
};
