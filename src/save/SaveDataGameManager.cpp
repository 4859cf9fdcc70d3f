/*
 * Parses progress text into a fresh record, then goes over the same JSON again to list the fields
 * it lacked, for root and levels.
 */
#include "save/SaveDataGameManager.h"

#include "platform/json/JsonRecord.h"
#include "save/UnreadFieldList.h"

#include <algorithm>

GameError SaveDataGameManager::FromText(std::string_view text, SaveDataGameManager& out, const JsonReadOptions& options)
{
    nlohmann::json document;
    if (GameError error = JsonRecordReader::ParseDocument(text, document, options)) return error;
    SaveDataGameManager record;
    JsonRecordReader reader(document);
    reader.Read(document, record);
    reader.Report(options, nullptr);
    record.unreadFields = UnreadFieldList::Of<SaveDataGameManager>(document);
    const auto levels = document.find("levelSaveData");
    // Record i is paired with array element i; without an array there is nothing to pair, and only
    // the root's list can show it.
    if (levels != document.end() && levels->is_array())
        for (std::size_t i = 0; i < record.levelSaveData.size(); ++i)
            record.levelSaveData[i].unreadFields = UnreadFieldList::Of<SaveDataLevelData>((*levels)[i]);
    // Moved last, so a failed parse leaves out as it was.
    out = std::move(record);
    return {};
}

bool SaveDataGameManager::HasUnreadFields() const
{
    // With no levels, the root's list alone decides.
    return !unreadFields.empty() || std::any_of(levelSaveData.begin(), levelSaveData.end(), [](const SaveDataLevelData& level) {
               return !level.unreadFields.empty();
           });
}
