/*
 * Stands in for two actions in an item's list by passing calls on to one of them.
 * FindAndSetCurrentAction compares the heroine's camera target with the divider and stores the
 * result in currentAction. Some calls choose afresh; others, such as AddFocus and StopPoint, work
 * on the last choice and so need a choosing call before them. FinishAction starts a routine that
 * keeps the selector on until the chosen action is off. The two subclasses supply the sides, the
 * divider and the comparison.
 */
#include "items/actions/SceneActionSideSelector.h"

#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "items/actions/SceneActionMulti.h"
#include "items/scene/SceneItem.h"
#include "items/actions/SceneItemActionHandler.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(SceneActionSelectorHorizontal);
HUSH_REGISTER_COMPONENT(SceneActionSelectorVertical);

namespace {

// A missing action counts as off. The test reads the object's own flag, so an inactive parent does
// not make a side count as used.
bool IsOn(SceneAction* action) { return action && action->gameObject()->activeSelf(); }

} // namespace

// Keeps the order first, second and leaves out a side that is not set, so callers get no null
// entries.
std::vector<IActionSubHandler*> SceneActionSideSelector::Held(SceneAction* first, SceneAction* second)
{
    std::vector<IActionSubHandler*> held;
    for (SceneAction* side : {first, second})
        if (side) held.push_back(side);
    return held;
}

void SceneActionSelectorHorizontal::Describe(FieldTable<SceneActionSelectorHorizontal>& t)
{
    t.Field("topAction", &SceneActionSelectorHorizontal::topAction);
    t.Field("bottomAction", &SceneActionSelectorHorizontal::bottomAction);
    t.Field("horizontalDivider", &SceneActionSelectorHorizontal::horizontalDivider);
    t.Validate([](const SceneActionSelectorHorizontal& c, ContentReport& report) { CheckEntryRing(c, report); });
}

// The base speaks of first and second; here first is the top, matching FirstSide and
// TakesFirstSide. Swapping them in one place alone would turn the choice round.
void SceneActionSelectorHorizontal::SetSides(SceneAction* first, SceneAction* second, GameObject* divider)
{
    topAction = first;
    bottomAction = second;
    horizontalDivider = divider;
}

void SceneActionSelectorVertical::Describe(FieldTable<SceneActionSelectorVertical>& t)
{
    t.Field("leftAction", &SceneActionSelectorVertical::leftAction);
    t.Field("rightAction", &SceneActionSelectorVertical::rightAction);
    t.Field("leftRightDivider", &SceneActionSelectorVertical::leftRightDivider);
    t.Validate([](const SceneActionSelectorVertical& c, ContentReport& report) { CheckEntryRing(c, report); });
}

void SceneActionSelectorVertical::SetSides(SceneAction* first, SceneAction* second, GameObject* divider)
{
    leftAction = first;
    rightAction = second;
    leftRightDivider = divider;
}

void SceneActionSideSelector::FindAndSetCurrentAction()
{
    // Cleared before the early return below, so a failed choice leaves no side rather than the one
    // from an earlier call.
    currentAction.Reset();
    GameObject* divider = Divider();
    LevelContext* context = LevelContext::Current();
    IRoomHeroine* heroine = context ? context->Heroine<IRoomHeroine>() : nullptr;
    // Choosing needs the divider and the heroine; without them no side is chosen.
    if (!divider || !heroine) return;
    currentAction = TakesFirstSide(heroine->CameraTargetPos(), divider->transform().position()) ? FirstSide() : SecondSide();
}

// The chosen side is returned even when it is off and the selector has just been switched off for
// it, so a non-null result does not mean that the action can run.
SceneAction* SceneActionSideSelector::UpdateCurrentAction()
{
    FindAndSetCurrentAction();
    SceneAction* chosen = currentAction.Get();
    if (!IsOn(chosen)) gameObject()->SetActive(false);
    return chosen;
}

SceneAction* SceneActionSideSelector::GetCurrentAction()
{
    FindAndSetCurrentAction();
    return currentAction.Get();
}

// Works on the stored choice and does nothing without one.
void SceneActionSideSelector::SetToCurrent(bool itemIsActivated)
{
    if (SceneAction* chosen = currentAction.Get()) chosen->SetToCurrent(itemIsActivated);
}

bool SceneActionSideSelector::ShouldShowIcon()
{
    FindAndSetCurrentAction();
    SceneAction* chosen = currentAction.Get();
    return chosen && chosen->ShouldShowIcon();
}

void SceneActionSideSelector::UpdateIcon()
{
    FindAndSetCurrentAction();
    if (SceneAction* chosen = currentAction.Get()) chosen->UpdateIcon();
}

// With no side chosen the answer is false, so the entry is not skipped on that ground.
bool SceneActionSideSelector::ShouldBeSkipped()
{
    FindAndSetCurrentAction();
    SceneAction* chosen = currentAction.Get();
    return chosen && chosen->ShouldBeSkipped();
}

