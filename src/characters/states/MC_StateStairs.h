#pragma once

// The heroine going up or down one stair flight (state slot Stairs). Each loop of the stairs
// animation is one step of one tile diagonally, so her position follows the animation's progress;
// a command the other way reverses her mid-step without a jump, and the end of the flight hands
// her back to walking at the speed she came with. A component on her object, living as long as it.

#include "characters/MC_State.h"

#include <memory>

class StairGroupScript;

class MC_StateStairs : public MC_State {
public:
    // Her position when the current step began.
    Vector3 startPosition;
    // The stairs animation's normalised time in the previous frame.
    float lastAnimationTime = 0.0f;
    std::shared_ptr<MC_ParametersStairs> stairParam;
    Handle<StairGroupScript> stairGroup;

    // Takes the flight (an MC_ParametersStairs; anything else leaves her standing), faces along
    // it, starts the stairs animation and moves her into the flight's tile layer.
    void StateBegin(const MC_StateParametersPtr& parameters) override;
    void UpdateFromController() override;
    void LeaveState(MC_StateType newState) override;
    // As the walking state: an undefined point or a double tap is ignored.
    void TabPointFromUser(Vector2 tabPoint, bool doubleTap, bool tileCenter) override;
    bool IsMoving() override { return true; }

    // True when the move's x has the opposite sign to her facing. No caller.
    bool ShouldChangeXDirection(Vector2 userMove);
    // She turns and goes the other way from the mirrored point of the current step.
    void ChangeDirection(UserCommand command);

    static void Describe(FieldTable<MC_StateStairs>& t);
};
