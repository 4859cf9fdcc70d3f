#pragma once

// An action that sends the heroine towards a marked point exactly as if the player had tapped it
// there. It never finishes or deactivates itself; a second begin before the item loses focus does
// nothing, and losing focus makes it ready again. Lives with its object below an item's action
// handler.

#include "items/actions/SceneAction.h"

#include <string>

class SceneActionMoveToPoint : public SceneAction {
public:
    enum class MoveState { NotStarted = 0, MovingStarted = 1 };

    // The point she is sent to; without one the action does nothing.
    Handle<GameObject> moveTowardsGoal;
    // Authored; not shown.
    std::string dialogText;
    MoveState state = MoveState::NotStarted;

    // Only canUseInventory goes false; the base start is not run.
    void Start() override { canUseInventory = false; }
    // In NotStarted: the point as her tap (not a double tap, to the tile centre), the object and
    // image changes at once, MovingStarted.
    void ActionBegin() override;
    void FinishItemFocus() override;
    // A layer door shows the vertical double arrow.
    void SetIconType() override;
    void SetCanUseInventory() override { canUseInventory = false; }
    ActionSubType GetActionType() override { return ActionSubType::Stop; }

    static void Describe(FieldTable<SceneActionMoveToPoint>& t);

private:
    void ChangeState(MoveState newState);
};

std::string SceneActionMoveToPointStateName(SceneActionMoveToPoint::MoveState state);
