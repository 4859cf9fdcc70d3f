#include "platform/io/FileStore.h"

#include "platform/io/TestFolder.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

class FileStoreTest : public ::testing::Test {
protected:
    void TearDown() override { FileStore::ClearFaultHook(); }
    TestFolder folder;
};

TEST_F(FileStoreTest, WriteReplacesAndReadsBack)
{
    const std::string path = folder.File("save.json");
    ASSERT_TRUE(FileStore::WriteAtomic(path, "first, longer text").ok());
    ASSERT_TRUE(FileStore::WriteAtomic(path, std::string("sec\0nd", 6)).ok());

    std::string text;
    ASSERT_TRUE(FileStore::ReadText(path, text).ok());
    EXPECT_EQ(text, std::string("sec\0nd", 6));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(FileStore::ReadBytes(path, bytes).ok());
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'s', 'e', 'c', 0, 'n', 'd'}));
    EXPECT_TRUE(FileStore::Exists(path));
    EXPECT_EQ(folder.Names(), Names{"save.json"});
}

struct FaultCase {
    WriteStage stage;
    int err;
    ErrorCode code;
};

std::string FaultCaseName(const ::testing::TestParamInfo<FaultCase>& info)
{
    static const char* const stages[] = {"Open", "Write", "Flush", "Rename"};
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
    FileStore::SetFaultHook([&](const std::string& p, WriteStage stage) {
        seenPath = p;
        return stage == c.stage ? c.err : 0;
    });

    const GameError error = FileStore::WriteAtomic(path, "new");

    EXPECT_EQ(error.code(), c.code);
    EXPECT_EQ(seenPath, path);
    ASSERT_NE(error.cause(), nullptr);
    EXPECT_EQ(error.cause()->message(), std::strerror(c.err));
    if (c.code == ErrorCode::DiskFull) EXPECT_EQ(error.message(), "disk is full writing " + path);
    else EXPECT_NE(error.message().find(path), std::string::npos);
    EXPECT_EQ(folder.Read("save.json"), "old");
    EXPECT_EQ(folder.Names(), Names{"save.json"});
}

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
    FileStore::SetFaultHook([](const std::string&, WriteStage stage) { return stage == WriteStage::Rename ? EIO : 0; });
    EXPECT_EQ(FileStore::WriteAtomic(folder.File("save.json"), "new").code(), ErrorCode::WriteFailed);
    EXPECT_EQ(folder.Names(), Names{});
}

TEST_F(FileStoreTest, WriteIntoMissingFolderFails)
{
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
    const Case cases[] = {
        {"absent", 100, ErrorCode::NotFound},
        {"absent/deeper", 100, ErrorCode::NotFound},
        {"sub", 100, ErrorCode::ReadFailed},
        {"five", 4, ErrorCode::TooLarge},
        {"five", 5, ErrorCode::None},
    };
    for (const Case& c : cases) {
        std::string text = "untouched";
        const GameError error = FileStore::ReadText(folder.File(c.name), text, c.limit);
        EXPECT_EQ(error.code(), c.code) << c.name << " limit " << c.limit;
        EXPECT_EQ(text, c.code == ErrorCode::None ? "12345" : "untouched") << c.name;
    }
    EXPECT_FALSE(FileStore::Exists(folder.File("sub")));
    EXPECT_FALSE(FileStore::Exists(folder.File("absent")));
}

TEST_F(FileStoreTest, DeleteAndCreateFolder)
{
    folder.Write("gone", "x");
    EXPECT_TRUE(FileStore::Delete(folder.File("gone")).ok());
    EXPECT_TRUE(FileStore::Delete(folder.File("gone")).ok()) << "deleting an absent file is fine";
    EXPECT_FALSE(FileStore::Exists(folder.File("gone")));

    EXPECT_TRUE(FileStore::CreateFolder(folder.File("a/b/c")).ok());
    EXPECT_TRUE(FileStore::CreateFolder(folder.File("a/b/c")).ok()) << "an existing folder is fine";
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("a/b/c")));

    folder.Write("file", "x");
    EXPECT_EQ(FileStore::CreateFolder(folder.File("file")).code(), ErrorCode::WriteFailed);
    EXPECT_EQ(FileStore::Delete(folder.File("a")).code(), ErrorCode::WriteFailed) << "a folder is not deleted";
}

} // namespace
