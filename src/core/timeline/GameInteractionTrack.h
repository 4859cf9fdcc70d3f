#pragma once

// The game interaction track ("GameInteractionTrack" in timeline files, no binding): each clip
// gives the game one command on its first frame: give control back before the timeline ends
// ("EndTimelineControl"), end the scene and go on to the level's next one, the clip's length
// being the sounds' fade time ("EndScene"), or nothing ("None", "NothingChosen"); with
// "setOnGround" the heroine is first put on the ground below her.
//
// Clip params: "functionalityType" (one of the names above, default "None"), "setOnGround" (false).

#include "core/timeline/TimelineInteraction.h"
#include "platform/base/Handle.h"
#include "platform/timeline/TimelineTrackRegistry.h"

#include <string>

class TimelineManager;

class GameInteractionBehaviour : public TimelineBehaviourOf<GameInteractionBehaviour> {
public:
    TimelineInteraction::MC_FunctionalityType functionalityType = TimelineInteraction::MC_FunctionalityType::None;
    bool setOnGround = false;
    // The level object's, taken when the graph is built.
    Handle<TimelineInteraction> interaction;
    Handle<TimelineManager> manager;
    bool hasPlayedFirstFrame = false;

    // The clip's label: the command's name; for None, "SetOnGround" when it sets her down.
    std::string GetTrackDisplayName() const;

    void ReadParams(TimelineParams& params) override;
    void OnGraphStart() override;
    void ProcessFrame(const FrameInfo& info, Object* boundTarget) override;
};
