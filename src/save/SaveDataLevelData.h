#pragma once

// The progress record of one level: its play state, its current scene counted without the scenes
// added at run time, and its run and zoom counters. Owned by the SaveDataGameManager record, paired
// with the game manager's levels by position. A plain record: the level fills it and applies it to
// itself (LevelData::UpdateSaveData / InsertSaveData); it never keeps a reference to the level.

#include <string>
#include <vector>

class SaveDataLevelData {
public:
    // The level object's name; written only, never restored.
    std::string name;
    // The level's play state as its number (Locked 0 .. Skip 4); the level converts it.
    int playState = 0;
    int currentSceneIndex = 0;
    int runCount = 0;
    int zoomCount = 0;

    // Memory only: the fields the progress file did not give (missing, or of the wrong kind); the
    // level keeps its own value for them. Filled by SaveDataGameManager::FromText.
    std::vector<std::string> unreadFields;

    template <class V>
    void Visit(V& v)
    {
        v("name", name);
        v("playState", playState);
        v("currentSceneIndex", currentSceneIndex);
        v("runCount", runCount);
        v("zoomCount", zoomCount);
    }
};
