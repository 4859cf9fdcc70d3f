/*
 * Picks one child of the handler's object as the current entry and passes focus, begin, finish and
 * icon calls on to it. UpdateActionsAndFindCurrent does the choosing by walking the children in
 * sibling order; the getters read the stored handle, so they can answer for an older choice until
 * something scans again. AddFocus, UpdateActionsAndIcons and both restart calls scan, ActionBegin
 * only when the current entry's object is off. The handle may be empty, and each forwarding call
 * checks for that first.
 */
#include "items/SceneItemActionHandler.h"

#include "core/game/GameManager.h"
#include "core/shared/Shared.h"
#include "items/InventoryObject.h"
#include "items/SceneActionClimb.h"
#include "items/SceneActionHide.h"
#include "items/SceneActionMulti.h"
#include "items/SceneActionPickUp.h"
#include "items/SceneActionStop.h"
#include "items/SceneItem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(SceneItemActionHandler);

namespace {

IActionSubHandler* EntryOf(GameObject* child) { return child ? child->GetComponent<IActionSubHandler>() : nullptr; }

} // namespace

void SceneItemActionHandler::Describe(FieldTable<SceneItemActionHandler>& t)
{
    t.Field("newType", &SceneItemActionHandler::newType);
}

void SceneItemActionHandler::Start()
{
    // A choice made by an earlier call, such as AddFocus, is kept.
    if (!currentSubHandler) UpdateActionsAndFindCurrent();
}

SceneItem* SceneItemActionHandler::Item() { return gameObject()->GetComponentInParent<SceneItem>(true); }

// Scanning has side effects: it updates entries and may finish them. With children A (active but
// deactivated), B (to be skipped) and C (ready), A is passed over, B is finished on the spot and C
// becomes current. If no active child has an entry, the handle is never touched.
IActionSubHandler* SceneItemActionHandler::UpdateActionsAndFindCurrent()
{
    GameObject* self = gameObject();
    for (int i = 0; i < self->childCount(); ++i) {
        GameObject* child = self->GetChild(i);
        IActionSubHandler* entry = EntryOf(child);
        if (!child->activeSelf() || !entry) continue;
        // The handle is set before the entry is judged, so both rejecting paths below must reset
        // it; otherwise a rejected last child would stay current.
        currentSubHandler = entry;
        entry->UpdateCurrentAction();
        if (entry->IsDeactivated() || entry->IsWaitingToBeDeactivated()) {
            currentSubHandler.Reset();
            continue;
        }
        // Leaving the loop here keeps the handle on this entry, and later siblings are not
        // updated.
        if (!entry->ShouldBeSkipped()) break;
        SceneItem* item = Item();
        const std::string itemName = item ? item->name() : std::string("null");
        Console::Log("Action", itemName + " " + child->name() + " " + TypeName() + "Is Skipping Action ");
        GameManager::BetaDebug("Is Skipping Action " + child->name() + " " + itemName);
        // The loop then goes on to the next sibling, so several skippable entries in a row are
        // finished in one call.
        entry->FinishImmediately();
        currentSubHandler.Reset();
    }
    return currentSubHandler.Get();
}

SceneAction* SceneItemActionHandler::GetCurrentAction()
{
    IActionSubHandler* entry = currentSubHandler.Get();
    return entry ? entry->GetCurrentAction() : nullptr;
}

bool SceneItemActionHandler::CanLeaveAction()
{
    IActionSubHandler* entry = currentSubHandler.Get();
    // Without an entry nothing holds the player back, so the answer is yes.
    return !entry || entry->CanLeaveAction();
}

void SceneItemActionHandler::AddFocus()
{
    hasFocus = true;
    if (IActionSubHandler* entry = UpdateActionsAndFindCurrent()) entry->AddFocus();
}

void SceneItemActionHandler::ActionBegin()
{
    IActionSubHandler* entry = currentSubHandler.Get();
    if (!entry) return;
    Transform* own = entry->GetTransform();
    // A finished action has switched its own object off; the next one that can run begins instead.
    if (own && !own->gameObject()->activeSelf()) entry = UpdateActionsAndFindCurrent();
    // The new scan can come back empty, hence this second check.
    if (entry) entry->ActionBegin();
}

void SceneItemActionHandler::RemoveFocus()
{
    hasFocus = false;
    // Uses the stored entry without a scan, which could move on to an entry that never received
    // the focus.
    if (IActionSubHandler* entry = currentSubHandler.Get()) entry->FinishItemFocus();
}

void SceneItemActionHandler::UpdateActionsAndIcons()
{
    // An empty handle ends the call, so a refresh never makes the first choice; Start, AddFocus or
    // a restart does.
    if (!currentSubHandler) return;
    IActionSubHandler* entry = UpdateActionsAndFindCurrent();
    if (entry && entry->ShouldShowIcon()) entry->UpdateIcon();
}

