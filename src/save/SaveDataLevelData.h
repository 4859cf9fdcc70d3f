#pragma once

// The progress record of one level: its play state, its current scene counted without the scenes
// added at run time, and its run and zoom counters. Owned by the SaveDataGameManager record, paired
// with the game manager's levels by position.

#include "save/ISaveData.h"

#include <string>

class LevelData;

class SaveDataLevelData : public ISaveData {
public:
    // The level object's name; written only, never restored.
    std::string name;
    // LevelData::PlayState as its number (Locked 0 .. Skip 4).
    int playState = 0;
    int currentSceneIndex = 0;
    int runCount = 0;
    int zoomCount = 0;

    // An empty record (the starting point of a read).
    SaveDataLevelData() = default;
    // The level's name, then UpdateData(level).
    explicit SaveDataLevelData(LevelData& level);

    // Refreshes the record from a LevelData; any other object is logged and ignored.
    void UpdateData(Object* obj) override;
    // Applies the record to a LevelData; any other object is logged and ignored.
    void InsertData(Object* obj) override;

    // Play state and counters from the level, then the saveable scene index. When the index cannot
    // be computed the record keeps the play state with index and counters 0, and the failure is logged.
    void UpdateData(LevelData& level);
    // Scene index, then ChangePlayState (which may reset the index), then the counters. A play state
    // number outside the known states is logged and not applied; a negative scene index or counter
    // is logged and not applied either.
    void InsertData(LevelData& level);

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
