/*
 * Runs an item's list of actions from the direct children of one object, in sibling order. The
 * choice of the current entry lives in currentSubHandler: one scan from the top of the list sets
 * it, and focus, begin, icon refresh and restart go through that scan, while the small queries
 * only forward to the entry already chosen. GoToNextAction moves forward from the current entry
 * instead and may pass control to another handler of the item or to the inventory branches.
 * Progress is held in the active flags of the child objects and the state of multi actions, which
 * is what Save and Restore carry.
 */
#include "items/actions/SceneItemActionHandler.h"

#include "core/game/GameManager.h"
#include "core/shared/Shared.h"
#include "items/actions/SceneActionClimb.h"
#include "items/actions/SceneActionHide.h"
#include "items/actions/SceneActionInactive.h"
#include "items/actions/SceneActionLocked.h"
#include "items/actions/SceneActionMulti.h"
#include "items/actions/SceneActionPickUp.h"
#include "items/actions/SceneActionRemove.h"
#include "items/actions/SceneActionRoomGate.h"
#include "items/actions/SceneActionSideSelector.h"
#include "items/actions/SceneActionStop.h"
#include "items/actions/SceneActionSwitch.h"
#include "items/actions/SceneActionToggle.h"
#include "items/actions/SceneActionTweenTimer.h"
#include "items/inventory/InventoryObject.h"
#include "items/inventory/SceneItemInventoryHandler.h"
#include "items/scene/SceneItem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "save/SaveDataActionHandler.h"
#include "save/SaveRecordValues.h"

#include <exception>

HUSH_REGISTER_COMPONENT(SceneItemActionHandler);

namespace {

IActionSubHandler* EntryOf(GameObject* child) { return child ? child->GetComponent<IActionSubHandler>() : nullptr; }

// The class name without its namespace, so that a kind is recognised by the name content uses.
std::string_view PlainName(const std::string& typeName)
{
    // For "game::SceneActionRemove" the last "::" is at 4, so the view starts at 6 and reads
    // "SceneActionRemove". The view points into the argument and must not outlive it.
    const size_t colon = typeName.rfind("::");
    return colon == std::string::npos ? std::string_view(typeName) : std::string_view(typeName).substr(colon + 2);
}

// The remove, inactive-marker and restart kinds are told apart by their class names.
bool IsKind(const Component* component, std::string_view kind)
{
    // The comparison stays in one expression with the TypeName call, because PlainName returns a
    // view into that string. A null component is of no kind.
    return component && PlainName(component->TypeName()) == kind;
}

bool CarriesKind(const GameObject* object, std::string_view kind)
{
    if (!object) return false;
    // Looks at every component of the object, so the kind is found even when it is not the
    // component that acts as the entry.
    for (const auto& c : object->components())
        if (IsKind(c.get(), kind)) return true;
    return false;
}

// These must match the class names exactly; renaming one of the classes without its string makes
// the checks below quietly answer false.
constexpr std::string_view kRemove = "SceneActionRemove";
constexpr std::string_view kInactive = "SceneActionInactive";
constexpr std::string_view kRestart = "SceneActionRestart";

// The entry interface is a separate base beside the component base, so a cross-cast is needed to
// reach the type name. It gives null for a null entry, which IsKind accepts.
Component* AsComponent(IActionSubHandler* entry) { return dynamic_cast<Component*>(entry); }

} // namespace

void SceneItemActionHandler::Describe(FieldTable<SceneItemActionHandler>& t)
{
    t.Field("newType", &SceneItemActionHandler::newType);
}

void SceneItemActionHandler::Start()
{
    // A focus or refresh may have chosen before Start. Choosing is not a plain lookup, since it
    // updates entries and can finish skippable ones, so it is not repeated here.
    if (!currentSubHandler) UpdateActionsAndFindCurrent();
}

SceneItem* SceneItemActionHandler::Item() { return gameObject()->GetComponentInParent<SceneItem>(true); }

