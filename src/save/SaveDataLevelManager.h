#pragma once

// The root of the level file: the state of the level scene being played. The level save handler
// owns it: built at level start when level saving is on and nothing was restored, refreshed before
// every level save, or read from the level file and applied once when the level starts from a save.
// This form carries the level manager's intro flag and the timeline to start after loading; the
// heroine, inventory, layer, outside-object and music records join it with their live parts.

#include "save/ISaveData.h"

#include <string>

class LevelManager;

class SaveDataLevelManager : public ISaveData {
public:
    // The level starts with its intro timeline.
    bool useIntroTimeline = false;
    // Name of the timeline object started when the level starts from this save; "" for none.
    std::string timeLineToStartAfterSave;

    // An empty record (the starting point of a read).
    SaveDataLevelManager() = default;
    // From the level manager: its intro flag; no timeline.
    explicit SaveDataLevelManager(LevelManager& lc);

    // For a LevelManager; any other object is logged and ignored.
    void UpdateData(Object* obj) override;
    void InsertData(Object* obj) override;

    // The intro flag, and the level save handler's current timeline name.
    void UpdateData(LevelManager& lc);
    // The level manager's intro flag, then the level save handler's timeline name.
    void InsertData(LevelManager& lc);

    template <class V>
    void Visit(V& v)
    {
        v("useIntroTimeline", useIntroTimeline);
        v("timeLineToStartAfterSave", timeLineToStartAfterSave);
    }
};
