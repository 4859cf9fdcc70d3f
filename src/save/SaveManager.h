#pragma once

// The one service that names, writes, reads and removes the three save files in the persistent data
// folder: the game progress file, the level file and the save info file. One instance per engine,
// kept in the engine's services table and reached through Current(); its state (the file names in
// use, the extension, the pretty-print switch and the loaded save info) lives as long as that
// engine, so a fresh engine starts from the full-game names. Every write replaces its file
// atomically, so a failed write leaves the previous file whole; the outcome is recorded in the save
// info's error fields. Reads and writes never stop the game: failures are logged (filter "Save"),
// and only the level write raises its context error for the level save handler to catch. It knows
// the save records, never the game parts they mirror: the owners fill and apply them.

#include "save/SaveInfo.h"

#include <memory>
#include <string>
#include <vector>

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

    // What a level file is validated against: the level's number and its current scene, or why it
    // has none.
    struct LevelSaveCheck {
        int levelNum = 0;
        std::string currentSceneName;
        bool currentSceneIsCutscene = false;
        // Why the level has no current scene (its index lies outside its scene list); "" when it has one.
        std::string noCurrentScene;
    };

    SaveManager() = default;
    SaveManager(const SaveManager&) = delete;
    SaveManager& operator=(const SaveManager&) = delete;

    // The save manager of the current engine, made on first use and destroyed with the engine.
    // Needs a current engine.
    static SaveManager& Current();

    // The stems in use (full-game stems until SetFiles).
    std::string gameFileName = fullGameFileName;
    std::string levelFileName = fullLevelFileName;
    std::string infoFileName = fullInfoFileName;
    // Write indented text (true until SetFiles).
    bool prettyPrint = true;
    // Extension of the progress and level files (".json" until SetFiles); the info file is ".data".
    std::string fileType = ".json";
    // The save info of this run, or none.
    std::unique_ptr<::SaveInfo> saveInfo;

    // Release builds: ".data", compact; others ".json", indented. Demo builds use the demo stems.
    void SetFiles(bool releaseBuild, bool demoBuild);
    // The data folder joined with name + type.
    static std::string CreateFilePath(const std::string& name, const std::string& type);
    // The save info of this run, or null.
    ::SaveInfo* SaveInfo() const { return saveInfo.get(); }

    // Reads the info file into saveInfo when it exists and holds text; an empty, unreadable or
    // malformed file is logged and leaves saveInfo as it was.
    void LoadSaveInfo();
    // A new save info with both versions (the build's) and the binary flag off.
    void InitSaveInfoFromBuildSettings(const std::string& gameSaveVersion, const std::string& levelSaveVersion);
    // A new save info from the build's versions, written at once. Whatever stands where the info
    // file belongs (a file that could not be read, a folder, a link) is first kept aside as
    // "<info>.bad" (logged), so the new file can take its place and nothing is lost.
    void StartSaveInfo(const std::string& gameSaveVersion, const std::string& levelSaveVersion);
    // Writes saveInfo to the info file and records the outcome in infoSaveError; nothing is raised.
    // Without a save info nothing is written.
    void SaveSaveInfo();

    // The progress file of the current names exists.
    bool HasSaveForGame() const;
    // Writes the progress file and records the outcome in progressSaveError; nothing is raised.
    // A success also ends the legacy binary form (the info file is rewritten when it said binary).
    void SaveGameProgress(const SaveDataGameManager& record);
    // Reads the progress file for the game manager to apply: in the legacy binary form when its
    // bytes are in that form (whatever the save info says), else as JSON
    // (SaveDataGameManager::FromText: the fields the file did not give are listed in the records'
    // unreadFields, for the game manager to keep the file and its own values). A good read ends the
    // legacy binary form (the info file is rewritten when it said binary). None when there is no
    // file, or when it cannot be read: then it is kept aside as "<progress>.bad" (logged), so the
    // next progress save does not replace it.
    std::unique_ptr<SaveDataGameManager> LoadGameProgress();
    // Something other than a file (a folder, a link to nothing) where the progress file belongs
    // could never be read, and every progress save would fail on it: it is kept aside as
    // "<progress>.bad" (reported as an error) so the next save can take its place. True when
    // something was set aside.
    bool SetAsideWhatIsNotAProgressFile();
    // Keeps the progress file aside as "<progress>.bad" (or "-2", "-3" ... when that name is
    // taken), logging why; false when there is no progress file or it cannot be moved (logged).
    bool SetProgressAside(const std::string& why);

    // Writes the level file; then, when the scene is not the recorded one, records it and writes the
    // info file. On failure savedLevelScene becomes "", levelSaveError records the kind and a
    // GameError "SaveLevelProgress sceneName <scene>" carrying the failure is thrown.
    void SaveLevelProgress(const SaveDataLevelManager& record, const std::string& sceneName);
    // The level record when the level file exists and belongs to the active scene; none otherwise
    // or when it cannot be read (logged).
    std::unique_ptr<SaveDataLevelManager> LoadLevelSaveData();
    // A level file exists, a save info is loaded, and the level has a current scene that is not a
    // cutscene and is the recorded scene. A level without a current scene is logged and gives false.
    bool LevelSaveValidation(const LevelSaveCheck& level) const;

    // Deletes name + type when it exists; a failure is logged.
    static void RemoveFile(const std::string& name, const std::string& type);
    void RemoveLevelSave();
    void RemoveProgressSave();
    // The info file of the current stem (".data").
    void RemoveInfoSave();
    // Deletes the level and progress files of the given stems and extension. The names in use are
    // not changed.
    static void RemoveGameAndLevelSaves(const std::string& gameRemove, const std::string& levelRemove,
                                        const std::string& filetypeToRemove);
    // The demo build's progress, level and info files in both extensions.
    static void RemoveAllDemoFiles();
    // Every progress and level file of both builds in both extensions, the demo info files and the
    // info file in use. The names in use are not changed.
    void RemoveAllFiles();
    // The level file, then the progress file, of the names in use.
    void RemoveProgressAndLevelSave();

    // Files that a save version this build does not read wrote are kept beside the current ones,
    // named after that version: "<name><type>.<version>" (characters unfit for a file name become
    // '_', an empty version is "unversioned", a version of more than 159 bytes is cut to 142 and
    // ends in "-" and a hash of the whole version; "-2", "-3" ... when the name is taken).
    static std::string KeptFileName(const std::string& name, const std::string& type, const std::string& version);
    // Keeps the level file aside under version (logged).
    void KeepLevelSave(const std::string& version);
    // Keeps the level file, the progress file and the info file aside under version (logged). A
    // progress file that cannot be moved is removed, as it would be replaced at the next save.
    void KeepProgressAndLevelSave(const std::string& version);
    // When a progress file kept under version exists and no progress file is in use: moves it
    // back, with the level and info files kept with it, and reads that info again (logged). The
    // save info then says version. False when nothing was restored.
    bool RestoreKeptSaves(const std::string& version);

    // Removes the temporaries that interrupted writes left in the data folder (see
    // FileStore::RemoveStaleTemporaries), logging each; gives the names removed.
    std::vector<std::string> RemoveStaleTemporaries();
};
