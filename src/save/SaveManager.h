#pragma once

// The one service that names, writes, reads and removes the three save files in the persistent data
// folder: the game progress file, the level file and the save info file. It has no instances; its
// state (the file names in use, the extension, the pretty-print switch and the loaded save info) is
// process-wide and lives for the whole run. Every write replaces its file atomically, so a failed
// write leaves the previous file whole; the outcome is recorded in the save info's error fields.
// Reads and writes never stop the game: failures are logged (filter "Save"), and only the level
// write raises its context error for the level save handler to catch.

#include "save/SaveInfo.h"

#include <memory>
#include <string>

class BuildSettings;
class GameManager;
class LevelData;
class SaveDataGameManager;
class SaveDataLevelManager;

class SaveManager {
public:
    static const std::string fullGameFileName;  // "NQ_Game"
    static const std::string fullLevelFileName; // "NQ_Level"
    static const std::string fullInfoFileName;  // "NQ_Info"
    static const std::string demoGameFileName;  // "Demo_NQ_Game"
    static const std::string demoLevelFileName; // "Demo_NQ_Level"
    static const std::string demoInfoFileName;  // "Demo_NQ_Info"

    // The stems in use (full-game stems until SetFiles).
    static std::string gameFileName;
    static std::string levelFileName;
    static std::string infoFileName;
    // Write indented text (true until SetFiles).
    static bool prettyPrint;
    // Extension of the progress and level files (".json" until SetFiles); the info file is ".data".
    static std::string fileType;
    // The save info of this run, or none.
    static std::unique_ptr<::SaveInfo> saveInfo;

    // Release builds: ".data", compact; others ".json", indented. Demo builds use the demo stems.
    static void SetFiles(const BuildSettings& buildSettings);
    // The data folder joined with name + type.
    static std::string CreateFilePath(const std::string& name, const std::string& type);
    // The save info of this run, or null.
    static ::SaveInfo* SaveInfo() { return saveInfo.get(); }

    // Reads the info file into saveInfo when it exists and holds text; an empty, unreadable or
    // malformed file is logged and leaves saveInfo as it was.
    static void LoadSaveInfo();
    // A new save info with both versions from the build settings and the binary flag off.
    static void InitSaveInfoFromBuildSettings(const BuildSettings& buildSettings);
    // Writes saveInfo to the info file and records the outcome in infoSaveError; nothing is raised.
    // Without a save info nothing is written.
    static void SaveSaveInfo();

    // The progress file of the current names exists.
    static bool HasSaveForGame();
    // Writes the progress file and records the outcome in progressSaveError; nothing is raised.
    // A success also ends the legacy binary form (the info file is rewritten when it said binary).
    static void SaveGameProgress(const SaveDataGameManager& record);
    // Reads the progress file (once in the legacy binary form when the save info says so) and
    // applies it to the game manager. Failures are logged; nothing further is applied.
    static void LoadGameProgress(GameManager& gameManager);

    // Writes the level file; then, when the scene is not the recorded one, records it and writes the
    // info file. On failure savedLevelScene becomes "", levelSaveError records the kind and a
    // GameError "SaveLevelProgress sceneName <scene>" carrying the failure is thrown.
    static void SaveLevelProgress(const SaveDataLevelManager& record, const std::string& sceneName);
    // The level record when the level file exists and belongs to the active scene; none otherwise
    // or when it cannot be read (logged).
    static std::unique_ptr<SaveDataLevelManager> LoadLevelSaveData();
    // A level file exists, a save info is loaded, and the level's current scene is not a cutscene
    // and is the recorded scene. A failure while asking the level is logged and gives false.
    static bool LevelSaveValidation(LevelData& level);

    // Deletes name + type when it exists; a failure is logged.
    static void RemoveFile(const std::string& name, const std::string& type);
    static void RemoveLevelSave();
    static void RemoveProgressSave();
    // The info file of the current stem (".data").
    static void RemoveInfoSave();
    // Deletes the level and progress files of the given stems and extension. The names in use are
    // not changed.
    static void RemoveGameAndLevelSaves(const std::string& gameRemove, const std::string& levelRemove,
                                        const std::string& filetypeToRemove);
    // The demo build's progress, level and info files in both extensions.
    static void RemoveAllDemoFiles();
    // Every progress and level file of both builds in both extensions, the demo info files and the
    // info file in use. The names in use are not changed.
    static void RemoveAllFiles();
    // The level file, then the progress file, of the names in use.
    static void RemoveProgressAndLevelSave();

    // Back to the start-of-run state: full-game stems, ".json", pretty, no save info.
    static void ResetForTests();
};
