/*
 * Runs one action out of a queue, picked by which condition objects are on.
 * FindAndSetCurrentAction takes the first entry whose condition holds and stores its action in
 * currentAction, unless the action already chosen refuses a change. UpdateCurrentAction,
 * ShouldBeSkipped, AddFocus and ActionBegin choose again; the other forwarding calls use the
 * stored choice, so one of these must come before them. FinishAction starts a routine that
 * switches the object off after the chosen action has gone off.
 */
#include "items/actions/SceneActionSwitch.h"

#include "items/actions/SceneActionMulti.h"
#include "items/scene/SceneItem.h"
#include "items/actions/SceneItemActionHandler.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(SceneActionSwitch);

// An entry without a condition always matches, so it serves as the default and hides the entries
// after it.
bool SceneActionSwitch::ActionChooser::IsInQueue() const
{
    const GameObject* condition = activeObject.Get();
    return !condition || condition->activeSelf();
}

std::string SceneActionSwitch::ActionChooser::ToString() const
{
    const GameObject* condition = activeObject.Get();
    const SceneAction* chosen = action.Get();
    return "ActionChooser left " + (condition ? condition->name() : std::string("null")) + " right " +
           (chosen ? chosen->name() : std::string("null"));
}

void SceneActionSwitch::ActionChooser::Describe(FieldTable<ActionChooser>& t)
{
    t.Field("activeObject", &ActionChooser::activeObject);
    t.Field("action", &ActionChooser::action);
}

void SceneActionSwitch::Describe(FieldTable<SceneActionSwitch>& t)
{
    t.Field("actionQueue", &SceneActionSwitch::actionQueue);
    // The choice reads actionQueue alone; these two lists are compared in TestNumbers.
    t.Field("actions", &SceneActionSwitch::actions);
    t.Field("conditions", &SceneActionSwitch::conditions);
    t.Validate([](const SceneActionSwitch& c, ContentReport& report) { CheckEntryRing(c, report); });
}

// Lists the actions whatever their conditions say, and an action queued twice appears twice.
std::vector<IActionSubHandler*> SceneActionSwitch::HeldEntries() const
{
    std::vector<IActionSubHandler*> held;
    for (const ActionChooser& chooser : actionQueue)
        if (SceneAction* action = chooser.action.Get()) held.push_back(action);
    return held;
}

void SceneActionSwitch::FindAndSetCurrentAction()
{
    // The choice holds while the chosen action cannot be updated, whatever the conditions do.
    if (SceneAction* chosen = currentAction.Get(); chosen && !chosen->CanUpdateSwitch()) return;
    // Cleared first, so no match leaves no action chosen.
    currentAction.Reset();
    // Queue order is priority. With A's condition off, B without a condition and C's condition on,
    // B is taken and C is not looked at.
    for (const ActionChooser& chooser : actionQueue) {
        if (!chooser.IsInQueue()) continue;
        // The search ends at the first match even when that entry has no action, which leaves
        // nothing chosen.
        currentAction = chooser.action;
        return;
    }
}

void SceneActionSwitch::SetToCurrent(bool itemIsActivated)
{
    if (SceneAction* chosen = currentAction.Get()) chosen->SetToCurrent(itemIsActivated);
}

SceneAction* SceneActionSwitch::UpdateCurrentAction()
{
    FindAndSetCurrentAction();
    return currentAction.Get();
}

// Does not choose, so a condition that has changed shows up in the icon only after the next
// choosing call.
bool SceneActionSwitch::ShouldShowIcon()
{
    SceneAction* chosen = currentAction.Get();
    return chosen && chosen->ShouldShowIcon();
}

void SceneActionSwitch::UpdateIcon()
{
    if (SceneAction* chosen = currentAction.Get()) chosen->UpdateIcon();
}

bool SceneActionSwitch::ShouldBeSkipped()
{
    FindAndSetCurrentAction();
    SceneAction* chosen = currentAction.Get();
    // With nothing chosen the entry is skipped, so a queue in which no condition holds does not
    // block the list.
    return !chosen || chosen->ShouldBeSkipped();
}

void SceneActionSwitch::AddFocus()
{
    FindAndSetCurrentAction();
    if (SceneAction* chosen = currentAction.Get()) chosen->AddFocus();
    else Debug::Log(TypeName() + " Could not choose an action " + name());
}

