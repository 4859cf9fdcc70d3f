#pragma once

// The inventory branches of a scene item, on its child "InventoryHandler": one action handler per
// usable inventory object (its object carries an InventoryObjectHolder naming the object), plus an
// optional default branch, the direct child "Default", for every other object. When the player
// selects an object and presses the item's icon, the item makes the object's branch its current
// handler. The handler also keeps which objects the item wants (used up on use) and which it takes
// again and again. Lives with its item.
//
// (InventoryObjectHolder is declared in items/InventoryObject.h.)

#include "core/layer/GameLayerObject.h"
#include "core/shared/IActionLock.h"
#include "platform/base/Handle.h"
#include "platform/math/Vector.h"
#include "platform/routine/Routine.h"

#include <string>
#include <vector>

class InventoryObject;
class SaveDataSceneInventoryHandler;
class SceneAction;
class SceneItem;
class SceneItemActionHandler;

class SceneItemInventoryHandler : public GameLayerObject, public IActionLock {
public:
    enum class State { NotStarted = 0, InventoryObjectInProgress = 1 };

    // Authored: the objects the item wants, and those it takes again and again.
    std::vector<Handle<InventoryObject>> desiredObjects;
    std::vector<Handle<InventoryObject>> reusableObjects;

    // Choosing a branch.
    // The branch for the inventory's selected object.
    SceneItemActionHandler* GetActionHandler();
    // The branch whose holder names obj, else the default branch; else none, with a warning.
    SceneItemActionHandler* FindActionHandler(InventoryObject* obj);
    // The direct child "Default"'s handler, looked for once.
    SceneItemActionHandler* DefaultActionHandler();
    // The branches below the handler (its direct children's handlers), in sibling order.
    std::vector<SceneItemActionHandler*> Branches();

    // The item's wishes.
    // Registers the item with every desired object.
    void PairWithInventory();
    // An action used obj on the item: a desired object is used on it and leaves the list; a
    // reusable one is reused; anything else changes nothing.
    void EvaluateInventory(InventoryObject* obj);
    // Every desired object is used, and there is at least one.
    bool IsAllInventoryObjectsUsed();
    // The handler's own object is active.
    bool IsLocked() override;
    // A branch ran its last action: the inventory drops its selected object.
    void LastActionDone(SceneItemActionHandler* fromActionHandler = nullptr);

    // Passed to every active branch.
    void Restart(bool resetObjects);
    void RestartAll(bool resetObjects) { Restart(resetObjects); }
    // The marker pass: every active branch marks what its actions switch.
    void MakeGameObjectsSavable();

    // The handler run as a whole, with the branch in control.
    void ActionBegin();
    void ChangeLocalState(State newState);
    void ActivateNewActionHandler(SceneItemActionHandler* newActionHandler);
    void Progress();
    void FinishControl();
    Routine WaitOnNewState(float sec, State newState);
    void StartControl() {}
    void HidesDialog();
    SceneAction* GetCurrentAction();
    bool CanLeaveAction();
    Vector2 GetMoveGoal();
    std::string GetActionText() const { return "Select item"; }
    bool ShouldShowOutline() const { return true; }
    State LocalState() const { return state; }
    SceneItemActionHandler* BranchInControl() const { return actionHandler.Get(); }

    // The level save: the names of the objects the branch still wants and every action handler
    // below it. Restoring only shrinks the wanted list: objects whose names were not saved are
    // taken out (an empty saved list empties it).
    void Save(SaveDataSceneInventoryHandler& record);
    void Restore(const SaveDataSceneInventoryHandler& record);

    static void Describe(FieldTable<SceneItemInventoryHandler>& t);

private:
    SceneItem* Item();
    void HideDialog();

    Handle<SceneItemActionHandler> actionHandler;
    Handle<SceneItemActionHandler> defaultActionHandler;
    bool defaultAvailable = true;
    State state = State::NotStarted;
};

std::string SceneItemInventoryHandlerStateName(SceneItemInventoryHandler::State state);
