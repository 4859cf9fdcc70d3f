/*
 * Forwards the requests of an action handler to one of two entries, which take turns from begin to
 * begin. The current entry is the one last begun, or at first the start side, and NextToggleAction
 * derives the other one from it. Icon, focus and the list's evaluation ask the next entry, which
 * is what a press would run; leaving, finishing and the stop point ask the current one. Both
 * entries are looked up from their carrier objects on demand and kept.
 */
#include "items/actions/SceneActionToggle.h"

#include "items/actions/SceneActionMulti.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(SceneActionToggle);

namespace {

std::string EntryName(IActionSubHandler* entry)
{
    Transform* t = entry ? entry->GetTransform() : nullptr;
    return t ? t->gameObject()->name() : std::string("null");
}

} // namespace

void SceneActionToggle::Describe(FieldTable<SceneActionToggle>& t)
{
    t.Field("turnOnAction", &SceneActionToggle::turnOnAction);
    t.Field("turnOffAction", &SceneActionToggle::turnOffAction);
    t.Field("startAsOn", &SceneActionToggle::startAsOn);
    t.Validate([](const SceneActionToggle& c, ContentReport& report) { CheckEntryRing(c, report); });
}

// Reads the carriers directly instead of through OnAction and OffAction, so it neither needs nor
// changes the kept entries. A missing carrier or one without an entry is left out, so the list may
// be empty.
std::vector<IActionSubHandler*> SceneActionToggle::HeldEntries() const
{
    std::vector<IActionSubHandler*> held;
    for (const Handle<GameObject>& carrier : {turnOnAction, turnOffAction})
        if (GameObject* o = carrier.Get())
            if (IActionSubHandler* entry = o->GetComponent<IActionSubHandler>()) held.push_back(entry);
    return held;
}

// The start side counts as already done, so the first begin runs the other one: with startAsOn
// false, off is current and the first begin turns on, the second off.
void SceneActionToggle::Awake() { currentAction = startAsOn ? OnAction() : OffAction(); }

IActionSubHandler* SceneActionToggle::Entry(GameObject* carrier, const char* side)
{
    IActionSubHandler* entry = carrier ? carrier->GetComponent<IActionSubHandler>() : nullptr;
    // A toggle that forwards to itself would ask itself for ever: the entry counts as none.
    if (entry != static_cast<IActionSubHandler*>(this)) return entry;
    Debug::LogError(TypeName() + " " + name() + ": its " + side + " entry is the toggle itself");
    return nullptr;
}

IActionSubHandler* SceneActionToggle::OnAction()
{
    // Looks again while no carrier has been found, or when the kept entry is gone but the carrier
    // is there. A carrier without an entry is therefore asked on each call, and one added later is
    // found.
    if (!onLooked_ || (!_onAction && turnOnAction)) {
        GameObject* o = turnOnAction.Get();
        _onAction = Entry(o, "on");
        onLooked_ = o != nullptr;
    }
    return _onAction.Get();
}

IActionSubHandler* SceneActionToggle::OffAction()
{
    if (!offLooked_ || (!_offAction && turnOffAction)) {
        GameObject* o = turnOffAction.Get();
        _offAction = Entry(o, "off");
        offLooked_ = o != nullptr;
    }
    return _offAction.Get();
}

IActionSubHandler* SceneActionToggle::NextToggleAction()
{
    IActionSubHandler* current = currentAction.Get();
    // With one side missing, a begin can run nothing. Without an off entry and with startAsOn
    // false, on runs first, then the next entry is none; with no current entry the choice falls
    // back to startAsOn, which gives on again.
    if (current) return current == OnAction() ? OffAction() : OnAction();
    return startAsOn ? OffAction() : OnAction();
}

SceneAction* SceneActionToggle::GetCurrentAction()
{
    IActionSubHandler* current = currentAction.Get();
    return current ? current->GetCurrentAction() : nullptr;
}

SceneAction* SceneActionToggle::UpdateCurrentAction()
{
    // A re-evaluation of the list does not flip (the handler asks on focus, on every icon refresh
    // and on restarts): only a begin does, so that presses alternate.
    return dynamic_cast<SceneAction*>(NextToggleAction());
}

