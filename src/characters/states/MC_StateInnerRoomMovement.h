#pragma once

// The heroine moving inside an inner room (state slot InnerRoom): a tap sets her move goal, on the
// tile centre when asked. Nothing enters it today; the heroine counts it as ready for a scene
// action. A component on her object, living as long as it.

#include "characters/MC_State.h"

class InnerRoom;

class MC_StateInnerRoomMovement : public MC_State {
public:
    // Never set.
    Handle<InnerRoom> innerRoom;

    bool CanChangeToState(MC_StateType, const MC_StateParametersPtr&) override { return true; }
    // Logs "ChangeToState MC_StateInnerRoomMovement ".
    void StateBegin(const MC_StateParametersPtr& parameters) override;
    // Ignored when the user's last tap is undefined or on a double tap; otherwise her move goal.
    void TabPointFromUser(Vector2 tabPoint, bool doubleTap, bool tileCenter) override;

    static void Describe(FieldTable<MC_StateInnerRoomMovement>&) {}
};
