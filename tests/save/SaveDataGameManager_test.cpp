// Reading the progress file's text: the fields a damaged file does not give are listed, so the game
// keeps its own values for them rather than zeros.

#include "save/SaveDataGameManager.h"

#include "platform/json/JsonRecord.h"
#include "platform/log/Console.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// A field of the wrong type does not fail the read; it is listed in unreadFields of the record it
// belongs to, root or level.
TEST(SaveDataGameManagerTest, TheFieldsADamagedFileDoesNotGiveAreListed)
{
    // root and levels hold the expected unreadFields, in the record's field order. An empty list
    // means that every field was read, and whole says that this holds for the root and all levels.
    struct Case {
        const char* text;
        Names root;
        std::vector<Names> levels;
        bool whole;
    };
    const Names all = {"name", "playState", "currentSceneIndex", "runCount", "zoomCount"};
    // In the second case "2" is a string, 1.5 is not whole, 4294967296 is 2^32 and does not fit an
    // int, and null is no number. In the third, the elements null and 7 still give a level each,
    // with all five fields listed, and 1 is not taken as a boolean.
    const Case cases[] = {
        {R"({"levelSaveData":[{"name":"Level0","playState":2,"currentSceneIndex":1,"runCount":4,"zoomCount":0}],)"
         R"("currentLevelNum":0,"tutorialHasPlayed":false,"unknown":1})",
         {},
         {{}},
         true},
        {R"({"levelSaveData":[{"name":"Level0","playState":"2","currentSceneIndex":1.5,"runCount":4294967296,)"
         R"("zoomCount":null}],"currentLevelNum":0,"tutorialHasPlayed":false})",
         {},
         {{"playState", "currentSceneIndex", "runCount", "zoomCount"}},
         false},
        {R"({"levelSaveData":[{"playState":2},null,7],"tutorialHasPlayed":1})",
         {"currentLevelNum", "tutorialHasPlayed"},
         {{"name", "currentSceneIndex", "runCount", "zoomCount"}, all, all},
         false},
        {R"({"levelSaveData":{"0":{"playState":2}},"currentLevelNum":1,"tutorialHasPlayed":true})", {"levelSaveData"}, {}, false},
        {R"({"levelSaveData":null,"currentLevelNum":1,"tutorialHasPlayed":true})", {"levelSaveData"}, {}, false},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SaveDataGameManager record;
        // FromText returns an error that tests true, so false means the text was accepted.
        ASSERT_FALSE(SaveDataGameManager::FromText(c.text, record, {})) << c.text;
        EXPECT_EQ(record.unreadFields, c.root) << c.text;
        ASSERT_EQ(record.levelSaveData.size(), c.levels.size()) << c.text;
        for (std::size_t i = 0; i < c.levels.size(); ++i) EXPECT_EQ(record.levelSaveData[i].unreadFields, c.levels[i]) << c.text << i;
        EXPECT_EQ(record.HasUnreadFields(), !c.whole) << c.text;

        // What is written again is whole.
        SaveDataGameManager again;
        ASSERT_FALSE(SaveDataGameManager::FromText(ToJson(record), again, {}));
        EXPECT_FALSE(again.HasUnreadFields()) << ToJson(record);
    }

    // Text that does not parse is an error, and the record keeps what it had.
    SaveDataGameManager untouched;
    untouched.currentLevelNum = 4;
    EXPECT_TRUE(SaveDataGameManager::FromText(R"({"levelSaveData":[)", untouched, {}));
    EXPECT_EQ(untouched.currentLevelNum, 4);
}

} // namespace
