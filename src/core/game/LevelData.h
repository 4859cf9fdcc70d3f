#pragma once

// One level of the game: its number, text tag, the ordered list of its scenes (playable scenes and
// cutscenes), which scene is current, its play state and the counters of the current play. One
// LevelData sits on each child object of the persistent "GameManager" object; the child order is the
// level order. It lives for the whole run, with the game manager. The game manager drives the level
// through the progression (current scene, restart, completion); the level fills its progress record
// (the current scene index, the play state and the run and zoom counts) and restores itself from one.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "save/SaveManager.h"

#include <string>
#include <vector>

class GameManager;
class SaveDataLevelData;

class LevelData : public Behaviour {
public:
    enum class PlayState { Locked = 0, Unplayed = 1, InProgress = 2, ReadyToPlayAgain = 3, Skip = 4 };

    // One scene of a level: its name in the build list, whether it is a cutscene (never saved or
    // restored) and whether it was inserted at run time (removed again when the level completes).
    struct SceneData {
        std::string name;
        bool cutscene = false;
        bool temporary = false;

        void SetTemporary(bool flag) { temporary = flag; }
        bool IsTemporary() const { return temporary; }
        // "SceneData <name> isCutscene True|False isTemporary True|False".
        std::string ToString() const;

        static void Describe(FieldTable<SceneData>& t);
    };

    // Authored fields, in declaration order.
    int levelNum = 1;
    std::string levelTag;
    std::vector<SceneData> scenes;
    PlayState playState = PlayState::Unplayed;
    std::string nameForAnalytics;

    // Run-time state.
    int currentSceneIndex = 0;
    float breakTime = 0.0f;      // seconds spent in menus since the level was started
    float breakTimeStart = 0.0f; // game time the open menu was loaded; 0 when none is open
    int menuLoadedNum = 0;
    float levelStartedTime = 0.0f; // game time of the last start event; 0: not started
    int runCount = 0;
    int zoomOutCount = 0;

    // The game manager among the object's parents (cached).
    ::GameManager* GameManager();

    int CurrentSceneIndex() const { return currentSceneIndex; }
    void SetCurrentSceneIndex(int index) { currentSceneIndex = index; }
    PlayState CurrentPlayState() const { return playState; }
    int RunCount() const { return runCount; }
    void SetRunCount(int count) { runCount = count; }
    int ZoomOutCount() const { return zoomOutCount; }
    void SetZoomOutCount(int count) { zoomOutCount = count; }

    // Name of the current scene; an index outside the list warns and uses scene 0 (empty name when
    // the level has no scene at all).
    std::string GetCurrentSceneName() const;
    // Cutscene flag of the current scene, with the same fallback as GetCurrentSceneName.
    bool IsCurrentACutscene() const;
    // Name and cutscene flag of the current scene without fallback: empty / false when the index is
    // outside the list.
    std::string GetNameForCurrentScene() const;
    bool CurrentSceneCutscene() const;
    // The name at index when 0 < index < scene count, else the empty name (index 0 included).
    std::string GetSceneNameFromIndex(int index) const;
    bool IsLastScene() const;
    // Moves to the next scene; on the last scene it warns and changes nothing.
    void IncrementSceneIndex();
    bool HasSceneName(const std::string& sceneName) const;
    // Some scene of the level is loaded now.
    bool IsLoaded() const;
    void AddScene(const SceneData& sceneData);
    // Inserts at sceneIndex when it is inside the list, else appends.
    void InsertScene(int sceneIndex, const SceneData& sceneData);
    // Removes the first scene with that name, if any.
    void RemoveScene(const std::string& name);
    void RemoveTempScenes();
    // The current index as it will be once the temporary scenes are gone. Throws GameError when the
    // index lies past the end of the list.
    int GetSaveableSceneIndex() const;
    // Level number not 0, current scene not a cutscene and the level in progress.
    bool CurrentSceneSaveable() const;
    // A new progress record: the level's name, then UpdateSaveData.
    SaveDataLevelData CreateSaveData() const;
    // Play state and counters into the record, then the saveable scene index. When the index cannot
    // be computed the record keeps the play state with index and counters 0, and the failure is logged.
    void UpdateSaveData(SaveDataLevelData& record) const;
    // Scene index, then ChangePlayState (which may reset the index), then the counters. A play state
    // number outside the known states is logged and not applied; a scene index outside the scene
    // list or a negative counter is logged and not applied either, and so is a field the file did
    // not give (record.unreadFields): the level keeps its own value. True when every field was applied.
    bool InsertSaveData(const SaveDataLevelData& record);
    // What a level file is validated against: the level's number and current scene (none when the
    // index lies outside the scene list).
    SaveManager::LevelSaveCheck SaveCheck() const;
    // Makes the named scene current (InProgress when it changed); false when the level has no such scene.
    bool ChangeCurrentScene(const std::string& sceneName);
    // Every change of the play state goes through here (the start event fires on entering InProgress).
    void ChangePlayState(PlayState newState);
    void Unlock() { ChangePlayState(PlayState::Unplayed); }
    void MakeReadyToRestart();
    void LevelCompleted();
    // Texts of levelTag + "Headline" / "Chapter" (upper-cased) / "Description"; empty when unknown.
    std::string GetTitle();
    std::string GetChapter();
    std::string GetDescription();
    void AddToZoomCount() { ++zoomOutCount; }
    void AddtoRunCount() { ++runCount; }
    // Menu bookkeeping: a menu opened / closed over this level.
    void AddAnalyticsForMenuLoaded();
    void AddAnalyticsForMenuUnloaded();
    float CalculatePlayTime() const;
    void ResetAnalytics();
    void StartToPlayLevelEvent();
    void LevelCompleteEvent();

    // "<object name> (LevelData)", for log lines.
    std::string Description() const;

    static void Describe(FieldTable<LevelData>& t);

private:
    std::string TextOfTag(const std::string& suffix);

    Handle<::GameManager> _gameManager;
};

// "Locked", "Unplayed", ...
std::string PlayStateName(LevelData::PlayState state);
