/*
 * Runs FileStore against a real temporary folder: atomic writes, size-limited reads, deletion,
 * moving files aside and the sweep of leftover temporaries. Each test gets its own TestFolder,
 * which prepares files without going through FileStore and lists what remains, so a forgotten
 * temporary shows up as an extra name. Write failures come from the fault hook, which is static
 * state of FileStore and must therefore be cleared between tests. The sweep test also starts real
 * child processes, because the owner of a temporary is told by the process id in its name.
 */
#include "platform/io/FileStore.h"

#include "platform/io/TestFolder.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. Start passes it on so that the child inherits the
// environment of the test process.
extern char** environ;

namespace {

using Names = std::vector<std::string>;

class FileStoreTest : public ::testing::Test {
protected:
    // A hook left set would fail writes in later tests, and its lambda may hold references to
    // locals of a test that has already returned.
    void TearDown() override { FileStore::ClearFaultHook(); }
    TestFolder folder;
};

TEST_F(FileStoreTest, WriteReplacesAndReadsBack)
{
    const std::string path = folder.File("save.json");
    // The first text has 18 bytes and the second 6, so a write that reused the file without
    // truncating it would leave a visible tail.
    ASSERT_TRUE(FileStore::WriteAtomic(path, "first, longer text").ok());
    // The explicit length keeps the zero byte; built from the literal alone, the string would end
    // after "sec".
    ASSERT_TRUE(FileStore::WriteAtomic(path, std::string("sec\0nd", 6)).ok());

    std::string text;
    ASSERT_TRUE(FileStore::ReadText(path, text).ok());
    EXPECT_EQ(text, std::string("sec\0nd", 6));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(FileStore::ReadBytes(path, bytes).ok());
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'s', 'e', 'c', 0, 'n', 'd'}));
    EXPECT_TRUE(FileStore::Exists(path));
    // The exact listing also proves that neither write left a temporary behind.
    EXPECT_EQ(folder.Names(), Names{"save.json"});
}

// One row of the fault table: the hook returns err at stage, and WriteAtomic must then report
// code.
struct FaultCase {
    WriteStage stage;
    int err;
    ErrorCode code;
};

// Builds the readable suffix of each test name, such as "Rename_EIO". GoogleTest wants these names
// unique and made of letters, digits and underscores.
std::string FaultCaseName(const ::testing::TestParamInfo<FaultCase>& info)
{
    // Indexed by the value of WriteStage, so the order must match the enumerators, and a new stage
    // needs a new entry.
    static const char* const stages[] = {"Open", "Write", "Flush", "Rename"};
    // An errno other than the first two is labelled EIO, so a row with a further errno needs its
    // own branch to keep names distinct.
    const char* err = info.param.err == ENOSPC ? "ENOSPC" : info.param.err == EDQUOT ? "EDQUOT" : "EIO";
    return std::string(stages[static_cast<int>(info.param.stage)]) + "_" + err;
}

class FileStoreFaultTest : public FileStoreTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FileStoreFaultTest, FailureKeepsOldFileAndLeavesNoTemporary)
{
    const FaultCase c = GetParam();
    const std::string path = folder.File("save.json");
    folder.Write("save.json", "old");
    std::string seenPath;
    // Returning 0 lets a stage go ahead, and a nonzero errno makes it fail. The captures by
    // reference are valid because the hook is cleared in TearDown and replaced by the next test
    // that sets one.
    FileStore::SetFaultHook([&](const std::string& p, WriteStage stage) {
        seenPath = p;
        return stage == c.stage ? c.err : 0;
    });

    const GameError error = FileStore::WriteAtomic(path, "new");

    EXPECT_EQ(error.code(), c.code);
    // The hook is told the target path, not the name of the temporary, so a hook can pick out a
    // file by the name its caller uses.
    EXPECT_EQ(seenPath, path);
    // An assertion rather than an expectation, since the next line dereferences the cause. The
    // outer error says what was being done, and the cause carries the system's text for the errno.
    ASSERT_NE(error.cause(), nullptr);
    EXPECT_EQ(error.cause()->message(), std::strerror(c.err));
    if (c.code == ErrorCode::DiskFull) EXPECT_EQ(error.message(), "disk is full writing " + path);
    else EXPECT_NE(error.message().find(path), std::string::npos);
    // The old content must survive a failure at whichever stage the row picks, including the
    // rename itself.
    EXPECT_EQ(folder.Read("save.json"), "old");
    EXPECT_EQ(folder.Names(), Names{"save.json"});
}

