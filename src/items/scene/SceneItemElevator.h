#pragma once

// A lift as a scene item: two stops (ElevatorGroup), a top and a bottom one, each with its own
// trigger area, action handler, inventory branches and close-up camera. The stop that counts is
// the one at the heroine's height (the y of her camera point): the top stop above its lower edge,
// else the bottom one; it is kept while the ride cannot be left. The elevator is registered on the
// tiles of both stops, so she sees its icon at either. Lives with its object.

#include "items/scene/SceneItem.h"

#include <vector>

class ElevatorGroup;
class RoomScript;
class SaveDataSceneItemElevator;

class SceneItemElevator : public SceneItem {
public:
    // Authored: the two stops.
    Handle<ElevatorGroup> top;
    Handle<ElevatorGroup> bottom;

    // Instead of the scene item's creation: the trigger tiles of every active area below, type
    // ClimbableItem, the elevator's camera for each stop without one, then the handler is chosen.
    void Awake() override;

    // The stop at height y: the top stop when y is above its lower edge, else the bottom stop.
    ElevatorGroup* GroupFromY(float y);
    // That stop's handler and inventory handler; none without it.
    SceneItemActionHandler* GetActionHandlerFromY(float y);
    SceneItemInventoryHandler* GetInventoryHandlerFromY(float y);
    // The stop at her height's handler and inventory handler.
    SceneItemActionHandler* NormalActionHandler() override;
    SceneItemInventoryHandler* InventoryHandler() override;
    // Keeps the stop while the ride cannot be left; else the stop at her height, its inventory
    // branch for a selected object it accepts, and that stop's camera when the stop changed.
    void ChooseActionHandler() override;
    // The elevator's camera, and the chosen stop's.
    void SwitchItemCamera(VirtualCamera* camera) override;
    void RemoveItemCamera() override;
    bool ContainsTrigger(int index) override;
    std::vector<int> GetTriggerIndexes() override;
    // Either stop is in the room.
    bool IsInRoom(RoomScript* room);
    // The stop in the room (the top one first) has an inventory handler and its handler's current
    // action accepts inventory; false when neither stop is in the room.
    bool CanUseInventory(RoomScript* room);
    // The stop chosen last; none before the first choice.
    ElevatorGroup* CurrentGroup() const { return currentGroup.Get(); }

    // The level save: its own active flag and name, and the action handler and inventory branch of
    // each stop that has them (the top stop first). Restoring sets the flag, then the top stop's
    // handler and branch, then the bottom stop's.
    void Save(SaveDataSceneItemElevator& record);
    // The marker pass: the handler and the inventory branch of each stop, each when present.
    void MakeGameObjectsSavable() override;
    void Restore(const SaveDataSceneItemElevator& record);

    static void Describe(FieldTable<SceneItemElevator>& t);

private:
    void GatherTriggerIndexes();
    // The y of her camera point; false without her.
    bool HeroineHeight(float& y);

    std::vector<int> triggerIndexes;
    Handle<ElevatorGroup> currentGroup;
};
