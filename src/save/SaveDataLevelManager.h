#pragma once

// The root of the level file: the state of the level scene being played. The level save handler
// owns it: built at level start when level saving is on and nothing was restored, refreshed before
// every level save, or read from the level file and applied once when the level starts from a save;
// the handler fills it from its level manager and applies it back. This form carries the level
// manager's intro flag and the timeline to start after loading; the heroine, inventory, layer,
// outside-object and music records join it with their live parts. A plain record that never keeps a
// reference to the level.

#include <string>

class SaveDataLevelManager {
public:
    // The level starts with its intro timeline.
    bool useIntroTimeline = false;
    // Name of the timeline object started when the level starts from this save; "" for none.
    std::string timeLineToStartAfterSave;

    template <class V>
    void Visit(V& v)
    {
        v("useIntroTimeline", useIntroTimeline);
        v("timeLineToStartAfterSave", timeLineToStartAfterSave);
    }
};