// Scans from the first child each time, so an earlier entry that was switched on again wins over a
// later one. With A switched off, B deactivated, C skippable and D able to run, A is passed over,
// B is made current and dropped, C is finished and dropped, and D is returned. The result is null
// when every active entry was dropped.
IActionSubHandler* SceneItemActionHandler::UpdateActionsAndFindCurrent()
{
    GameObject* self = gameObject();
    for (int i = 0; i < self->childCount(); ++i) {
        GameObject* child = self->GetChild(i);
        IActionSubHandler* entry = EntryOf(child);
        if (!child->activeSelf() || !entry) continue;
        // Set before the entry updates itself, so that code reading the current entry during the
        // calls below finds this one. The branches that reject the entry have to reset it again.
        currentSubHandler = entry;
        entry->UpdateCurrentAction();
        // An entry can be done while its object is still on, waiting to be switched off; it must
        // not be chosen a second time in that gap.
        if (entry->IsDeactivated() || entry->IsWaitingToBeDeactivated()) {
            currentSubHandler.Reset();
            continue;
        }
        if (!entry->ShouldBeSkipped()) break;
        SceneItem* item = Item();
        const std::string itemName = item ? item->name() : std::string("null");
        Console::Log("Action", itemName + " " + child->name() + " " + TypeName() + "Is Skipping Action ");
        GameManager::BetaDebug("Is Skipping Action " + child->name() + " " + itemName);
        // Finishing is what gets a skipped entry out of the way; the scan then goes on to the next
        // sibling within the same call.
        entry->FinishImmediately();
        currentSubHandler.Reset();
    }
    return currentSubHandler.Get();
}

SceneAction* SceneItemActionHandler::GetCurrentAction()
{
    // The entry may be a composite such as a toggle, so the action comes from the entry itself and
    // can sit on a different object than the entry.
    IActionSubHandler* entry = currentSubHandler.Get();
    return entry ? entry->GetCurrentAction() : nullptr;
}

bool SceneItemActionHandler::CanLeaveAction()
{
    IActionSubHandler* entry = currentSubHandler.Get();
    // Without a current entry there is nothing to hold the player, so leaving is allowed.
    return !entry || entry->CanLeaveAction();
}

void SceneItemActionHandler::AddFocus()
{
    // The flag is set even when no entry can take the focus; GoToNextAction later hands it to the
    // entry it makes current.
    hasFocus = true;
    if (IActionSubHandler* entry = UpdateActionsAndFindCurrent()) entry->AddFocus();
}

GameObject* SceneItemActionHandler::CurrentEntryObject()
{
    IActionSubHandler* entry = currentSubHandler.Get();
    Transform* own = entry ? entry->GetTransform() : nullptr;
    return own ? own->gameObject() : nullptr;
}

void SceneItemActionHandler::ActionBegin()
{
    IActionSubHandler* entry = currentSubHandler.Get();
    // The marker is checked before anything is chosen again, so an inactive marker blocks the
    // begin and the list does not move past it.
    if (!entry || CarriesKind(CurrentEntryObject(), kInactive)) return;
    Transform* own = entry->GetTransform();
    // A finished action has switched its own object off; the next one that can run begins instead.
    if (own && !own->gameObject()->activeSelf()) entry = UpdateActionsAndFindCurrent();
    if (entry) entry->ActionBegin();
}

void SceneItemActionHandler::RemoveFocus()
{
    hasFocus = false;
    // No new choice is made here: the entry that is current has to be the one that ends its focus,
    // even if it has finished meanwhile.
    if (IActionSubHandler* entry = currentSubHandler.Get()) entry->FinishItemFocus();
}

void SceneItemActionHandler::UpdateActionsAndIcons()
{
    // A refresh never makes the first choice; until Start or a focus has chosen an entry it does
    // nothing.
    if (!currentSubHandler || CarriesKind(CurrentEntryObject(), kInactive)) return;
    IActionSubHandler* entry = UpdateActionsAndFindCurrent();
    if (!entry) return;
    if (IsKind(AsComponent(entry), kRestart)) {
        entry->AddFocus();
        // Restarting may have chosen another entry.
        entry = currentSubHandler.Get();
        if (!entry) return;
    }
    if (entry->ShouldShowIcon()) entry->UpdateIcon();
}

bool SceneItemActionHandler::ShouldShowIcon()
{
    IActionSubHandler* entry = currentSubHandler.Get();
    // True without an entry, unlike IsCurrentActionReadyToFinish, which answers false in that
    // case.
    return !entry || entry->ShouldShowIcon();
}

void SceneItemActionHandler::HidesDialog()
{
    if (IActionSubHandler* entry = currentSubHandler.Get()) entry->HidesDialog();
}