// Four stages times three errno values give twelve rows. ENOSPC and EDQUOT both count as a full
// disk, while EIO stands for the remaining failures and maps to WriteFailed.
INSTANTIATE_TEST_SUITE_P(EveryStage, FileStoreFaultTest,
    ::testing::Values(FaultCase{WriteStage::Open, ENOSPC, ErrorCode::DiskFull},
                      FaultCase{WriteStage::Write, ENOSPC, ErrorCode::DiskFull},
                      FaultCase{WriteStage::Flush, ENOSPC, ErrorCode::DiskFull},
                      FaultCase{WriteStage::Rename, ENOSPC, ErrorCode::DiskFull},
                      FaultCase{WriteStage::Open, EDQUOT, ErrorCode::DiskFull},
                      FaultCase{WriteStage::Write, EDQUOT, ErrorCode::DiskFull},
                      FaultCase{WriteStage::Flush, EDQUOT, ErrorCode::DiskFull},
                      FaultCase{WriteStage::Rename, EDQUOT, ErrorCode::DiskFull},
                      FaultCase{WriteStage::Open, EIO, ErrorCode::WriteFailed},
                      FaultCase{WriteStage::Write, EIO, ErrorCode::WriteFailed},
                      FaultCase{WriteStage::Flush, EIO, ErrorCode::WriteFailed},
                      FaultCase{WriteStage::Rename, EIO, ErrorCode::WriteFailed}),
    FaultCaseName);

TEST_F(FileStoreTest, FailedFirstWriteLeavesNothing)
{
    // Failing the rename with no earlier file in place shows that the cleanup takes the temporary
    // away and creates no target.
    FileStore::SetFaultHook([](const std::string&, WriteStage stage) { return stage == WriteStage::Rename ? EIO : 0; });
    EXPECT_EQ(FileStore::WriteAtomic(folder.File("save.json"), "new").code(), ErrorCode::WriteFailed);
    EXPECT_EQ(folder.Names(), Names{});
}

TEST_F(FileStoreTest, WriteIntoMissingFolderFails)
{
    // No hook here: the parent folder does not exist, so the system itself reports ENOENT.
    // WriteAtomic is expected to fail rather than create the folder.
    const GameError error = FileStore::WriteAtomic(folder.File("absent/save.json"), "x");
    EXPECT_EQ(error.code(), ErrorCode::WriteFailed);
    ASSERT_NE(error.cause(), nullptr);
    EXPECT_EQ(error.cause()->message(), std::strerror(ENOENT));
}

TEST_F(FileStoreTest, ReadErrors)
{
    folder.Write("five", "12345");
    ASSERT_TRUE(FileStore::CreateFolder(folder.File("sub")).ok());
    struct Case {
        const char* name;
        std::size_t limit;
        ErrorCode code;
    };
    // The limit is inclusive: five bytes pass with limit 5 and are refused with limit 4. A path
    // below a missing folder counts as NotFound like a missing file, but reading a folder is
    // ReadFailed.
    const Case cases[] = {
        {"absent", 100, ErrorCode::NotFound},
        {"absent/deeper", 100, ErrorCode::NotFound},
        {"sub", 100, ErrorCode::ReadFailed},
        {"five", 4, ErrorCode::TooLarge},
        {"five", 5, ErrorCode::None},
    };
    for (const Case& c : cases) {
        // The marker text shows that a failed read leaves the caller's string as it was.
        std::string text = "untouched";
        const GameError error = FileStore::ReadText(folder.File(c.name), text, c.limit);
        EXPECT_EQ(error.code(), c.code) << c.name << " limit " << c.limit;
        EXPECT_EQ(text, c.code == ErrorCode::None ? "12345" : "untouched") << c.name;
    }
    // The folder was created above, yet Exists answers false, because it asks for a file.
    EXPECT_FALSE(FileStore::Exists(folder.File("sub")));
    EXPECT_FALSE(FileStore::Exists(folder.File("absent")));
}

TEST_F(FileStoreTest, DeleteAndCreateFolder)
{
    folder.Write("gone", "x");
    EXPECT_TRUE(FileStore::Delete(folder.File("gone")).ok());
    EXPECT_TRUE(FileStore::Delete(folder.File("gone")).ok()) << "deleting an absent file is fine";
    EXPECT_FALSE(FileStore::Exists(folder.File("gone")));

    // Neither "a" nor "a/b" exists yet, so the call has to create the parents too.
    EXPECT_TRUE(FileStore::CreateFolder(folder.File("a/b/c")).ok());
    EXPECT_TRUE(FileStore::CreateFolder(folder.File("a/b/c")).ok()) << "an existing folder is fine";
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("a/b/c")));

    folder.Write("file", "x");
    EXPECT_EQ(FileStore::CreateFolder(folder.File("file")).code(), ErrorCode::WriteFailed);
    EXPECT_EQ(FileStore::Delete(folder.File("a")).code(), ErrorCode::WriteFailed) << "a folder is not deleted";
}

