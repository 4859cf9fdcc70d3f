#pragma once

// A ladder (or a drainpipe) as a scene item: it wraps a climbable tile group of the layer's tile
// map and has two ends, each with its own trigger area and action handler: "Up" with "Trigger" and
// "ActionHandlerUp" (a climb action going up) at the foot, "Down" with "Trigger" and
// "ActionHandlerDown" at the top. The end that counts is the one at the heroine's height; she sees
// the icon at either end. Lives with its object.

#include "items/scene/SceneItem.h"

#include <vector>

class ClimbableGroupScript;
class SaveDataSceneItemClimbable;

class SceneItemClimbable : public SceneItem {
public:
    // Authored: the ladder; its first tile is the lowest one, its last the highest.
    Handle<ClimbableGroupScript> climableGroup;

    // Instead of the scene item's creation: the trigger tiles of every active area below, type
    // ClimbableItem, then the handler is chosen.
    void Awake() override;

    // The handlers at "Up/ActionHandlerUp" and "Down/ActionHandlerDown", kept once found.
    SceneItemActionHandler* ActionHandlerUp();
    SceneItemActionHandler* ActionHandlerDown();

    // Below the y of the ladder's first tile: the up handler; level with it or higher: the down
    // handler. The inventory plays no part.
    void ChooseActionHandler() override;
    // Chooses, takes focus and begins the handler, even when the item already has focus; the
    // dialogue box hides.
    void AddFocusAndBeginAction() override;
    // Only when the running climb can be left: chooses again and begins; the dialogue box hides.
    void Progress() override;
    // Any active trigger area below covers the index.
    bool ContainsTrigger(int index) override;
    // The trigger tiles of all areas (gathered at creation, or now when missing).
    std::vector<int> GetTriggerIndexes() override;

    // The level save: its own active flag and name, its inventory branch and the handlers of its
    // two ends, each when it has one. Restoring sets the flag, then the up handler, the branch and
    // the down handler.
    void Save(SaveDataSceneItemClimbable& record);
    // The marker pass: the inventory branch and the handlers of both ends, each when present.
    void MakeGameObjectsSavable() override;
    void Restore(const SaveDataSceneItemClimbable& record);

    static void Describe(FieldTable<SceneItemClimbable>& t);

private:
    void GatherTriggerIndexes();
    void HideDialogBox();

    Handle<SceneItemActionHandler> _actionhandlerUp;
    Handle<SceneItemActionHandler> _actionhandlerDown;
    std::vector<int> triggerIndexes;
};