// Asks the innermost action, so a composite whose current action is a remove action counts too.
// The check in GoToNextAction looks only at the entry's own object.
bool SceneItemActionHandler::ShouldRemoveItem() { return IsKind(GetCurrentAction(), kRemove); }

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
    // The undefined vector tells a caller that there is no goal at all; (0, 0) could be a real
    // stop point.
    return entry ? entry->StopPoint() : Shared::Vector2UnDefined();
}

bool SceneItemActionHandler::HasInventoryObject() { return gameObject()->GetComponent<InventoryObjectHolder>() != nullptr; }

bool SceneItemActionHandler::HasInventoryObject(InventoryObject* io)
{
    InventoryObjectHolder* holder = gameObject()->GetComponent<InventoryObjectHolder>();
    return holder && holder->InventoryObject() == io;
}

void SceneItemActionHandler::RestartAllActions(bool restartAll)
{
    GameObject* self = gameObject();
    for (int i = 0; i < self->childCount(); ++i) {
        GameObject* child = self->GetChild(i);
        // Finished actions have switched their objects off, so each child is switched on before
        // its entry restarts. Children without an entry are switched on as well.
        child->SetActive(true);
        if (IActionSubHandler* entry = EntryOf(child)) entry->Restart(restartAll);
    }
    IActionSubHandler* current = UpdateActionsAndFindCurrent();
    if (current && IsKind(AsComponent(current), kRestart)) {
        // A restart entry current again would restart the list for ever: the restart is abandoned.
        GameObject* entryObject = CurrentEntryObject();
        const std::string entryName = entryObject ? entryObject->name() : std::string("null");
        const LoadedScene* scene = gameObject()->scene();
        Debug::LogError("Restart loop " + entryName);
        Debug::LogError("Restart loop SceneActionRestart " + entryName + " scene " + (scene ? scene->name() : std::string()));
    }
}

void SceneItemActionHandler::RestartCurrentActionAndUpdate()
{
    // Restarts only the innermost action, not the composite around it. The scan that follows
    // starts at the top of the list, so another entry may become current.
    if (SceneAction* action = GetCurrentAction()) action->Restart(true);
    UpdateActionsAndFindCurrent();
}

void SceneItemActionHandler::FinishActionsBefore(const std::string& goalState)
{
    GameObject* self = gameObject();
    GameObject* goal = self->Find(goalState);
    if (!goal) return;
    for (int i = 0; i < self->childCount(); ++i) {
        GameObject* child = self->GetChild(i);
        // Stops before the goal is touched, so the goal itself stays unfinished. With children A,
        // B, C and goal C, A and B are finished if they are active.
        if (child == goal) break;
        IActionSubHandler* entry = EntryOf(child);
        if (child->activeSelf() && entry) entry->FinishImmediately();
    }
}

void SceneItemActionHandler::CallBackWhenActionsAreDone(std::function<void()> callback)
{
    // One watch at a time: the callback of a second call is dropped, not queued.
    if (watch_.IsRunning()) {
        Debug::LogWarning("RunUntilAllActionsAreDone is already started");
        return;
    }
    watch_ = StartRoutine(WatchActions(std::move(callback)));
    // A watch that found nothing left has already called back.
    if (!watch_.IsRunning()) watch_.Reset();
}

Routine SceneItemActionHandler::WatchActions(std::function<void()> callback)
{
    auto anyLeft = [this] {
        GameObject* self = gameObject();
        for (int i = 0; i < self->childCount(); ++i) {
            GameObject* child = self->GetChild(i);
            // This goes by the active flag of the objects: an active child without an entry, or an
            // inactive marker, also keeps the watch waiting. Remove actions are left out because
            // they may still be on when the rest is done.
            if (child->activeSelf() && !CarriesKind(child, kRemove)) return true;
        }
        return false;
    };
    while (anyLeft()) co_await Wait::NextFrame{};
    // Cleared before the callback runs, so that during the callback the handler no longer counts
    // as watching.
    watch_.Reset();
    if (!callback) co_return;
    // An exception from the callback ends here as a log line with the object's path instead of
    // leaving through the routine.
    try {
        callback();
    } catch (const std::exception& e) {
        Console::LogError("Action", "CallBackWhenActionsAreDone on " + gameObject()->Path() + ": the callback failed: " + e.what());
    }
}

