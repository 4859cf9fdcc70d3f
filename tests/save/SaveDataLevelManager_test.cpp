// The level file's text: its keys in writing order, what a derived action record keeps to memory,
// and a level file taken whole or not at all.

#include "save/SaveDataLevelManager.h"

#include "platform/json/JsonRecord.h"
#include "platform/log/Console.h"
#include "save/SaveRecordValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

// Takes ordered_json because the plain json type sorts its keys by name, which would hide the
// writing order.
std::vector<std::string> Keys(const nlohmann::ordered_json& object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

// A level record with one layer holding one item with one multi action that has run.
SaveDataLevelManager OneItemLevel()
{
    // Each value that is set serves a check: xDir must survive the round trip, the action's name
    // must come back, and its state of 5 must not.
    SaveDataLevelManager record;
    record.savedMainCharacter.xDir = -1;
    SaveDataGameLayer layer;
    SaveDataSceneItem item;
    item.savedName = "Toolbox";
    item.savedNormalActionHandler.savedSceneActions.push_back(SaveDataAction{"TakePliers", false, 5});
    layer.savedItemManager.savedSceneItems.push_back(item);
    record.savedLayerController.savedGameLayers.push_back(layer);
    return record;
}

TEST(SaveDataLevelManagerTest, TheLevelFileKeepsItsKeysInOrderAndActionsWriteOnlyTheirNameAndFlag)
{
    // Parsed into the ordered type, so the lists below compare the order in the text itself and
    // not just which keys are there.
    const nlohmann::ordered_json file = nlohmann::ordered_json::parse(ToJson(OneItemLevel()));
    EXPECT_EQ(Keys(file), (std::vector<std::string>{"useIntroTimeline", "savedMainCharacter", "savedInventory", "savedLayerController",
                                                    "savedDataOutsideGameLayers", "savedDataMusicRoot", "timeLineToStartAfterSave"}));
    EXPECT_EQ(Keys(file["savedLayerController"]), (std::vector<std::string>{"savedGameLayers", "currentLayerNumber", "savedNpcs"}));
    EXPECT_EQ(Keys(file["savedLayerController"]["savedGameLayers"][0]),
              (std::vector<std::string>{"savedRoomManager", "savedItemManager", "saveDataTileMap", "savedLayerGateManager",
                                        "saveDataTriggerManager", "savedDataFromGameObjects", "savedDataManuelAdded", "layerNumber",
                                        "isFadedOut"}));
    // Follows the one layer, item and action of OneItemLevel. Every index is 0 because each list
    // holds a single entry.
    const auto& action = file["savedLayerController"]["savedGameLayers"][0]["savedItemManager"]["savedSceneItems"][0]
                             ["savedNormalActionHandler"]["savedSceneActions"][0];
    EXPECT_EQ(Keys(action), (std::vector<std::string>{"savedName", "isActive"}));

    // Read back, the multi action's state is gone: a plain action record.
    SaveDataLevelManager again;
    // FromText gives an error that tests true, so ASSERT_FALSE demands a good read before the
    // nested indexes are used.
    ASSERT_FALSE(SaveDataLevelManager::FromText(ToJson(OneItemLevel()), again, {}));
    const SaveDataAction& read = again.savedLayerController.savedGameLayers[0].savedItemManager.savedSceneItems[0].savedNormalActionHandler.savedSceneActions[0];
    EXPECT_EQ(read.savedName, "TakePliers");
    // The text has no key for the state, so the read record shows -1 in place of the 5 that was
    // set.
    EXPECT_EQ(read.savedState, -1);
    EXPECT_EQ(again.savedMainCharacter.xDir, -1);
}

// Unlike the progress record, which lists unread fields and goes on, a level record refuses the
// whole text for one wrong value.
TEST(SaveDataLevelManagerTest, ALevelFileThatIsDamagedAnywhereIsNotReadAtAll)
{
    const std::string good = ToJson(OneItemLevel());
    nlohmann::json wrongDeep = nlohmann::json::parse(good);
    // One flag five steps down becomes a string while the rest stays good, so the check has to
    // reach the innermost records.
    wrongDeep["savedLayerController"]["savedGameLayers"][0]["savedItemManager"]["savedSceneItems"][0]["isActive"] = "yes";
    nlohmann::json missing = nlohmann::json::parse(good);
    missing.erase("savedLayerController");
    nlohmann::json layersNotAList = nlohmann::json::parse(good);
    layersNotAList["savedLayerController"]["savedGameLayers"] = nlohmann::json::object();
    // Besides the three edited copies, these are blank texts, an unclosed object, roots that are
    // not objects, and the good text cut at half its length.
    const std::string cases[] = {"", "   ", "{", "[]", "null", good.substr(0, good.size() / 2), wrongDeep.dump(), missing.dump(),
                                 layersNotAList.dump()};
    LogCapture log;
    for (const std::string& text : cases) {
        SaveDataLevelManager record;
        // A marker that shows whether a refused read has written anything into the caller's
        // record.
        record.timeLineToStartAfterSave = "untouched";
        EXPECT_TRUE(SaveDataLevelManager::FromText(text, record, {})) << text;
        EXPECT_EQ(record.timeLineToStartAfterSave, "untouched") << text;
        EXPECT_TRUE(record.savedLayerController.savedGameLayers.empty()) << text;
    }
}

TEST(SaveRecordValuesTest, NothingButFiniteNumbersIsWrittenAndOnlyFullArraysAreApplied)
{
    // JSON has no form for NaN or infinity, so Finite turns them into 0 and passes 2.5 through
    // unchanged.
    LogCapture log;
    // Nothing that is not a finite number is written.
    EXPECT_EQ(SaveRecordValues::Finite(std::numeric_limits<float>::quiet_NaN(), "x"), 0.0f);
    EXPECT_EQ(SaveRecordValues::Finite(-std::numeric_limits<float>::infinity(), "x"), 0.0f);
    EXPECT_EQ(SaveRecordValues::Finite(2.5f, "x"), 2.5f);
    // Vectors and colours only from full-length arrays.
    Vector3 v(9, 9, 9);
    // Two numbers are too few for a vector: the call returns false and v keeps its 9s. With three,
    // all components are set.
    EXPECT_FALSE(SaveRecordValues::ToVector({1.0f, 2.0f}, v, "position"));
    EXPECT_EQ(v.x, 9.0f);
    EXPECT_TRUE(SaveRecordValues::ToVector({1.0f, 2.0f, 3.0f}, v, "position"));
    EXPECT_EQ(v.z, 3.0f);
    Color c;
    // A colour needs four numbers, so three are refused even though they would do for a vector.
    EXPECT_FALSE(SaveRecordValues::ToColor({1.0f, 1.0f, 1.0f}, c, "color"));
    EXPECT_TRUE(SaveRecordValues::ToColor({0.5f, 0.5f, 0.5f, 1.0f}, c, "color"));
}

} // namespace
