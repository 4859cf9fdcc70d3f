#pragma once

// The inactive action: the item does nothing for now. No icon, no action; the item's handler never
// begins it, and it never deactivates itself. Lives with its object.

#include "items/actions/SceneAction.h"

class SceneActionInactive : public SceneAction {
public:
    // Logs "SceneActionInactive StartControl", hides the item's icon, returns to the room camera and
    // makes the inventory bar respond.
    void AddFocus() override;
    bool ShouldShowIcon() override { return false; }
    void FinishAction() override {}
    ActionSubType GetActionType() override { return ActionSubType::Inactivate; }
    void SetCanUseInventory() override { canUseInventory = false; }

    static void Describe(FieldTable<SceneActionInactive>& t) { SceneAction::Describe(t); }
};
