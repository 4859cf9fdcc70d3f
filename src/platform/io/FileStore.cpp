/*
 * Reads whole files through one size-limited template and replaces files by way of a temporary
 * that is written, flushed, closed and renamed, in that order. Each stage first asks the fault
 * hook for an errno, so a simulated failure takes the same clean-up path as a real one. The
 * temporary's name carries the writer's pid, which is what lets a later sweep of the folder tell
 * abandoned files from those of a running process. The hook and the name counter are the only
 * state kept between calls, and neither is locked.
 */
#include "platform/io/FileStore.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Between the target's name and "<pid>-<n>" in the name of a write's temporary.
const char kTemporaryMark[] = ".tmp-";

FileStore::FaultHook& Hook()
{
    static FileStore::FaultHook hook;
    return hook;
}

int InjectedFault(const std::string& path, WriteStage stage)
{
    // With no hook set the answer is 0, which lets the real step run.
    return Hook() ? Hook()(path, stage) : 0;
}

const char* StageName(WriteStage stage)
{
    switch (stage) {
    case WriteStage::Open: return "open";
    case WriteStage::Write: return "write";
    case WriteStage::Flush: return "flush";
    case WriteStage::Rename: return "rename";
    }
    return "?";
}

GameError WriteError(const std::string& path, int err, const char* what)
{
    // A used-up quota counts as a full disk, since the remedy for the player is the same: free
    // some space.
    if (err == ENOSPC || err == EDQUOT) return GameError("disk is full writing " + path, GameError(std::strerror(err), ErrorCode::DiskFull));
    return GameError("cannot write " + path + " (" + what + ")", GameError(std::strerror(err), ErrorCode::WriteFailed));
}

GameError ReadError(const std::string& path, int err)
{
    // ENOTDIR means a parent in the path is not a folder, so nothing can exist at the path and it
    // counts as absent.
    if (err == ENOENT || err == ENOTDIR) return GameError("no file " + path, GameError(std::strerror(err), ErrorCode::NotFound));
    return GameError("cannot read " + path, GameError(std::strerror(err), ErrorCode::ReadFailed));
}

// Reads a whole file into any byte container with push-back semantics.
template <class Buffer>
GameError ReadAll(const std::string& path, Buffer& out, std::size_t maxBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ReadError(path, errno);
    struct stat st {};
    // Opening a folder read-only succeeds, so folders have to be turned away here.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        // When fstat fails, st is still zeroed and S_ISDIR is false, so errno is taken. It is
        // copied before close, which may change it.
        const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return ReadError(path, err);
    }
    // Checked before the reserve below, so an oversized file costs no memory. A file of exactly
    // maxBytes is accepted.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return GameError(path + " is larger than " + std::to_string(maxBytes) + " bytes", ErrorCode::TooLarge);
    }
    // Filled apart from out, which changes only once the whole file has been read.
    Buffer data;
    data.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the call before any data arrived, so the read is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return ReadError(path, err);
        }
        if (n == 0) break;
        // The size seen by fstat is only a hint: the file may grow, or be a special file.
        if (data.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return GameError(path + " is larger than " + std::to_string(maxBytes) + " bytes", ErrorCode::TooLarge);
        }
        data.insert(data.end(), chunk, chunk + n);
    }
    ::close(fd);
    out = std::move(data);
    return {};
}

// "saves/a.json" gives "saves", "a.json" gives "." and "/a.json" gives "/".
std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Opens a fresh temporary beside the target; returns the descriptor or -errno.
int OpenTemporary(const std::string& path, std::string& tmpPath)
{
    // Shared by all writes of the process, so each attempt gets a new number until the counter
    // wraps.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For "a.json" in process 4242 the first name is "a.json.tmp-4242-1". TemporaryOwner
        // parses this format, so the two must change together. Staying in the target's folder also
        // matters because rename cannot cross file systems.
        tmpPath = path + kTemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        // O_EXCL refuses a name that already exists, so a leftover from an earlier process with
        // the same pid is never written into.
        const int fd = ::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        // Only a taken name is worth another attempt; any other error would most likely repeat.
        // The errno goes back negated to keep it apart from a descriptor.
        if (errno != EEXIST) return -errno;
    }
    return -EEXIST;
}

int WriteFully(int fd, std::string_view text)
{
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may take only part of the data. If 4 of 10 bytes go out, p moves on by 4 and the
        // next round offers the remaining 6.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Makes the rename itself durable. Some file systems refuse fsync on a folder; the new file is
// already in place then, so this is best effort.
void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Whether a process with this pid runs (a zombie or one of another user counts as running).
bool ProcessRuns(int pid)
{
    // Signal 0 delivers nothing and only checks that the pid exists. EPERM means it exists but
    // belongs to somebody else.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Whether a running pid is this game: its command name starts with "hush" (the game, its tests
// and its tools). When the name cannot be read (no /proc, or hidden) the answer is yes, so a
// running pid keeps its files.
bool IsGameProcess(int pid)
{
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    if (!comm) return true;
    std::string name;
    std::getline(comm, name);
    return name.rfind("hush", 0) == 0;
}

} // namespace

bool FileStore::Exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

GameError FileStore::ReadText(const std::string& path, std::string& out, std::size_t maxBytes)
{
    return ReadAll(path, out, maxBytes);
}

GameError FileStore::ReadBytes(const std::string& path, std::vector<std::uint8_t>& out, std::size_t maxBytes)
{
    return ReadAll(path, out, maxBytes);
}

GameError FileStore::WriteAtomic(const std::string& path, std::string_view text)
{
    if (int err = InjectedFault(path, WriteStage::Open)) return WriteError(path, err, StageName(WriteStage::Open));
    std::string tmpPath;
    int fd = OpenTemporary(path, tmpPath);
    if (fd < 0) return WriteError(path, -fd, StageName(WriteStage::Open));

    // Shared exit for failures once the temporary exists. The error number is passed by value, so
    // the close and unlink here cannot overwrite it before the message is built.
    auto fail = [&](int err, WriteStage stage) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmpPath.c_str());
        return WriteError(path, err, StageName(stage));
    };

    int err = InjectedFault(path, WriteStage::Write);
    if (!err) err = WriteFully(fd, text);
    if (err) return fail(err, WriteStage::Write);

    err = InjectedFault(path, WriteStage::Flush);
    // The data must be on disk before the rename; otherwise a crash could leave the new name
    // pointing at missing or partial contents.
    if (!err && ::fsync(fd) != 0) err = errno;
    if (err) return fail(err, WriteStage::Flush);
    // close can report a deferred write error (network file systems), so it counts as the flush.
    const int closed = ::close(fd);
    // The descriptor must not be used after close, even a failed one. The -1 stops fail from
    // closing the number a second time, when it might already belong to another file.
    fd = -1;
    if (closed != 0) return fail(errno, WriteStage::Flush);

    err = InjectedFault(path, WriteStage::Rename);
    // Up to this call the target has not been touched, so every earlier failure leaves the old
    // file as it was.
    if (!err && ::rename(tmpPath.c_str(), path.c_str()) != 0) err = errno;
    if (err) return fail(err, WriteStage::Rename);

    SyncFolder(FolderOf(path));
    return {};
}

