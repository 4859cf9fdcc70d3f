#pragma once

// The heroine standing still and waiting for a move goal (state slot StandIdle). Each frame with a
// goal it asks her path manager for the command towards it and, once her idle animation plays,
// requests the state the neighbourhood analysis gives for that command; a flight ahead becomes a
// walk that takes her onto it. A component on her object, living as long as it.

#include "characters/MC_State.h"

class MC_StateStandIdle : public MC_State {
public:
    // Idle; outside a layer change: her tile, an analysis and the item manager told her tile.
    void StateBegin(const MC_StateParametersPtr& parameters) override;
    void UpdateFromController() override;
    // An undefined point is ignored; otherwise she turns towards it and it becomes the goal as is.
    void TabPointFromUser(Vector2 tabPoint, bool doubleTap, bool tileCenter) override;

    static void Describe(FieldTable<MC_StateStandIdle>& t);
};
