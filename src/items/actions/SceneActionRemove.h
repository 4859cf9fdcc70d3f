#pragma once

// The remove action: its whole item leaves play as soon as the item takes focus. Lives with its
// object.

#include "items/actions/SceneAction.h"

class SceneActionRemove : public SceneAction {
public:
    // The inventory bar responds, the icon hides, the room camera returns and the item's object
    // goes off.
    void AddFocus() override;
    bool ShouldShowIcon() override { return false; }
    ActionSubType GetActionType() override { return ActionSubType::Remove; }
    void SetCanUseInventory() override { canUseInventory = false; }

    static void Describe(FieldTable<SceneActionRemove>& t) { SceneAction::Describe(t); }
};