bool SceneItemActionHandler::ShouldShowIcon()
{
    IActionSubHandler* entry = currentSubHandler.Get();
    // No entry means yes here, while UpdateActionsAndIcons needs an entry before it touches an
    // icon.
    return !entry || entry->ShouldShowIcon();
}

void SceneItemActionHandler::HidesDialog()
{
    if (IActionSubHandler* entry = currentSubHandler.Get()) entry->HidesDialog();
}

bool SceneItemActionHandler::ShouldRemoveItem()
{
    // The remove action kind is not part of this layer yet; no current action asks for removal.
    return false;
}

bool SceneItemActionHandler::IsCurrentActionReadyToFinish()
{
    IActionSubHandler* entry = currentSubHandler.Get();
    if (!entry) {
        Debug::LogWarning("currentSubHandler is null " + name());
        return false;
    }
    return entry->IsReadyToFinish();
}

void SceneItemActionHandler::FinishCurrentAction()
{
    if (IActionSubHandler* entry = currentSubHandler.Get()) entry->FinishAction();
}

Vector2 SceneItemActionHandler::GetMoveGoal()
{
    IActionSubHandler* entry = currentSubHandler.Get();
    return entry ? entry->StopPoint() : Shared::Vector2UnDefined();
}

bool SceneItemActionHandler::HasInventoryObject() { return gameObject()->GetComponent<InventoryObjectHolder>() != nullptr; }

bool SceneItemActionHandler::HasInventoryObject(InventoryObject* io)
{
    InventoryObjectHolder* holder = gameObject()->GetComponent<InventoryObjectHolder>();
    // A null io matches a holder that names no object; without a holder the answer is false for
    // any io.
    return holder && holder->InventoryObject() == io;
}

void SceneItemActionHandler::RestartAllActions(bool restartAll)
{
    GameObject* self = gameObject();
    for (int i = 0; i < self->childCount(); ++i) {
        GameObject* child = self->GetChild(i);
        // Finished entries have switched their objects off, and the scan at the end passes over
        // inactive children, so each child is switched on first.
        child->SetActive(true);
        if (IActionSubHandler* entry = EntryOf(child)) entry->Restart(restartAll);
    }
    UpdateActionsAndFindCurrent();
}

void SceneItemActionHandler::RestartCurrentActionAndUpdate()
{
    // Restarts only the current action; unlike RestartAllActions, this method switches no child on
    // itself.
    if (SceneAction* action = GetCurrentAction()) action->Restart(true);
    UpdateActionsAndFindCurrent();
}

// Does not scan afterwards, so the current entry may be one that was just finished until the next
// focus, begin or refresh.
void SceneItemActionHandler::FinishActionsBefore(const std::string& goalState)
{
    GameObject* self = gameObject();
    GameObject* goal = self->Find(goalState);
    // Without this return the loop would find no child to stop at and finish every active entry.
    if (!goal) return;
    for (int i = 0; i < self->childCount(); ++i) {
        GameObject* child = self->GetChild(i);
        if (child == goal) break;
        IActionSubHandler* entry = EntryOf(child);
        if (child->activeSelf() && entry) entry->FinishImmediately();
    }
}

GameObject* SceneItemActionHandler::AddAction(ActionSubType state)
{
    GameObject* child = nullptr;
    auto make = [&](const char* n) {
        child = GameObject::Create(n, gameObject());
        return child;
    };
    // LookAt, Touch and Operate share one action class and differ only in actionAnim. An
    // unsupported kind returns before make runs, so no child is created.
    switch (state) {
    case ActionSubType::LookAt: make("LookAtState")->AddComponent<SceneActionMulti>()->actionAnim = ActionAnim::LookAt; break;
    case ActionSubType::Touch: make("TouchState")->AddComponent<SceneActionMulti>()->actionAnim = ActionAnim::Touch; break;
    case ActionSubType::Operate: make("OperateState")->AddComponent<SceneActionMulti>()->actionAnim = ActionAnim::Operate; break;
    case ActionSubType::PickUp: make("PickUpState")->AddComponent<SceneActionPickUp>(); break;
    case ActionSubType::Hide: make("HideState")->AddComponent<SceneActionHide>(); break;
    case ActionSubType::Stop: make("StopState")->AddComponent<SceneActionStop>(); break;
    case ActionSubType::Climb: make("ClimbState")->AddComponent<SceneActionClimb>(); break;
    default: Debug::Log("Not implemented " + ActionSubTypeName(state)); return nullptr;
    }
    // Runs after the component and its actionAnim are in place, so the entry's own setup can rely
    // on them.
    if (IActionSubHandler* entry = EntryOf(child)) entry->CreateFromEditor();
    return child;
}