void SceneItemActionHandler::BeginNextAction() { GoToNextAction(true); }

void SceneItemActionHandler::GoToNextAction(bool shouldStartAction)
{
    GameObject* currentObject = CurrentEntryObject();
    Debug::Log("GotoNextAction currentAction " + (currentObject ? currentObject->name() : std::string(" Null")));
    // A remove action is the end of the list; nothing is finished or begun after it.
    if (CarriesKind(currentObject, kRemove)) return;

    GameObject* self = gameObject();
    // The search starts just behind the current entry and does not wrap round. With children A, B,
    // C and B current, from is 2 and only C can be next; without a current entry it starts at 0.
    int from = 0;
    for (int i = 0; currentObject && i < self->childCount(); ++i)
        if (self->GetChild(i) == currentObject) from = i + 1;
    GameObject* next = nullptr;
    for (int i = from; !next && i < self->childCount(); ++i)
        if (self->GetChild(i)->activeSelf()) next = self->GetChild(i);

    // The next entry was picked above, before this call, because finishing can switch objects off
    // and change what is current.
    if (IActionSubHandler* entry = currentSubHandler.Get()) entry->FinishAction();
    SceneItem* item = Item();
    // Finishing may change which handler the item prefers, so the item chooses again before this
    // list goes on. If it picks another one, that handler takes over and the next entry found here
    // is left alone.
    if (item) {
        item->ChooseActionHandler();
        SceneItemActionHandler* chosen = item->currentActionHandler.Get();
        if (chosen && chosen != this) {
            if (shouldStartAction) item->Progress();
            else chosen->AddFocus();
            return;
        }
    }

    if (next) {
        IActionSubHandler* entry = EntryOf(next);
        if (!entry) return;
        // Taken directly, without the scan's questions about skipping or deactivation; being
        // active and next in order is enough here.
        currentSubHandler = entry;
        entry->AddFocus();
        // Passes on whether the handler holds the item's focus, which can differ from the focus
        // call just made.
        entry->SetToCurrent(hasFocus);
        if (shouldStartAction) entry->ActionBegin();
        return;
    }

    // Reached when no active child follows the current one. Only a handler below an inventory
    // handler has something to report to; any other list simply ends here.
    SceneItemInventoryHandler* branches = self->GetComponentInParent<SceneItemInventoryHandler>(true);
    if (!branches) {
        Debug::Log("No more actions on actionHandler " + name());
        return;
    }
    branches->LastActionDone();
    if (IActionSubHandler* entry = currentSubHandler.Get()) entry->FinishAction();
    if (!item) return;
    // The branch is reported done first, so that the item's progress or new choice already takes
    // that into account.
    if (shouldStartAction) item->Progress();
    else item->ChooseActionHandler();
}

GameObject* SceneItemActionHandler::AddAction(ActionSubType state)
{
    GameObject* child = nullptr;
    // Stores the new object in child as well as returning it, so that the editor defaults can be
    // applied after the switch whichever kind was made.
    auto make = [&](const char* n) {
        child = GameObject::Create(n, gameObject());
        return child;
    };
    switch (state) {
    case ActionSubType::LookAt: make("LookAtState")->AddComponent<SceneActionMulti>()->actionAnim = ActionAnim::LookAt; break;
    case ActionSubType::Touch: make("TouchState")->AddComponent<SceneActionMulti>()->actionAnim = ActionAnim::Touch; break;
    case ActionSubType::Operate: make("OperateState")->AddComponent<SceneActionMulti>()->actionAnim = ActionAnim::Operate; break;
    case ActionSubType::PickUp: make("PickUpState")->AddComponent<SceneActionPickUp>(); break;
    case ActionSubType::Hide: make("HideState")->AddComponent<SceneActionHide>(); break;
    case ActionSubType::Stop: make("StopState")->AddComponent<SceneActionStop>(); break;
    case ActionSubType::Climb: make("ClimbState")->AddComponent<SceneActionClimb>(); break;
    case ActionSubType::HorizontalRoomGate: make("EnterRoomState")->AddComponent<SceneActionRoomGate>(); break;
    case ActionSubType::Remove: make("RemoveState")->AddComponent<SceneActionRemove>(); break;
    case ActionSubType::Inactivate: make("InactiveState")->AddComponent<SceneActionInactive>(); break;
    case ActionSubType::Timer: make("TimerState")->AddComponent<SceneActionTweenTimer>(); break;
    // A locked action repeats while its lock holds.
    case ActionSubType::Locked: make("LockState")->AddComponent<SceneActionLocked>()->goToNextAfterTouch = false; break;
    case ActionSubType::ActionSwitch: make("ActionSwitch")->AddComponent<SceneActionSwitch>(); break;
    case ActionSubType::ActionToggle: make("ActionToggle")->AddComponent<SceneActionToggle>(); break;
    case ActionSubType::ActionSideSelector: make("SideSelector")->AddComponent<SceneActionSelectorVertical>(); break;
    // An unsupported kind returns before any object is created, so the list stays as it was.
    default: Debug::Log("Not implemented " + ActionSubTypeName(state)); return nullptr;
    }
    // Called once the component is attached, since composites add their own children in this step.
    if (IActionSubHandler* entry = EntryOf(child)) entry->CreateFromEditor();
    return child;
}

