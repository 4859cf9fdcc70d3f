/*
 * Picks, among the action handlers below a scene item, the one that answers the inventory's
 * selected object, and runs it as the branch in control. The first ActionBegin goes through
 * ChangeLocalState, which chooses the branch, gives it focus and starts it; later ActionBegin and
 * Progress calls reach that same branch until FinishControl releases it. Apart from that run,
 * EvaluateInventory settles what a used object means to the item by way of the desired and
 * reusable lists. Save and Restore carry the desired list by object name and the action handlers
 * by their position in the hierarchy.
 */
#include "items/inventory/SceneItemInventoryHandler.h"

#include "core/level/LevelContext.h"
#include "core/shared/Shared.h"
#include "items/actions/SceneAction.h"
#include "items/actions/SceneItemActionHandler.h"
#include "items/inventory/InventoryHandler.h"
#include "items/inventory/InventoryObject.h"
#include "items/scene/SceneItem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "save/SaveDataSceneItem.h"
#include "ui/level/LevelUIManager.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(SceneItemInventoryHandler);
HUSH_REGISTER_ENUM(SceneItemInventoryHandler::State,
                   {{"NotStarted", SceneItemInventoryHandler::State::NotStarted},
                    {"InventoryObjectInProgress", SceneItemInventoryHandler::State::InventoryObjectInProgress}});

std::string SceneItemInventoryHandlerStateName(SceneItemInventoryHandler::State state) { return EnumToString(state); }

void SceneItemInventoryHandler::Describe(FieldTable<SceneItemInventoryHandler>& t)
{
    t.Field("desiredObjects", &SceneItemInventoryHandler::desiredObjects);
    t.Field("reusableObjects", &SceneItemInventoryHandler::reusableObjects);
}

SceneItem* SceneItemInventoryHandler::Item() { return gameObject()->GetComponentInParent<SceneItem>(true); }

// Looks at direct children only and skips those without a handler, so handlers nested deeper are
// not branches. Inactive children are included, which is why Restart and MakeGameObjectsSavable
// test activeSelf themselves.
std::vector<SceneItemActionHandler*> SceneItemInventoryHandler::Branches()
{
    std::vector<SceneItemActionHandler*> out;
    GameObject* self = gameObject();
    for (int i = 0; i < self->childCount(); ++i)
        if (auto* branch = self->GetChild(i)->GetComponent<SceneItemActionHandler>()) out.push_back(branch);
    return out;
}

// Without an inventory or a selection the search runs with no object, which matches no holder and
// so ends at the default branch.
SceneItemActionHandler* SceneItemInventoryHandler::GetActionHandler()
{
    InventoryHandler* inventory = InventoryHandler::Find();
    return FindActionHandler(inventory ? inventory->SelectedObject() : nullptr);
}

SceneItemActionHandler* SceneItemInventoryHandler::FindActionHandler(InventoryObject* obj)
{
    // A holder that names obj but has no action handler on its own object does not end the search;
    // a later holder may still supply the branch.
    for (InventoryObjectHolder* holder : gameObject()->GetComponentsInChildren<InventoryObjectHolder>(false))
        if (obj && holder->InventoryObject() == obj)
            if (auto* branch = holder->gameObject()->GetComponent<SceneItemActionHandler>()) return branch;
    if (SceneItemActionHandler* fallback = DefaultActionHandler()) return fallback;
    SceneItem* item = Item();
    Debug::LogWarning("Could not find an actionhandler check that InventoryObjectHolder hasn't lost references " +
                      (item ? item->name() : std::string("null")));
    return nullptr;
}

SceneItemActionHandler* SceneItemInventoryHandler::DefaultActionHandler()
{
    // A failed lookup clears defaultAvailable, so an item without a default branch searches its
    // children once and answers none from then on.
    if (defaultActionHandler || !defaultAvailable) return defaultActionHandler.Get();
    GameObject* child = gameObject()->FindChild("Default");
    SceneItemActionHandler* found = child ? child->GetComponent<SceneItemActionHandler>() : nullptr;
    if (found) defaultActionHandler = found;
    else defaultAvailable = false;
    return found;
}

void SceneItemInventoryHandler::PairWithInventory()
{
    SceneItem* item = Item();
    if (!item) return;
    // Entries whose object is gone are passed over; the others each learn which item wants them.
    for (const Handle<InventoryObject>& wanted : desiredObjects)
        if (InventoryObject* obj = wanted.Get()) obj->AddSceneItem(item);
}

