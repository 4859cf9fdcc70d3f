#pragma once

// An ordered list of what a scene item can do, on a child of the item ("ActionHandler",
// "DarkActionHandler", an inventory branch, an elevator stop or a ladder end). Its direct children,
// in sibling order, are its entries, each carrying an IActionSubHandler. It never advances on its
// own: a finished action switches its object off and the next focus, begin or refresh picks the
// first entry that can still run. Lives with its object.

#include "core/layer/GameLayerObject.h"
#include "items/SceneAction.h"
#include "platform/math/Vector.h"
#include "platform/routine/Routine.h"

#include <functional>
#include <string>

class InventoryObject;
class SceneItem;

class SceneItemActionHandler : public GameLayerObject {
public:
    ActionSubType newType = ActionSubType::LookAt;

    // Chooses the current entry when there is none yet.
    void Start() override;

    // Chooses the current entry (the first active one that is not finished; skippable ones are
    // finished at once) and returns it. With no active entry the previous choice is kept.
    IActionSubHandler* UpdateActionsAndFindCurrent();
    IActionSubHandler* CurrentSubHandler() const { return currentSubHandler.Get(); }
    // The current entry's current action; none without one.
    SceneAction* GetCurrentAction();
    bool CanLeaveAction();
    void AddFocus();
    void ActionBegin();
    void RemoveFocus();
    void UpdateActionsAndIcons();
    bool ShouldShowIcon();
    void HidesDialog();
    // The current entry's current action is a remove action.
    bool ShouldRemoveItem();
    bool IsCurrentActionReadyToFinish();
    void FinishCurrentAction();
    // The current entry's stop point; Vector2UnDefined without one.
    Vector2 GetMoveGoal();
    // The handler is an inventory branch (for that object).
    bool HasInventoryObject();
    bool HasInventoryObject(InventoryObject* io);
    void RestartAllActions(bool restartAll);
    void RestartCurrentActionAndUpdate();
    // Every active entry before the child named goalState finishes at once; nothing without that child.
    void FinishActionsBefore(const std::string& goalState);
    // Editor tool: adds a child action of that kind ("StopState" with a stop action for Stop, ...).
    GameObject* AddAction(ActionSubType state);

    // The item above; none when none.
    SceneItem* Item();

    static void Describe(FieldTable<SceneItemActionHandler>& t);

private:
    Handle<IActionSubHandler> currentSubHandler;
    bool hasFocus = false;
};