void SceneActionSideSelector::FinishImmediately()
{
    FindAndSetCurrentAction();
    if (SceneAction* chosen = currentAction.Get()) chosen->FinishImmediately();
}

// Keeps the stored choice, so the focus goes to the side picked by the last choosing call even if
// she has crossed the divider since.
void SceneActionSideSelector::AddFocus()
{
    if (SceneAction* chosen = currentAction.Get()) chosen->AddFocus();
    else Debug::LogError(TypeName() + "Could not choose an action " + name());
}

void SceneActionSideSelector::ActionBegin()
{
    // Read before choosing, because FindAndSetCurrentAction overwrites currentAction and
    // BeginChosenAction needs both the old and the new side.
    SceneAction* before = currentAction.Get();
    FindAndSetCurrentAction();
    BeginChosenAction(*gameObject(), before, currentAction.Get());
}

void SceneActionSideSelector::FinishItemFocus()
{
    if (SceneAction* chosen = currentAction.Get()) chosen->FinishItemFocus();
}

// No chosen side means not ready, whereas CanLeaveAction answers true in that case so that a
// missing side cannot hold her.
bool SceneActionSideSelector::IsReadyToFinish()
{
    SceneAction* chosen = currentAction.Get();
    return chosen && chosen->IsReadyToFinish();
}

void SceneActionSideSelector::FinishAction()
{
    if (SceneAction* chosen = currentAction.Get()) chosen->FinishAction();
    // A second call replaces the waiting routine, so at most one of them is left to switch the
    // selector off.
    if (finishRoutine_) StopRoutine(finishRoutine_);
    finishRoutine_ = StartRoutine(DisableWhenActionIsDisabled());
}

// Looks up currentAction again on each pass, so a choice changed during the wait is the one waited
// for. The handle is cleared before the object goes off, so that a later FinishAction does not try
// to stop a routine that has ended.
Routine SceneActionSideSelector::DisableWhenActionIsDisabled()
{
    while (IsOn(currentAction.Get())) co_await Wait::NextFrame{};
    finishRoutine_.Reset();
    gameObject()->SetActive(false);
}

bool SceneActionSideSelector::CanLeaveAction()
{
    SceneAction* chosen = currentAction.Get();
    return !chosen || chosen->CanLeaveAction();
}

bool SceneActionSideSelector::IsWaitingToBeDeactivated()
{
    SceneAction* first = FirstSide();
    SceneAction* second = SecondSide();
    // One side is enough: with the left chosen and idle but the right already finishing, the
    // answer is true. The null tests in IsOn come first and guard the calls after them.
    if (!IsOn(first) || first->IsWaitingToBeDeactivated() || !IsOn(second) || second->IsWaitingToBeDeactivated())
        return true;
    SceneAction* chosen = currentAction.Get();
    return !IsOn(chosen) || chosen->IsWaitingToBeDeactivated();
}

// A query that also changes state: asking it can switch the selector off. A side that was never
// set counts as off, so a selector with one side is used up at the first call.
bool SceneActionSideSelector::IsDeactivated()
{
    if (!gameObject()->activeSelf()) return true;
    if (IsOn(FirstSide()) && IsOn(SecondSide())) return false;
    // One side has run and switched itself off: the selector is used up.
    gameObject()->SetActive(false);
    return true;
}

Vector2 SceneActionSideSelector::StopPoint()
{
    if (SceneAction* chosen = currentAction.Get()) return chosen->StopPoint();
    const Vector3 p = transform().position();
    return {p.x, p.y};
}

void SceneActionSideSelector::HidesDialog()
{
    if (SceneAction* chosen = currentAction.Get()) chosen->HidesDialog();
}

// Restarts both sides whichever is chosen, and leaves currentAction as it was until the next
// choosing call.
void SceneActionSideSelector::Restart(bool resetActivateAndDeactivate)
{
    if (SceneAction* first = FirstSide()) first->Restart(resetActivateAndDeactivate);
    if (SceneAction* second = SecondSide()) second->Restart(resetActivateAndDeactivate);
}

void SceneActionSideSelector::CreateFromEditor()
{
    // Builds one side as a child object, so its x is relative to the selector: -1 for the first
    // and 1 for the second.
    auto side = [this](const char* childName, float x) {
        GameObject* child = GameObject::Create(childName, gameObject());
        child->transform().SetLocalPosition({x, 0.0f, 0.0f});
        auto* look = child->AddComponent<SceneActionMulti>();
        look->actionAnim = ActionAnim::LookAt;
        look->CreateFromEditor();
        return look;
    };
    SceneAction* first = side("LookAtStateLeft", -1.0f);
    SceneAction* second = side("LookAtStateRight", 1.0f);
    // SetSides maps the pair to the subclass's own fields, so in the horizontal selector the child
    // named LookAtStateLeft becomes the top action.
    SetSides(first, second, GameObject::Create("Divider", gameObject()));
}
