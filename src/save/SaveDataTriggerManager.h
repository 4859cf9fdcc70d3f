#pragma once

// The records of a layer's triggers: each trigger object's own active flag, so a removed trigger
// stays removed. Paired with the trigger manager's triggers by position (TriggerManager::Save /
// Restore).

#include <vector>

class SaveDataTriggerScript {
public:
    bool isActive = false;

    template <class V>
    void Visit(V& v)
    {
        v("isActive", isActive);
    }
};

class SaveDataTriggerManager {
public:
    std::vector<SaveDataTriggerScript> savedTriggers;

    template <class V>
    void Visit(V& v)
    {
        v("savedTriggers", savedTriggers);
    }
};
