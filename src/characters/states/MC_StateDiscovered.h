#pragma once

// The heroine once a guard or camera has discovered her (state slot Discovered): she idles while the
// discovery sequence runs; leaving puts her skeleton's speed back to 1, undoing the sequence's
// slow-down. The hiding state refuses to start from here. A component on her object, living as
// long as it.

#include "characters/MC_State.h"

class MC_StateDiscovered : public MC_State {
public:
    bool CanChangeToState(MC_StateType, const MC_StateParametersPtr&) override { return true; }
    // Her default idle.
    void StateBegin(const MC_StateParametersPtr& parameters) override;
    // Skeleton speed 1.
    void LeaveState(MC_StateType newState) override;
    // Ignored.
    void TabPointFromUser(Vector2, bool, bool) override {}

    static void Describe(FieldTable<MC_StateDiscovered>&) {}
};
