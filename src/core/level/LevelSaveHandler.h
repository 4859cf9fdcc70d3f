#pragma once

// Connects one level scene to the save system's level save: builds the level save record, refreshes
// and writes it when the game asks for a level save, reads and inserts it when a level is resumed,
// and offers the cheat menu's test save and test restart. Shows the disk-full warning once per
// level number. A plain object created and owned by the scene's LevelManager; lives as long as
// that scene.

#include <memory>
#include <string>

class BuildSettings;
class LevelManager;
class SaveDataLevelManager;

class LevelSaveHandler {
public:
    LevelSaveHandler(LevelManager* levelManager, bool levelIsSaveable);
    ~LevelSaveHandler();

    const std::string& TimelineNameToStartAfterSave() const { return _timelineNameToStartAfterSave; }
    void SetTimelineNameToStartAfterSave(const std::string& name) { _timelineNameToStartAfterSave = name; }
    ::SaveDataLevelManager* SaveDataLevelManager() const { return _saveDataLevelManager.get(); }
    void SetSaveDataLevelManager(std::unique_ptr<::SaveDataLevelManager> record);
    // The chosen build settings of the level manager's game manager; null when none.
    ::BuildSettings* BuildSettings() const;

    // Saveable level, build settings chosen and their saveLevelProgress on.
    bool LevelSaveOn() const;
    // At level start: builds the record when there is none and level saving is on.
    void InitilizeSaveData();
    // The level save (nothing when level saving is off), with the disk-full warning.
    void UpdateDataAndSaveLevel(const std::string& timelineNameToStartAfterSave);
    void UpdateSaveData(const std::string& timelineName);
    // Writes the record when level saving is on; a failure is logged.
    void SaveLevel();
    // Reads the stored level save; inserts it when forced or when level saving is on.
    void LoadSaveData(bool forceSaveLoad);
    bool HasStartTimeline() const { return !_timelineNameToStartAfterSave.empty(); }
    bool HasInsertedData() const { return hasInsertedData; }
    // Applies a level record to the level (what LoadSaveData inserts): the intro flag; the
    // heroine, the inventory and the layers when the intro is not due; the marked objects outside
    // the layers, the music switch-off and the timeline name.
    void InsertData(const ::SaveDataLevelManager& record);
    void RemoveLevel();
    void StartFromTestSave();
    // The cheat menu's save, refused (with its messages) during a timeline or in a cutscene, and in
    // a level that starts over whenever it is played (it never reads a level save back).
    void SaveLevelForTest();

    bool levelIsSaveable = false;
    bool hasInsertedData = false;
    LevelManager* levelManager = nullptr; // the owner

private:
    // The level record: a new record is taken from the level's parts (no timeline); a refresh takes
    // them again with this handler's timeline name.
    std::unique_ptr<::SaveDataLevelManager> CreateSaveData() const;
    // The level's parts into the record: the intro flag, the heroine, the inventory, the layers,
    // the marked objects outside the layers and the music.
    void FillSaveData(::SaveDataLevelManager& record) const;
    void RefreshSaveData(::SaveDataLevelManager& record) const;

    std::string _timelineNameToStartAfterSave;
    std::unique_ptr<::SaveDataLevelManager> _saveDataLevelManager;
};
