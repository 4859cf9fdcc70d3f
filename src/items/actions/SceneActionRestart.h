#pragma once

// The restart action: as soon as it takes focus it restarts every action of its handler, so that
// the item can be used again from its first action. Lives with its object.

#include "items/actions/SceneAction.h"

class SceneActionRestart : public SceneAction {
public:
    // The restart also undoes the actions' object and image changes.
    bool resetObjects = true;
    // Authored; the handler above the action is the one restarted.
    Handle<SceneItemActionHandler> actionHandler;

    // Its own object and image changes, then the handler above restarts all its actions; a failure
    // there is logged and play goes on.
    void AddFocus() override;
    ActionSubType GetActionType() override { return ActionSubType::Remove; }
    void SetCanUseInventory() override { canUseInventory = false; }

    static void Describe(FieldTable<SceneActionRestart>& t);
};
