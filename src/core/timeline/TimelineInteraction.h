#pragma once

// The level object's door for a timeline's one-shot commands to the game (the game interaction
// track): puts the heroine on the ground below her, and names the commands. Lives as long as its
// scene.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string>

class LevelManager;

class TimelineInteraction : public Behaviour {
public:
    enum class MC_FunctionalityType { NothingChosen = 0, EndTimelineControl = 1, EndScene = 2, None = 3 };

    // The level manager on the same object, taken at start.
    Handle<LevelManager> levelController;

    void Start() override;
    // The level's heroine stands on the nearest ground below her; nothing without her.
    void SetOnGround();
    static std::string GetTrackNameFromType(MC_FunctionalityType type);

    static void Describe(FieldTable<TimelineInteraction>& t);
};