// Starts a program from /bin or /usr/bin; its pid, or 0.
pid_t Start(const char* program, const char* arg)
{
    // Systems differ in which of the two folders holds a program, so both are tried.
    for (std::string dir : {"/bin/", "/usr/bin/"}) {
        const std::string path = dir + program;
        if (::access(path.c_str(), X_OK) != 0) continue;
        // posix_spawn takes pointers to non-const char, hence the casts. With a null arg the list
        // simply ends after the program name.
        char* argv[] = {const_cast<char*>(program), const_cast<char*>(arg), nullptr};
        pid_t pid = 0;
        // The child is not waited for here; the caller has to reap it with waitpid.
        if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) == 0) return pid;
    }
    return 0;
}

TEST_F(FileStoreTest, MoveAsideNeverReplacesAnEntry)
{
    folder.Write("f", "one");
    std::string movedTo;
    ASSERT_TRUE(FileStore::MoveAside(folder.File("f"), ".bad", &movedTo).ok());
    EXPECT_EQ(movedTo, folder.File("f.bad"));
    folder.Write("f", "two");
    // "f.bad" is taken by the first move, so the second file goes to "f.bad-2" and the content
    // "one" stays where it was.
    ASSERT_TRUE(FileStore::MoveAside(folder.File("f"), ".bad", &movedTo).ok());
    EXPECT_EQ(movedTo, folder.File("f.bad-2"));
    EXPECT_EQ(folder.Read("f.bad"), "one");
    EXPECT_EQ(folder.Read("f.bad-2"), "two");
    EXPECT_EQ(FileStore::MoveAside(folder.File("f"), ".bad").code(), ErrorCode::NotFound);
    // A check that followed the link would find nothing and report NotFound.
    std::filesystem::create_symlink(folder.File("nowhere"), folder.File("link"));
    EXPECT_TRUE(FileStore::MoveAside(folder.File("link"), ".bad").ok()) << "a dangling link moves as itself";
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.bad")));
}

TEST_F(FileStoreTest, StaleTemporariesOfGoneOrForeignProcessesAreRemoved)
{
    // "true" exits at once, and waiting for it matters: until it is reaped, its process id still
    // exists as a zombie and would not look gone.
    const pid_t gone = Start("true", nullptr);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const pid_t foreign = Start("sleep", "30"); // running, and not this game
    ASSERT_GT(foreign, 0);
    // Builds names in the form the sweep recognises: target, ".tmp-", process id, "-", counter.
    // Process 812 and counter 2 give "settings.json.tmp-812-2".
    auto tmp = [](const std::string& target, pid_t pid, int n) {
        return target + ".tmp-" + std::to_string(pid) + "-" + std::to_string(n);
    };
    const std::string mine = tmp("NQ_Game.json", ::getpid(), 3);
    // Listed in sorted order, since capital N sorts before small s; the sorted result is compared
    // with this list directly.
    const Names stale = {tmp("NQ_Game.json", gone, 1), tmp("settings.json", foreign, 2)};
    // Besides the temporary of this running process, these are near misses: a process id that is
    // no number, a missing counter, an empty counter and an empty target name.
    const Names kept = {mine, "NQ_Game.json", "NQ_Game.json.tmp-x-1", "NQ_Game.json.tmp-12", "notes.tmp-1-",
                        ".tmp-" + std::to_string(gone) + "-1"};
    for (const auto& name : stale) folder.Write(name, "partial");
    for (const auto& name : kept) folder.Write(name, "keep");
    std::filesystem::create_directory(folder.File(tmp("dir", gone, 4))); // not a file: left alone

    // The sweep has to run while "sleep" is still alive, or its temporary would be just another
    // one of a gone process. The child is killed and reaped right afterwards.
    const auto removed = FileStore::RemoveStaleTemporaries(folder.path());
    ::kill(foreign, SIGKILL);
    ::waitpid(foreign, nullptr, 0);

    Names names;
    for (const auto& r : removed) {
        EXPECT_TRUE(r.error.ok()) << r.error.FullText();
        names.push_back(r.name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, stale);
    Names left = kept;
    left.push_back(tmp("dir", gone, 4));
    std::sort(left.begin(), left.end());
    EXPECT_EQ(folder.Names(), left) << "this process (a running game) keeps its temporary";
    EXPECT_EQ(FileStore::TemporaryOwner(mine), ::getpid());
    // Process id 0 is no valid owner, so the name is treated as not being a temporary.
    EXPECT_EQ(FileStore::TemporaryOwner("a.tmp-0-1"), 0);
    EXPECT_TRUE(FileStore::RemoveStaleTemporaries(folder.File("absent")).empty());
}

} // namespace