void SceneItemInventoryHandler::EvaluateInventory(InventoryObject* obj)
{
    if (!obj) return;
    // The desired list is searched first, so an object in both lists is used up the first time and
    // counts as reusable only once it has left the desired list.
    auto desired = std::find_if(desiredObjects.begin(), desiredObjects.end(), [&](const Handle<InventoryObject>& h) { return h == obj; });
    if (desired != desiredObjects.end()) {
        // The entry leaves the list before the object is told, so code that runs from
        // UsedOnSceneItem already sees the shortened list. Only the first match goes; a second
        // entry for the same object would stay.
        desiredObjects.erase(desired);
        obj->UsedOnSceneItem(Item());
        return;
    }
    for (const Handle<InventoryObject>& reusable : reusableObjects)
        if (reusable == obj) {
            // The reusable list is left as it is, so the same object can come through here any
            // number of times.
            obj->ReusedOnSceneItem(Item());
            return;
        }
}

bool SceneItemInventoryHandler::IsAllInventoryObjectsUsed()
{
    if (desiredObjects.empty()) return false;
    for (const Handle<InventoryObject>& wanted : desiredObjects) {
        InventoryObject* obj = wanted.Get();
        Debug::Log(name() + " " + (obj ? obj->name() : std::string("null")) + " " +
                   (obj ? InventoryObjectStateName(obj->state) : std::string("null")));
        if (!obj || obj->state != InventoryObject::State::Used) return false;
    }
    return true;
}

bool SceneItemInventoryHandler::IsLocked() { return gameObject()->activeSelf(); }

void SceneItemInventoryHandler::LastActionDone(SceneItemActionHandler*)
{
    if (InventoryHandler* inventory = InventoryHandler::Find()) inventory->Unselect();
}

void SceneItemInventoryHandler::Restart(bool resetObjects)
{
    // Branches whose own object is switched off are skipped and keep the progress they have.
    for (SceneItemActionHandler* branch : Branches())
        if (branch->gameObject()->activeSelf()) branch->RestartAllActions(resetObjects);
}

void SceneItemInventoryHandler::MakeGameObjectsSavable()
{
    for (SceneItemActionHandler* branch : Branches())
        if (branch->gameObject()->activeSelf()) branch->MakeGameObjectsSavable();
}

void SceneItemInventoryHandler::HideDialog()
{
    LevelContext* context = LevelContext::Current();
    if (LevelUIManager* ui = context ? context->Interface<LevelUIManager>() : nullptr) ui->HideDialog();
}

void SceneItemInventoryHandler::ActionBegin()
{
    Debug::Log(name() + " ActionBegin state " + SceneItemInventoryHandlerStateName(state));
    // Once a run is in progress the branch is not chosen again: a changed selection has no effect
    // here until FinishControl has reset the state. If no branch was found, the call does nothing.
    if (state == State::InventoryObjectInProgress) {
        if (SceneItemActionHandler* branch = actionHandler.Get()) {
            branch->ActionBegin();
            HideDialog();
        }
        return;
    }
    ChangeLocalState(State::InventoryObjectInProgress);
}

void SceneItemInventoryHandler::ChangeLocalState(State newState)
{
    // Asking for the current state is a no-op, so a branch is not started twice by repeated
    // requests.
    if (state == newState) return;
    if (newState == State::InventoryObjectInProgress) {
        HideDialog();
        // The branch must be in control before the next line starts it. When none is found, the
        // previous branch is still released and nothing is started.
        ActivateNewActionHandler(GetActionHandler());
        if (SceneItemActionHandler* branch = actionHandler.Get()) branch->ActionBegin();
    }
    state = newState;
}

void SceneItemInventoryHandler::ActivateNewActionHandler(SceneItemActionHandler* newActionHandler)
{
    // Choosing the branch that is already in control returns early, so it does not lose and regain
    // focus.
    if (actionHandler.Get() == newActionHandler) return;
    SceneItemActionHandler* old = actionHandler.Get();
    // The old branch gives up focus before the new one receives it, so this handler does not leave
    // two branches focused at once.
    if (old) old->RemoveFocus();
    Debug::Log("ActivateNewActionHandler old " + (old ? old->name() : std::string("null")) + " new " +
               (newActionHandler ? newActionHandler->name() : std::string("null")));
    actionHandler = newActionHandler;
    if (newActionHandler) newActionHandler->AddFocus();
}

