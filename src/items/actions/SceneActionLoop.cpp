/*
 * Stands in for a single action while passing the calls on to one of several child entries.
 * NextAction is the one place that moves currentAction; the icon calls use it to step on, while
 * focus, begin and the action getters call it only when nothing is current yet. The finish and
 * leave questions go to the current entry and never move the loop. An icon refresh therefore
 * decides which entry the following focus and begin reach.
 */
#include "items/actions/SceneActionLoop.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(SceneActionLoop);

namespace {

std::string EntryText(IActionSubHandler* entry)
{
    Transform* t = entry ? entry->GetTransform() : nullptr;
    return t ? t->gameObject()->name() : std::string("null");
}

} // namespace

void SceneActionLoop::Describe(FieldTable<SceneActionLoop>& t)
{
    t.Validate([](const SceneActionLoop& c, ContentReport& report) { CheckEntryRing(c, report); });
}

// Reads the children afresh and leaves the kept list of Actions alone, so it can be asked without
// fixing the entries too early.
std::vector<IActionSubHandler*> SceneActionLoop::HeldEntries() const
{
    std::vector<IActionSubHandler*> held;
    const GameObject* self = gameObject();
    for (int i = 0; i < self->childCount(); ++i)
        if (IActionSubHandler* entry = self->GetChild(i)->GetComponent<IActionSubHandler>()) held.push_back(entry);
    return held;
}

void SceneActionLoop::Awake()
{
    Debug::Log(TypeName() + " awake Actions.Length " + std::to_string(Actions().size()));
}

const std::vector<Handle<IActionSubHandler>>& SceneActionLoop::Actions()
{
    // The flag, not an empty list, marks the collection as done: a loop without entries is not
    // searched again, and children added after the first call do not join the cycle.
    if (collected_) return _actions;
    collected_ = true;
    GameObject* self = gameObject();
    for (int i = 0; i < self->childCount(); ++i)
        if (IActionSubHandler* entry = self->GetChild(i)->GetComponent<IActionSubHandler>()) _actions.emplace_back(entry);
    return _actions;
}

// Stays put while the current entry cannot be left, so repeated calls during a run return the same
// entry. Returns null when there are no entries.
IActionSubHandler* SceneActionLoop::NextAction()
{
    Debug::Log("NextAction start " + EntryText(currentAction.Get()));
    const std::vector<Handle<IActionSubHandler>>& entries = Actions();
    IActionSubHandler* current = currentAction.Get();
    if (!current) {
        if (!entries.empty()) currentAction = entries.front();
    } else if (current->CanLeaveAction()) {
        // With three entries, position 0 leads to 1 and position 2 wraps to 0. A single entry
        // follows itself.
        size_t at = 0;
        while (at < entries.size() && entries[at].Get() != current) ++at;
        // An entry no longer in the list (gone) counts as the last: the first follows it.
        const size_t next = at + 1 < entries.size() ? at + 1 : 0;
        if (!entries.empty()) currentAction = entries[next];
        Debug::Log("currentAction " + EntryText(currentAction.Get()));
    }
    Debug::Log("NextAction end " + EntryText(currentAction.Get()));
    return currentAction.Get();
}

// Passes through nested entries: when the current entry is itself a loop, that loop answers with
// its own current action.
SceneAction* SceneActionLoop::GetCurrentAction()
{
    if (!currentAction) NextAction();
    IActionSubHandler* current = currentAction.Get();
    return current ? current->GetCurrentAction() : nullptr;
}

SceneAction* SceneActionLoop::UpdateCurrentAction()
{
    if (!currentAction) NextAction();
    // Unlike GetCurrentAction this does not look inside the entry, so a nested loop gives null.
    return dynamic_cast<SceneAction*>(currentAction.Get());
}

bool SceneActionLoop::ShouldShowIcon()
{
    if (!NextAction()) return false;
    // With entries A, B, C that can all be left and A current, the first call goes to B and this
    // one to C, and C is asked. If B cannot be left, the second call stays on B.
    IActionSubHandler* entry = NextAction();
    return entry && entry->ShouldShowIcon();
}

void SceneActionLoop::UpdateIcon()
{
    // The move comes first, so the icon refreshed is that of the entry the next begin will run.
    NextAction();
    if (IActionSubHandler* current = currentAction.Get()) current->UpdateIcon();
}

void SceneActionLoop::AddFocus()
{
    if (!currentAction) NextAction();
    if (IActionSubHandler* current = currentAction.Get()) current->AddFocus();
}

void SceneActionLoop::ActionBegin()
{
    IActionSubHandler* current = currentAction.Get();
    // A current entry in the middle of its run blocks the begin; no current entry is let through
    // and the first is taken below.
    if (current && !current->CanLeaveAction()) return;
    Debug::Log("ActionBegin old " + EntryText(current));
    if (!current) current = NextAction();
    if (!current) return;
    // The entry gets its focus right before its begin, because the loop may have moved to it since
    // the item was focused.
    current->AddFocus();
    Debug::Log("ActionBegin new " + EntryText(current));
    current->ActionBegin();
}

void SceneActionLoop::FinishItemFocus()
{
    if (IActionSubHandler* current = currentAction.Get()) current->FinishItemFocus();
}

bool SceneActionLoop::IsReadyToFinish()
{
    IActionSubHandler* current = currentAction.Get();
    return current && current->IsReadyToFinish();
}

bool SceneActionLoop::IsActionFinished() { return IsReadyToFinish(); }

void SceneActionLoop::FinishAction()
{
    if (IActionSubHandler* current = currentAction.Get()) current->FinishAction();
}

void SceneActionLoop::FinishImmediately()
{
    if (IActionSubHandler* current = currentAction.Get()) current->FinishAction();
}

bool SceneActionLoop::CanLeaveAction()
{
    IActionSubHandler* current = currentAction.Get();
    return current && current->CanLeaveAction();
}

bool SceneActionLoop::IsWaitingToBeDeactivated()
{
    IActionSubHandler* current = currentAction.Get();
    return current && current->IsWaitingToBeDeactivated();
}

// With no entry there is nothing left to switch off, so the answer is true, where IsReadyToFinish
// and CanLeaveAction answer false.
bool SceneActionLoop::IsDeactivated()
{
    IActionSubHandler* current = currentAction.Get();
    return !current || current->IsDeactivated();
}

Vector2 SceneActionLoop::StopPoint()
{
    IActionSubHandler* current = currentAction.Get();
    return current ? current->StopPoint() : Vector2{0.0f, 0.0f};
}

void SceneActionLoop::HidesDialog()
{
    if (IActionSubHandler* current = currentAction.Get()) current->HidesDialog();
}

void SceneActionLoop::Restart(bool) { Debug::Log(TypeName() + " Restart is not implemented"); }
