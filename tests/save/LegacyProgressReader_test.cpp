/*
 * Feeds LegacyProgressReader byte streams put together with NrbfBuilder and checks the
 * SaveDataGameManager it fills. A good stream must give the level list and the root's values; a
 * refused one must return the expected error code and leave the record without levels. The good
 * streams run in a fixed order: header, library, a root that refers to object 3, that object with
 * its level records, then the end record. Ids only have to agree within one stream.
 */
#include "save/LegacyProgressReader.h"

#include "save/NrbfBuilder.h"
#include "save/SaveDataGameManager.h"

#include <gtest/gtest.h>

namespace {

TEST(LegacyProgressReaderTest, ReadsTheProgressTreeByMemberNames)
{
    // The second pass writes the root's members as property backing fields, such as
    // <levelSaveData>k__BackingField. Both spellings must fill the same record fields.
    for (bool propertyNames : {false, true}) {
        SaveDataGameManager record;
        const auto bytes = NrbfBuilder::TwoLevelProgress(propertyNames);
        ASSERT_TRUE(LegacyProgressReader::LooksBinary(bytes));
        const GameError error = LegacyProgressReader::Read(bytes, record);
        ASSERT_TRUE(error.ok()) << error.FullText();
        ASSERT_EQ(record.levelSaveData.size(), 2u);
        EXPECT_EQ(record.levelSaveData[0].name, "Level0");
        EXPECT_EQ(record.levelSaveData[0].playState, 2);
        EXPECT_EQ(record.levelSaveData[0].currentSceneIndex, 1);
        EXPECT_EQ(record.levelSaveData[0].runCount, 4);
        EXPECT_EQ(record.levelSaveData[0].zoomCount, 5);
        EXPECT_EQ(record.levelSaveData[1].name, "Level1");
        EXPECT_EQ(record.levelSaveData[1].playState, 1);
        EXPECT_EQ(record.currentLevelNum, 1);
        EXPECT_TRUE(record.tutorialHasPlayed);
    }
}

TEST(LegacyProgressReaderTest, ReadsALevelListObject)
{
    NrbfBuilder b;
    b.Header(1).Library(2, "lib");
    // The root refers to object 3, which is a list object in this stream and not the plain array
    // the other trees use.
    b.Root(1, 3, 0, false);
    // A list: its item array (longer than the list) and its size.
    b.U8(5).I32(3).Str("System.Collections.Generic.List`1[[SaveDataLevelData]]").I32(3);
    // The type bytes follow the names: _items is a class array, _size and _version are Int32.
    b.Str("_items").Str("_size").Str("_version").U8(4).U8(0).U8(0).Str("SaveDataLevelData[]").I32(2).U8(8).U8(8).I32(2);
    // _items points ahead to object 10, which is written only after the list. The size is 1, and
    // that decides how many levels come out, not the four slots of the array.
    b.Reference(10).I32(1).I32(7);
    b.U8(7).I32(10).U8(0).I32(1).I32(4).U8(4).Str("SaveDataLevelData").I32(2);
    // One reference and a run of three nulls fill the four declared slots.
    b.Reference(4).U8(13).U8(3); // one element, then a run of three nulls
    b.LevelClass(4, "Level0", 6, 7, 3, 0, 0, 0);
    b.End();
    SaveDataGameManager record;
    const GameError error = LegacyProgressReader::Read(b.bytes, record);
    ASSERT_TRUE(error.ok()) << error.FullText();
    ASSERT_EQ(record.levelSaveData.size(), 1u);
    EXPECT_EQ(record.levelSaveData[0].playState, 3);
}

TEST(LegacyProgressReaderTest, EveryTruncationIsRefusedAndLeavesTheRecordAlone)
{
    const auto full = NrbfBuilder::TwoLevelProgress();
    // The loop stops one byte short of the full stream, because the full length is the one that
    // reads well. Length 0 is tried too.
    for (std::size_t n = 0; n < full.size(); ++n) {
        SaveDataGameManager record;
        // A marker value: it survives only if the reader leaves the record alone until the whole
        // stream has been accepted.
        record.currentLevelNum = 42;
        const std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        const GameError error = LegacyProgressReader::Read(cut, record);
        EXPECT_EQ(error.code(), ErrorCode::Malformed) << "length " << n;
        EXPECT_EQ(record.currentLevelNum, 42);
        EXPECT_TRUE(record.levelSaveData.empty());
    }
}

TEST(LegacyProgressReaderTest, RefusesStreamsOutsideTheFormatOrItsLimits)
{
    struct Case {
        const char* label;
        std::vector<std::uint8_t> bytes;
        ErrorCode code;
    };
    // Returns a builder by value, so each case appends to its own copy of a valid header.
    auto header = [] { NrbfBuilder b; b.Header(1); return b; };
    std::vector<Case> cases;
    {
        NrbfBuilder b;
        // Same layout as Header(), but with 2 where that writes 1 for the major version.
        b.U8(0).I32(1).I32(-1).I32(2).I32(0).End();
        cases.push_back({"unknown version", b.bytes, ErrorCode::Malformed});
    }
    {
        auto b = header();
        b.ObjectString(1, "a").ObjectString(1, "b").End();
        cases.push_back({"an id twice", b.bytes, ErrorCode::Malformed});
    }
    {
        auto b = header();
        b.Root(1, 99, 0, false).End();
        cases.push_back({"a reference to nothing", b.bytes, ErrorCode::Malformed});
    }
    {
        auto b = header();
        // The array claims 1 << 30, or 1073741824, elements and the stream ends right after it, so
        // the count has to be refused.
        b.U8(15).I32(1).I32(1 << 30).U8(8).End();
        cases.push_back({"a huge array", b.bytes, ErrorCode::Malformed});
    }
    {
        auto b = header();
        b.U8(21).End();
        cases.push_back({"a method call record", b.bytes, ErrorCode::Malformed});
    }
    {
        auto b = header();
        b.U8(13).U8(3).End();
        cases.push_back({"a null run outside an array", b.bytes, ErrorCode::Malformed});
    }
    {
        auto b = header();
        b.ObjectString(1, "not a record").End();
        cases.push_back({"a root that is a string", b.bytes, ErrorCode::Malformed});
    }
    {
        auto b = header();
        b.U8(5).I32(1).Str("Other").I32(1).Str("x").U8(0).U8(8).I32(2).I32(0).End();
        cases.push_back({"a root without levelSaveData", b.bytes, ErrorCode::Malformed});
    }
    {
        auto b = header();
        // A one-element array whose element is written in place. Its playState is declared and
        // stored as a string where a number or enum object belongs.
        b.Root(1, 3, 0, false).U8(7).I32(3).U8(0).I32(1).I32(1).U8(4).Str("S").I32(2);
        b.U8(5).I32(4).Str("SaveDataLevelData").I32(1).Str("playState").U8(1).I32(2).ObjectString(5, "two").End();
        cases.push_back({"a play state that is a string", b.bytes, ErrorCode::Malformed});
    }
    {
        // TwoLevelProgress returns the finished bytes, so b is a plain vector here and push_back
        // lands after the end record.
        auto b = NrbfBuilder::TwoLevelProgress();
        b.push_back(0);
        cases.push_back({"bytes after the end", b, ErrorCode::Malformed});
    }
    {
        // Arrays nested in arrays, deeper than the limit.
        auto b = header();
        // Each pass opens a one-element array that holds the next one, which gives 40 levels.
        for (int d = 0; d < 40; ++d) b.U8(16).I32(d + 1).I32(1);
        b.U8(10);
        cases.push_back({"nesting too deep", b.bytes, ErrorCode::Malformed});
    }
    cases.push_back({"larger than the limit", std::vector<std::uint8_t>(LegacyProgressReader::kMaxStreamBytes + 1, 0),
                     ErrorCode::TooLarge});
    for (const Case& c : cases) {
        SaveDataGameManager record;
        EXPECT_EQ(LegacyProgressReader::Read(c.bytes, record).code(), c.code) << c.label;
        EXPECT_TRUE(record.levelSaveData.empty()) << c.label;
    }
}

// Records that reuse one class layout cost a node each, not a copy of the layout; strings that
// many records name count once per copy the read makes. Both streams are under 2 MB; read with
// copied layouts or unbounded copies they would need tens of gigabytes.
TEST(LegacyProgressReaderTest, ReusedLayoutsAndNamesAreBoundedByWhatTheReadBuilds)
{
    // The lambda below holds count by reference, so changing it for the second stream also changes
    // the array length written there.
    std::int32_t count = 60000;
    const std::string longName(1u << 20, 'C');
    auto levels = [&](NrbfBuilder& b) {
        b.Header(1).Library(2, "lib").Root(1, 3, 0, false);
        b.U8(7).I32(3).U8(0).I32(1).I32(count).U8(4).Str("SaveDataLevelData").I32(2);
    };
    {
        // A class with a 1 MB name and one Int32 member, used by every level record.
        NrbfBuilder b;
        levels(b);
        b.U8(5).I32(100).Str(longName).I32(1).Str("zoomCount").U8(0).U8(8).I32(2).I32(7);
        // Each reuse takes 13 bytes: the record byte, its own id, the id of the class record and
        // the Int32. 59999 of them and the 1 MB name stay below 2 MB. The stored value is k, so
        // the last record holds 59999.
        for (std::int32_t k = 1; k < count; ++k) b.U8(1).I32(100 + k).I32(100).I32(k);
        b.End();
        ASSERT_LT(b.bytes.size(), 2u << 20);
        SaveDataGameManager record;
        const GameError error = LegacyProgressReader::Read(b.bytes, record);
        ASSERT_TRUE(error.ok()) << error.FullText();
        ASSERT_EQ(record.levelSaveData.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(record.levelSaveData[0].zoomCount, 7);
        EXPECT_EQ(record.levelSaveData[count - 1].zoomCount, count - 1);
    }
    {
        // Every level record names the same 1 MB string: the record filled would hold 40000 copies
        // (two records each, within the record limit).
        count = 40000;
        NrbfBuilder b;
        levels(b);
        b.U8(5).I32(100).Str("L").I32(1).Str("name").U8(1).I32(2).ObjectString(50, longName);
        // Every record refers to string 50, which costs 14 bytes in the stream but a full 1 MB
        // copy in the result, about 39 GB for 40000 levels.
        for (std::int32_t k = 1; k < count; ++k) b.U8(1).I32(100 + k).I32(100).Reference(50);
        b.End();
        ASSERT_LT(b.bytes.size(), 2u << 20);
        SaveDataGameManager record;
        const GameError error = LegacyProgressReader::Read(b.bytes, record);
        EXPECT_EQ(error.code(), ErrorCode::TooLarge) << error.FullText();
        // The message is checked as well because TooLarge also stands for a stream over the size
        // limit, which this one is not.
        EXPECT_NE(error.FullText().find("builds more than"), std::string::npos) << error.FullText();
        EXPECT_TRUE(record.levelSaveData.empty());
    }
}

// The builder's stream starts with a zero byte and JSON text with a brace. Empty input counts as
// not binary.
TEST(LegacyProgressReaderTest, TellsTheBinaryFormFromText)
{
    const std::string json = R"({"levelSaveData":[]})";
    EXPECT_FALSE(LegacyProgressReader::LooksBinary(std::vector<std::uint8_t>(json.begin(), json.end())));
    EXPECT_FALSE(LegacyProgressReader::LooksBinary({}));
    EXPECT_TRUE(LegacyProgressReader::LooksBinary(NrbfBuilder::TwoLevelProgress()));
}

} // namespace
