/*
 * Turns the text of a level file into a record through three checks, for syntax, missing top-level
 * keys and value kinds, and hands the record over only when all have passed.
 */
#include "save/SaveDataLevelManager.h"

#include "platform/json/JsonRecord.h"
#include "save/UnreadFieldList.h"

GameError SaveDataLevelManager::FromText(std::string_view text, SaveDataLevelManager& out, const JsonReadOptions& options)
{
    nlohmann::json document;
    if (GameError error = JsonRecordReader::ParseDocument(text, document, options)) return error;
    const std::vector<std::string> missing = UnreadFieldList::Of<SaveDataLevelManager>(document);
    if (!missing.empty()) {
        std::string names;
        for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
        return GameError(options.source + ": the level record lacks " + names, ErrorCode::Malformed);
    }
    // Read into a local record first, so a failure below cannot leave out half filled.
    SaveDataLevelManager record;
    JsonRecordReader reader(document);
    reader.Read(document, record);
    if (!reader.warnings().empty())
        return GameError(options.source + ": " + reader.warnings().front(), ErrorCode::Malformed);
    out = std::move(record);
    return {};
}
