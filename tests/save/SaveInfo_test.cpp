/*
 * Checks the SaveInfo record on its own, without files: how an error becomes an error kind, how
 * the kinds kept in memory answer whether the disk is full, and what the record writes. The error
 * kinds and the level that showed a warning live only in memory; the written text carries the
 * scene, two versions and the binary flag.
 */
#include "save/SaveInfo.h"

#include "platform/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using ErrorType = SaveInfo::ErrorType;

TEST(SaveInfoTest, ErrorKindComesFromTheCodeNotTheMessage)
{
    struct Case {
        const char* label;
        GameError error;
        ErrorType expected;
    };
    // The wrapped case has its DiskFull code on the cause, so the lookup has to follow the chain.
    // The last case says "Disk full" but carries WriteFailed, and the code wins.
    const Case cases[] = {
        {"no error", GameError(), ErrorType::None},
        {"disk full", GameError("disk is full writing x", ErrorCode::DiskFull), ErrorType::DiskIsFull},
        {"wrapped disk full", GameError("SaveLevelProgress sceneName A", GameError("w", ErrorCode::DiskFull)),
         ErrorType::DiskIsFull},
        {"other write failure", GameError("cannot write x (Open)", ErrorCode::WriteFailed), ErrorType::Other},
        {"message that only reads like a full disk", GameError("Disk full", ErrorCode::WriteFailed), ErrorType::Other},
    };
    for (const Case& c : cases) EXPECT_EQ(SaveInfo::ErrorTypeFromException(c.error), c.expected) << c.label;
    // A plain runtime_error carries no code, so it counts as Other whatever it says.
    EXPECT_EQ(SaveInfo::ErrorTypeFromException(std::runtime_error("Disk full")), ErrorType::Other);
    // The reference keeps the temporary alive. The call sees only std::exception, so the GameError
    // must be found by its dynamic type.
    const std::exception& asException = GameError("x", ErrorCode::DiskFull);
    EXPECT_EQ(SaveInfo::ErrorTypeFromException(asException), ErrorType::DiskIsFull);
}

TEST(SaveInfoTest, MemoryFullWhenAnyFileHitAFullDiskAndWarningOncePerLevel)
{
    SaveInfo info;
    EXPECT_FALSE(info.GotMemoryFullError());
    EXPECT_FALSE(info.HasShownErrorForLevel(0));
    // A failed write of another kind is not a full disk; one DiskIsFull among the kinds is enough.
    info.infoSaveError = ErrorType::Other;
    EXPECT_FALSE(info.GotMemoryFullError());
    info.progressSaveError = ErrorType::DiskIsFull;
    EXPECT_TRUE(info.GotMemoryFullError());
    info.ShowErrorInLevel(3);
    EXPECT_TRUE(info.HasShownErrorForLevel(3));
    EXPECT_FALSE(info.HasShownErrorForLevel(4));
}

TEST(SaveInfoTest, NewAndReadRecordsDifferInDefaultsAndOnlyFourFieldsAreWritten)
{
    SaveInfo fresh;
    EXPECT_TRUE(fresh.progressIsBinarySave);
    EXPECT_EQ(fresh.errorShownInLevel, -1);
    const SaveInfo read = SaveInfo::ZeroForReading();
    EXPECT_FALSE(read.progressIsBinarySave);
    EXPECT_EQ(read.errorShownInLevel, 0);

    fresh.savedLevelScene = "1_a";
    fresh.gameSaveVersion = "Default";
    fresh.levelSaveVersion = "NQ_1.1.16";
    // Set so that the comparison below would show it if error kinds were written.
    fresh.levelSaveError = ErrorType::DiskIsFull;
    EXPECT_EQ(ToJson(fresh),
              R"({"savedLevelScene":"1_a","gameSaveVersion":"Default","levelSaveVersion":"NQ_1.1.16","progressIsBinarySave":true})");
    EXPECT_EQ(fresh.ToString(),
              "SaveInfo savedLevelScene 1_a gameSaveVersion Default levelSaveVersion NQ_1.1.16 progressIsBinary True");
}

} // namespace