void SceneItemInventoryHandler::Progress()
{
    Debug::Log(name() + " Progress()");
    if (state == State::InventoryObjectInProgress)
        if (SceneItemActionHandler* branch = actionHandler.Get()) branch->ActionBegin();
}

void SceneItemInventoryHandler::FinishControl()
{
    Debug::Log(name() + "1. FinishControl state " + SceneItemInventoryHandlerStateName(state));
    // Focus is removed while the handle still points at the branch; after the reset it could no
    // longer be reached. With the state back at NotStarted, the next ActionBegin chooses afresh
    // from the selection of that moment.
    if (SceneItemActionHandler* branch = actionHandler.Get()) branch->RemoveFocus();
    actionHandler.Reset();
    state = State::NotStarted;
}

Routine SceneItemInventoryHandler::WaitOnNewState(float sec, State newState)
{
    // The state is compared after the wait, not before, so if newState was reached in the meantime
    // the call changes nothing.
    co_await Wait::Seconds{sec};
    ChangeLocalState(newState);
}

void SceneItemInventoryHandler::HidesDialog()
{
    if (SceneItemActionHandler* branch = actionHandler.Get()) branch->HidesDialog();
}

SceneAction* SceneItemInventoryHandler::GetCurrentAction()
{
    SceneItemActionHandler* branch = actionHandler.Get();
    return branch ? branch->GetCurrentAction() : nullptr;
}

bool SceneItemInventoryHandler::CanLeaveAction()
{
    // With no branch in control, or a branch without a current action, nothing holds the player
    // and the answer is true.
    SceneAction* action = GetCurrentAction();
    return !action || action->CanLeaveAction();
}

Vector2 SceneItemInventoryHandler::GetMoveGoal()
{
    SceneAction* action = GetCurrentAction();
    // Callers must be ready for the undefined vector, which stands for having no goal.
    return action ? action->StopPoint() : Shared::Vector2UnDefined();
}

void SceneItemInventoryHandler::Save(SaveDataSceneInventoryHandler& record)
{
    record.savedDesiredNames.clear();
    // Writes one entry per wanted object, even for a handle that has lost its object, so that
    // Restore can compare the counts.
    for (const Handle<InventoryObject>& wanted : desiredObjects)
        record.savedDesiredNames.push_back(wanted ? wanted->gameObject()->name() : std::string());
    const std::vector<SceneItemActionHandler*> handlers = gameObject()->GetComponentsInChildren<SceneItemActionHandler>(true);
    // Inactive handlers are included, and record i belongs to handler i. Restore collects them in
    // the same way, so changing the hierarchy's order or number of handlers shifts which record
    // each one gets.
    record.savedActionHandlers.assign(handlers.size(), SaveDataActionHandler{});
    for (std::size_t i = 0; i < handlers.size(); ++i) handlers[i]->Save(record.savedActionHandlers[i]);
}

void SceneItemInventoryHandler::Restore(const SaveDataSceneInventoryHandler& record)
{
    // Equal counts are taken to mean that nothing was used up, and the names are not compared.
    // With A, B and C wanted and A and C saved, 3 differs from 2, B is not found among the names
    // and is erased.
    if (desiredObjects.size() != record.savedDesiredNames.size()) {
        const std::vector<std::string>& names = record.savedDesiredNames;
        std::erase_if(desiredObjects, [&](const Handle<InventoryObject>& wanted) {
            const std::string name = wanted ? wanted->gameObject()->name() : std::string();
            if (std::find(names.begin(), names.end(), name) != names.end()) return false;
            Console::Log("Save", "Remove " + name);
            return true;
        });
    }
    const std::vector<SceneItemActionHandler*> handlers = gameObject()->GetComponentsInChildren<SceneItemActionHandler>(true);
    // Stops at the shorter of the two lists: handlers beyond the saved records keep their present
    // state, and surplus records are ignored.
    for (std::size_t i = 0; i < handlers.size() && i < record.savedActionHandlers.size(); ++i)
        handlers[i]->Restore(record.savedActionHandlers[i]);
}
