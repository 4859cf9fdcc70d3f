#pragma once

// The heroine while a timeline has control of her (state slot Timeline): the state drops her move
// goal and does nothing else; the timeline moves and animates her through her skeleton controller.
// Control comes back through the heroine's EndTimelineControl, or TimelineStateEnded bound to a
// timeline signal. A component on her object, living as long as it.

#include "characters/MC_State.h"

class MC_StateTimeline : public MC_State {
public:
    bool CanChangeToState(MC_StateType, const MC_StateParametersPtr&) override { return true; }
    // Her move goal is cleared.
    void StateBegin(const MC_StateParametersPtr& parameters) override;
    // Ignored.
    void TabPointFromUser(Vector2, bool, bool) override {}
    // Logs "TimelineStateEnded"; she plays Idle, takes her tile and stands idle.
    void TimelineStateEnded();

    static void Describe(FieldTable<MC_StateTimeline>& t);
};