void SceneActionSwitch::ActionBegin()
{
    // Must be read before choosing, or a change of action could not be told from an unchanged one.
    SceneAction* before = currentAction.Get();
    FindAndSetCurrentAction();
    BeginChosenAction(*gameObject(), before, currentAction.Get());
}

void SceneActionSwitch::FinishItemFocus()
{
    if (SceneAction* chosen = currentAction.Get()) chosen->FinishItemFocus();
}

bool SceneActionSwitch::IsReadyToFinish()
{
    SceneAction* chosen = currentAction.Get();
    return chosen && chosen->IsReadyToFinish();
}

void SceneActionSwitch::FinishAction()
{
    Debug::Log("FinishAction " + name());
    if (SceneAction* chosen = currentAction.Get()) chosen->FinishAction();
    // Stops a wait still running from an earlier call, so two routines do not both switch the
    // object off.
    if (finishRoutine_) StopRoutine(finishRoutine_);
    finishRoutine_ = StartRoutine(DisableWhenActionIsDisabled());
}

Routine SceneActionSwitch::DisableWhenActionIsDisabled()
{
    // Fetches the choice anew each frame: if another action is chosen meanwhile, the wait goes on
    // for that one. With none chosen it ends at once.
    for (;;) {
        SceneAction* chosen = currentAction.Get();
        if (!chosen || !chosen->gameObject()->activeSelf()) break;
        co_await Wait::NextFrame{};
    }
    SceneAction* chosen = currentAction.Get();
    Debug::Log("DisableWhenActionIsDisabled done " + (chosen ? chosen->name() : std::string("null")) + " " +
               (chosen && chosen->gameObject()->activeSelf() ? "True" : "False"));
    // Cleared before the object goes off, so the handle no longer refers to a routine that is
    // ending.
    finishRoutine_.Reset();
    gameObject()->SetActive(false);
}

bool SceneActionSwitch::CanLeaveAction()
{
    SceneAction* chosen = currentAction.Get();
    return !chosen || chosen->CanLeaveAction();
}

// No chosen action counts as waiting, and as deactivated in IsDeactivated too.
bool SceneActionSwitch::IsWaitingToBeDeactivated()
{
    SceneAction* chosen = currentAction.Get();
    return !chosen || chosen->IsWaitingToBeDeactivated();
}

// Only reads flags. While the switch itself is on, a later choice of an action that is on makes
// the answer false again.
bool SceneActionSwitch::IsDeactivated()
{
    SceneAction* chosen = currentAction.Get();
    return !gameObject()->activeSelf() || !chosen || !chosen->gameObject()->activeSelf();
}

// Without a choice the switch's own position stands in, with z dropped.
Vector2 SceneActionSwitch::StopPoint()
{
    if (SceneAction* chosen = currentAction.Get()) return chosen->StopPoint();
    const Vector3 p = transform().position();
    return {p.x, p.y};
}

void SceneActionSwitch::HidesDialog()
{
    if (SceneAction* chosen = currentAction.Get()) chosen->HidesDialog();
}

// Covers the whole queue, including actions whose condition is off. The stored choice and the
// switch's own flag stay as they are.
void SceneActionSwitch::Restart(bool resetActivateAndDeactivate)
{
    for (const ActionChooser& chooser : actionQueue)
        if (SceneAction* a = chooser.action.Get()) a->Restart(resetActivateAndDeactivate);
}

void SceneActionSwitch::CreateFromEditor()
{
    GameObject* child = GameObject::Create("LookAtState", gameObject());
    auto* look = child->AddComponent<SceneActionMulti>();
    look->actionAnim = ActionAnim::LookAt;
    look->CreateFromEditor();
}

// True means the counts do not fit: there must be one action more than conditions, the extra one
// needing no condition. 3 actions with 2 conditions give false, 2 with 2 give true. An empty list
// gives true before the counts are compared, so 1 action with 0 conditions is true as well.
bool SceneActionSwitch::TestNumbers() const
{
    // The older lists are plain lists here: "missing" is an empty one.
    if (actions.empty() || conditions.empty()) return true;
    return actions.size() != conditions.size() + 1;
}
