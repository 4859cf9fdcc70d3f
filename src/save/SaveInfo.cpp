/*
 * Makes the zeroed record a read starts from, sorts write failures into the kinds the save manager
 * remembers, and gives the texts for the log.
 */
#include "save/SaveInfo.h"

SaveInfo SaveInfo::ZeroForReading()
{
    // The constructor sets the binary flag and level -1; the other fields already start at zero,
    // so two resets are enough.
    SaveInfo info;
    info.progressIsBinarySave = false;
    info.errorShownInLevel = 0;
    return info;
}

SaveInfo::ErrorType SaveInfo::ErrorTypeFromException(const GameError& e)
{
    if (e.ok()) return ErrorType::None;
    // A wrapped failure keeps its cause's code, but look down the chain in case a wrapper set its own.
    for (const GameError* link = &e; link; link = link->cause())
        if (link->code() == ErrorCode::DiskFull) return ErrorType::DiskIsFull;
    return ErrorType::Other;
}

SaveInfo::ErrorType SaveInfo::ErrorTypeFromException(const std::exception& e)
{
    // A GameError that arrives as a plain std::exception still has its causes searched for a full
    // disk.
    if (const auto* game = dynamic_cast<const GameError*>(&e)) return ErrorTypeFromException(*game);
    return ErrorType::Other;
}

bool SaveInfo::GotMemoryFullError() const
{
    return levelSaveError == ErrorType::DiskIsFull || progressSaveError == ErrorType::DiskIsFull ||
           infoSaveError == ErrorType::DiskIsFull;
}

std::string SaveInfo::ToString() const
{
    return "SaveInfo savedLevelScene " + savedLevelScene + " gameSaveVersion " + gameSaveVersion +
           " levelSaveVersion " + levelSaveVersion + " progressIsBinary " + (progressIsBinarySave ? "True" : "False");
}

const char* ErrorTypeName(SaveInfo::ErrorType type)
{
    switch (type) {
    case SaveInfo::ErrorType::None: return "None";
    case SaveInfo::ErrorType::DiskIsFull: return "DiskIsFull";
    case SaveInfo::ErrorType::Other: return "Other";
    }
    // Reached for a number cast to the enum that matches no case.
    return "Unknown";
}