bool SceneActionToggle::ShouldShowIcon()
{
    IActionSubHandler* next = NextToggleAction();
    return next && next->ShouldShowIcon();
}

void SceneActionToggle::UpdateIcon()
{
    if (IActionSubHandler* next = NextToggleAction()) next->UpdateIcon();
}

// One usable side keeps the toggle in the list; a missing side counts as skipped.
bool SceneActionToggle::ShouldBeSkipped()
{
    IActionSubHandler* off = OffAction();
    IActionSubHandler* on = OnAction();
    const bool offSkipped = !off || off->ShouldBeSkipped();
    return offSkipped && (!on || on->ShouldBeSkipped());
}

void SceneActionToggle::AddFocus()
{
    if (IActionSubHandler* next = NextToggleAction()) next->AddFocus();
}

void SceneActionToggle::ActionBegin()
{
    IActionSubHandler* current = currentAction.Get();
    Debug::Log(TypeName() + " 1 ActionBegin currentAction " + EntryName(current));
    // A running entry goes on.
    if (current && !current->CanLeaveAction()) return;
    // Changed before the focus and the begin, so that requests for the current entry made during
    // them already reach the new one.
    currentAction = NextToggleAction();
    current = currentAction.Get();
    if (current) {
        current->AddFocus();
        current->ActionBegin();
    }
    Console::Log("Action", TypeName() + " 2 ActionBegin " + name() + " currentAction " + EntryName(current));
}

void SceneActionToggle::FinishItemFocus()
{
    IActionSubHandler* current = currentAction.Get();
    if (!current) current = NextToggleAction();
    if (current) current->FinishItemFocus();
}

bool SceneActionToggle::IsReadyToFinish()
{
    IActionSubHandler* current = currentAction.Get();
    return current && current->IsReadyToFinish();
}

void SceneActionToggle::FinishAction()
{
    if (IActionSubHandler* current = currentAction.Get()) current->FinishAction();
}

void SceneActionToggle::FinishImmediately()
{
    if (IActionSubHandler* current = currentAction.Get()) current->FinishAction();
}

bool SceneActionToggle::CanLeaveAction()
{
    IActionSubHandler* current = currentAction.Get();
    return !current || current->CanLeaveAction();
}

bool SceneActionToggle::IsWaitingToBeDeactivated()
{
    IActionSubHandler* current = currentAction.Get();
    return current && current->IsWaitingToBeDeactivated();
}

bool SceneActionToggle::IsDeactivated()
{
    IActionSubHandler* current = currentAction.Get();
    return !current || current->IsDeactivated();
}

Vector2 SceneActionToggle::StopPoint()
{
    IActionSubHandler* current = currentAction.Get();
    return current ? current->StopPoint() : Vector2{0.0f, 0.0f};
}

void SceneActionToggle::HidesDialog()
{
    if (IActionSubHandler* current = currentAction.Get()) current->HidesDialog();
}

void SceneActionToggle::Restart(bool resetActivateAndDeactivate)
{
    // Both sides restart, whichever ran last, but currentAction stays: if on was current, the next
    // begin still runs off.
    if (IActionSubHandler* on = OnAction()) on->Restart(resetActivateAndDeactivate);
    if (IActionSubHandler* off = OffAction()) off->Restart(resetActivateAndDeactivate);
}

void SceneActionToggle::CreateFromEditor()
{
    auto make = [this](const char* childName) {
        GameObject* child = GameObject::Create(childName, gameObject());
        auto* look = child->AddComponent<SceneActionMulti>();
        look->actionAnim = ActionAnim::LookAt;
        return child;
    };
    turnOnAction = make("OnAction");
    turnOffAction = make("OffAction");
    // The kept entries belong to the former carriers; without this reset OnAction could go on
    // returning the old one.
    onLooked_ = offLooked_ = false;
    if (IActionSubHandler* on = OnAction()) on->CreateFromEditor();
}
