#pragma once

// A trigger that saves the level when she steps on it, through the level manager's level save
// handler: once (the trigger is removed before the save, so the save holds it removed), or on
// every entry that comes more than minTimeBetweenSavesInSec after its last save. A level that is
// not saved loses its save triggers at start. Lives with its object.

#include "items/scene/TriggerScript.h"

class LevelSaveTrigger : public TriggerScript {
public:
    enum class RepeatMode { OneTime = 0, EveryTime = 1 };

    RepeatMode mode = RepeatMode::EveryTime;
    int minTimeBetweenSavesInSec = 20;
    // The game time of its last save.
    float time = 0.0f;

    // Removes the trigger when no build settings are chosen, they keep no level progress, or the
    // level's scene is not saveable; lets the first save happen at once.
    void Start() override;
    void StartTrigger() override;

    static void Describe(FieldTable<LevelSaveTrigger>& t);
};