GameError FileStore::Delete(const std::string& path)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
    const int err = errno;
    return GameError("cannot delete " + path, GameError(std::strerror(err), ErrorCode::WriteFailed));
}

GameError FileStore::CreateFolder(const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        const int err = ec.value();
        if (err == ENOSPC || err == EDQUOT)
            return GameError("disk is full creating folder " + path, GameError(ec.message(), ErrorCode::DiskFull));
        return GameError("cannot create folder " + path, GameError(ec.message(), ErrorCode::WriteFailed));
    }
    // Confirms that the path really is a folder instead of relying on the missing error alone. A
    // symbolic link to a folder passes.
    if (!std::filesystem::is_directory(path, ec))
        return GameError("cannot create folder " + path, GameError("a file is in the way", ErrorCode::WriteFailed));
    return {};
}

GameError FileStore::MoveAside(const std::string& path, const std::string& suffix, std::string* movedTo)
{
    struct stat st {};
    // lstat looks at the link itself, so even a link whose target is gone can be moved.
    if (::lstat(path.c_str(), &st) != 0) return ReadError(path, errno);
    for (int n = 1; n <= 1000; ++n) {
        // With suffix ".bad", "a.json" goes to "a.json.bad", then "a.json.bad-2", and so on up to
        // "-1000".
        const std::string target = path + suffix + (n == 1 ? std::string() : "-" + std::to_string(n));
        if (::lstat(target.c_str(), &st) == 0) continue;
        // ENOENT marks a free name. With any other error it is unknown whether the name is taken,
        // so the search stops rather than risk replacing something.
        if (errno != ENOENT) break;
        if (::rename(path.c_str(), target.c_str()) != 0) {
            const int err = errno;
            return GameError("cannot move " + path + " to " + target, GameError(std::strerror(err), ErrorCode::WriteFailed));
        }
        if (movedTo) *movedTo = target;
        SyncFolder(FolderOf(path));
        return {};
    }
    return GameError("cannot move " + path + " aside", GameError("no free name with " + suffix, ErrorCode::WriteFailed));
}

int FileStore::TemporaryOwner(std::string_view fileName)
{
    // The last mark counts, because the target's own name may contain ".tmp-" too. A mark at
    // position 0 has no target name before it and is refused.
    const auto mark = fileName.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return 0;
    // sizeof includes the terminating zero, so 6 - 1 skips the five characters of ".tmp-".
    const std::string_view rest = fileName.substr(mark + sizeof kTemporaryMark - 1);
    const auto dash = rest.find('-');
    // At most nine digits are let through, so the largest pid, 999999999, fits an int and stoi
    // cannot overflow. For "a.json.tmp-4242-7" the rest is "4242-7", the dash sits at 4 and the
    // pid is 4242.
    if (dash == std::string_view::npos || dash == 0 || dash > 9 || dash + 1 == rest.size()) return 0;
    auto digits = [](std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; };
    if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return 0;
    const int pid = std::stoi(std::string(rest.substr(0, dash)));
    // A written pid of 0 is refused as well, since kill would take 0 to mean the caller's whole
    // process group.
    return pid > 0 ? pid : 0;
}

std::vector<FileStore::StaleTemporary> FileStore::RemoveStaleTemporaries(const std::string& folder)
{
    std::vector<StaleTemporary> out;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return out;
    // All names are collected before anything is deleted, so the folder does not change while
    // readdir walks it.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    for (const std::string& name : names) {
        const int pid = TemporaryOwner(name);
        if (pid == 0) continue;
        const std::string path = folder + (folder.ends_with('/') ? "" : "/") + name;
        struct stat st {};
        // lstat does not follow links, so a link with a matching name is left alone.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (ProcessRuns(pid) && IsGameProcess(pid)) continue;
        StaleTemporary stale{name, {}};
        // A file that vanished since the lstat counts as removed and is listed with an ok error.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            const int err = errno;
            stale.error = GameError("cannot delete " + path, GameError(std::strerror(err), ErrorCode::WriteFailed));
        }
        out.push_back(std::move(stale));
    }
    return out;
}

void FileStore::SetFaultHook(FaultHook hook)
{
    Hook() = std::move(hook);
}

void FileStore::ClearFaultHook()
{
    Hook() = nullptr;
}