void SceneItemActionHandler::Save(SaveDataActionHandler& record)
{
    // Cleared first, so that a record used for an earlier save does not grow.
    record.savedSceneActions.clear();
    for (SceneAction* action : gameObject()->GetComponentsInChildren<SceneAction>(true)) {
        SaveDataAction saved{action->gameObject()->name(), action->gameObject()->activeSelf()};
        if (auto* multi = dynamic_cast<SceneActionMulti*>(action)) {
            saved.savedState = static_cast<int>(multi->state);
            // Only the saved flag changes; the live object stays on until its own wait is over.
            // After a load the action counts as already done.
            if (saved.isActive && multi->IsWaitingToBeDeactivated()) saved.isActive = false;
        }
        record.savedSceneActions.push_back(std::move(saved));
    }
    record.savedSctionSwitches.clear();
    for (SceneActionSwitch* entry : gameObject()->GetComponentsInChildren<SceneActionSwitch>(true))
        record.savedSctionSwitches.push_back(SaveDataActionSwitch{entry->gameObject()->name(), entry->gameObject()->activeSelf()});
}

// Pairs by position in the hierarchy, so adding, removing or reordering actions shifts which
// record goes to which. With 3 actions and 2 records the first two are restored and the third
// keeps its authored state. The current entry is not set here; a later choice works from the
// restored flags.
void SceneItemActionHandler::Restore(const SaveDataActionHandler& record)
{
    const std::vector<SceneAction*> actions = gameObject()->GetComponentsInChildren<SceneAction>(true);
    if (actions.size() != record.savedSceneActions.size())
        Console::LogWarning("Save", "actions.Length " + std::to_string(actions.size()) + " savedSceneActions.Length " +
                                        std::to_string(record.savedSceneActions.size()));
    for (std::size_t i = 0; i < actions.size() && i < record.savedSceneActions.size(); ++i) {
        const SaveDataAction& saved = record.savedSceneActions[i];
        GameObject* object = actions[i]->gameObject();
        if (object->activeSelf() != saved.isActive) object->SetActive(saved.isActive);
        auto* multi = dynamic_cast<SceneActionMulti*>(actions[i]);
        // A negative state means there is none to apply and is passed over before the range check.
        // The limit is one past the last accepted state, so WaitingToFinsh itself is still valid.
        if (multi && saved.savedState >= 0 &&
            SaveRecordValues::InRange(saved.savedState, static_cast<int>(SceneActionMulti::State::WaitingToFinsh) + 1, saved.savedName + " savedState"))
            multi->state = static_cast<SceneActionMulti::State>(saved.savedState);
    }
    // Switches have a list of their own, with positions counted apart from those of the actions.
    const std::vector<SceneActionSwitch*> switches = gameObject()->GetComponentsInChildren<SceneActionSwitch>(true);
    for (std::size_t i = 0; i < switches.size() && i < record.savedSctionSwitches.size(); ++i) {
        GameObject* object = switches[i]->gameObject();
        if (object->activeSelf() != record.savedSctionSwitches[i].isActive) object->SetActive(record.savedSctionSwitches[i].isActive);
    }
}

void SceneItemActionHandler::MakeGameObjectsSavable()
{
    for (SceneAction* action : gameObject()->GetComponentsInChildren<SceneAction>(true)) action->MakeGameObjectsSavable();
}
