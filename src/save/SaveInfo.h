#pragma once

// The content of the save info file: which scene the level file belongs to, the save versions that
// wrote the progress and level files, and whether the progress file is still in the legacy binary
// form. The last write outcome of each file and the level in which the full-disk warning was shown
// are kept beside it in memory only. One instance per run lives in the save manager's saveInfo.

#include "platform/base/GameError.h"

#include <exception>
#include <string>

class SaveInfo {
public:
    // Outcome of the last write of one save file.
    enum class ErrorType { None = 0, DiskIsFull = 1, Other = 2 };

    // Written to the info file, in this order.
    std::string savedLevelScene;
    std::string gameSaveVersion;
    std::string levelSaveVersion;
    bool progressIsBinarySave = true;

    // Memory only.
    ErrorType levelSaveError = ErrorType::None;
    ErrorType progressSaveError = ErrorType::None;
    ErrorType infoSaveError = ErrorType::None;
    int errorShownInLevel = -1;

    // A new record: empty texts, binary flag set, no warning shown yet.
    SaveInfo() = default;
    // The starting point for a record read from the file: every field at its zero value, so a
    // missing key reads as "", false or 0 rather than as a construction default.
    static SaveInfo ZeroForReading();

    template <class V>
    void Visit(V& v)
    {
        v("savedLevelScene", savedLevelScene);
        v("gameSaveVersion", gameSaveVersion);
        v("levelSaveVersion", levelSaveVersion);
        v("progressIsBinarySave", progressIsBinarySave);
    }

    // None for no error, DiskIsFull when the failure (or any failure it wraps) is a full disk
    // (ErrorCode::DiskFull), Other for any other failure.
    static ErrorType ErrorTypeFromException(const GameError& e);
    // A failure that is not a GameError is always Other.
    static ErrorType ErrorTypeFromException(const std::exception& e);
    // Any of the three write outcomes is DiskIsFull.
    bool GotMemoryFullError() const;
    // Remembers the level in which the full-disk warning was shown.
    void ShowErrorInLevel(int levelnum) { errorShownInLevel = levelnum; }
    bool HasShownErrorForLevel(int levelnum) const { return levelnum == errorShownInLevel; }
    // "SaveInfo savedLevelScene <s> gameSaveVersion <g> levelSaveVersion <l> progressIsBinary <b>".
    std::string ToString() const;
};

const char* ErrorTypeName(SaveInfo::ErrorType type);
