#include "core/game/SaveVersionHandler.h"

#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "save/SaveManager.h"

HUSH_REGISTER_COMPONENT(SaveVersionHandler);

namespace {

const char* const kOpenVersion = "NQ_Open01";

} // namespace

void SaveVersionHandler::CheckVersionAndUpdate(BuildSettings* buildSettings)
{
    _buildSettings = buildSettings;
    if (!buildSettings || !buildSettings->saveGameProgress) return;
    if (CheckGameVersionAndUpdate()) {
        SaveManager::Current().SaveSaveInfo();
        // Saves this build's version wrote earlier came back with their own level file: check it.
        if (!restoredKeptSaves) return;
    }
    if (buildSettings->saveLevelProgress && CheckLevelVersionAndUpdate()) SaveManager::Current().SaveSaveInfo();
}

bool SaveVersionHandler::CheckGameVersionAndUpdate()
{
    BuildSettings* settings = _buildSettings.Get();
    if (!settings) return false;
    SaveManager& saves = SaveManager::Current();
    SaveInfo* info = saves.SaveInfo();
    const std::string stored = info ? info->gameSaveVersion : std::string();
    const std::string& build = settings->gameSaveVersion;
    Console::Log("Save", TypeName() + " CheckVersionAndUpdate lastGameSaveVersion " + stored + " gameSaveVersion " + build);
    bool changed = false;
    if (!stored.empty() && stored != build) {
        // The files go out of use but are kept under the version that wrote them, so a build of
        // that version (a player going back and forth) reads them again.
        if (build == kOpenVersion) {
            overWriteLevelStates = true;
            saves.KeepLevelSave(stored);
        } else {
            saves.KeepProgressAndLevelSave(stored);
            restoredKeptSaves = saves.RestoreKeptSaves(build);
            info = saves.SaveInfo();
        }
        // A non-empty stored version means a save info exists.
        info->gameSaveVersion = build;
        changed = true;
    }
    GameManager::BetaDebug("lastGameSaveVersion " + stored + " gameSaveVersion " + build + " overWriteLevelStates " +
                           (overWriteLevelStates ? "True" : "False"));
    return changed;
}

bool SaveVersionHandler::CheckLevelVersionAndUpdate()
{
    BuildSettings* settings = _buildSettings.Get();
    if (!settings) return false;
    SaveManager& saves = SaveManager::Current();
    SaveInfo* info = saves.SaveInfo();
    const std::string stored = info ? info->levelSaveVersion : std::string();
    const std::string& build = settings->levelSaveVersion;
    Console::Log("Save", TypeName() + " CheckVersionAndUpdate lastLevelSaveVersion " + stored + " levelSaveVersion " + build);
    bool changed = false;
    if (stored.empty() || stored != build) {
        saves.KeepLevelSave(stored);
        if (info) info->levelSaveVersion = build;
        changed = true;
    }
    GameManager::BetaDebug("lastLevelSaveVersion " + stored + " levelSaveVersion " + build);
    return changed;
}
