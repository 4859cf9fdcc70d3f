#pragma once

// An ordered list of what a scene item can do, on a child of the item ("ActionHandler",
// "DarkActionHandler", an inventory branch, an elevator stop or a ladder end). Its direct children,
// in sibling order, are its entries, each carrying an IActionSubHandler. It never advances on its
// own: a finished action switches its object off and the next focus, begin or refresh picks the
// first entry that can still run. Lives with its object.

#include "core/layer/GameLayerObject.h"
#include "items/actions/SceneAction.h"
#include "platform/math/Vector.h"
#include "platform/routine/Routine.h"

#include <functional>
#include <string>

class InventoryObject;
class SaveDataActionHandler;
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
    // Sets the focus flag, chooses again and focuses the current entry.
    void AddFocus();
    // Begins the current entry (chosen again first when its object was switched off meanwhile);
    // nothing without one or while an inactive-marker entry is current.
    void ActionBegin();
    void RemoveFocus();
    // Chooses again; a restart entry that becomes current is focused at once (it restarts the
    // list); then the entry's icon is refreshed when it shows. Nothing without a current entry or
    // with an inactive-marker entry current.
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
    // Switches every entry on and restarts it, then chooses again. When a restart entry becomes
    // current again the restart would loop: it is logged ("Restart loop SceneActionRestart <entry>
    // scene <scene>") and abandoned.
    void RestartAllActions(bool restartAll);
    void RestartCurrentActionAndUpdate();
    // Every active entry before the child named goalState finishes at once; nothing without that child.
    void FinishActionsBefore(const std::string& goalState);
    // Once no active entry other than a remove action is left, calls callback (checked at once,
    // then once per frame). A second call while a watch runs only warns.
    void CallBackWhenActionsAreDone(std::function<void()> callback);
    bool IsWatchingActions() const { return watch_.IsRunning(); }
    // GoToNextAction(true).
    void BeginNextAction();
    // Finishes the current entry and makes the next active one current (focused, and begun with
    // shouldStartAction); hands over to the item when it now chooses another handler. The last
    // entry of an inventory branch tells the inventory that the branch is done.
    void GoToNextAction(bool shouldStartAction);

    // Editor tools: AddAction(newType); AddAction adds a child action of that kind ("StopState"
    // with a stop action for Stop, ...) and lets it set its editor defaults.
    GameObject* AddNewAction() { return AddAction(newType); }
    GameObject* AddAction(ActionSubType state);

    // The item above; none when none.
    SceneItem* Item();

    // The level save: the own active flag of every action and every action switch below the
    // handler (inactive included, hierarchy order). A multi action still on but waiting to be
    // switched off is saved as off, and its state is kept in memory. Restoring pairs by position,
    // applies the records it has and leaves the rest (a warning when the counts differ).
    void Save(SaveDataActionHandler& record);
    void Restore(const SaveDataActionHandler& record);
    // The marker pass: every action below the handler, inactive ones included, marks what it switches.
    void MakeGameObjectsSavable();

    static void Describe(FieldTable<SceneItemActionHandler>& t);

private:
    Routine WatchActions(std::function<void()> callback);
    // The current entry's object; none without a current entry.
    GameObject* CurrentEntryObject();

    Handle<IActionSubHandler> currentSubHandler;
    bool hasFocus = false;
    RoutineHandle watch_;
};
