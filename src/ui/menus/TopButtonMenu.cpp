/*
 * Lays out a row of buttons against its right end and fades or disables them together.
 * UpdateDeviceUISettings stores the cell size and spacing, places the cells and then sizes the row
 * itself. From then on LateUpdate compares the children's active state with the one recorded at
 * the last placement and places the cells again when it differs. Interaction is a separate path: a
 * routine turns the buttons back on after a wait, and its handle shows whether that wait is
 * running.
 */
#include "ui/menus/TopButtonMenu.h"

#include "core/fade/FadeTool.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(TopButtonMenu);

using Edge = RectTransform::Edge;

const std::vector<Handle<Button>>& TopButtonMenu::Buttons()
{
    // The search runs once, and a flag records it, so a row without buttons is not searched again.
    // Buttons added later are not in the list.
    if (!buttonsFound_) {
        buttonsFound_ = true;
        for (Button* button : gameObject()->GetComponentsInChildren<Button>(false)) buttons_.emplace_back(button);
    }
    return buttons_;
}

void TopButtonMenu::UpdateDeviceUISettings(SettingsTopButtons* settings)
{
    RectTransform* row = GetComponent<RectTransform>();
    if (!settings || !row) return;
    // Stored before PlaceCells, which reads them, and kept so that LateUpdate can place cells
    // without the preset.
    cellSize_ = settings->buttonSize;
    cellSpacing_ = settings->buttonSpacing;
    laidOut_ = true;
    PlaceCells();
    const int n = gameObject()->childCount();
    const Rect safe = Screen::safeArea();
    // The safe area is measured from the bottom of the screen. On a height of 1000 with a safe
    // area from 0 to 950, the cut-off strip is 50; a margin of 30 gives way to it, and the two are
    // not added.
    const float top = std::max(settings->buttonMarginTop, static_cast<float>(Screen::height()) - (safe.y + safe.height));
    row->SetInsetAndSizeFromParentEdge(Edge::Top, top, settings->buttonSize.y);
    const float safeRight = static_cast<float>(Screen::width()) - (safe.x + safe.width);
    const float right = std::max(settings->buttonMarginRight, row->ScreenToLocalVector({safeRight, 0.0f}).x);
    // Hidden children count too, which PlaceCells relies on: 4 children of width 100 with a
    // spacing of 10 make 430. The lower bound of 0 prevents a negative spacing for an empty row.
    const float width = settings->buttonSize.x * static_cast<float>(n) + settings->buttonSpacing * static_cast<float>(std::max(n - 1, 0));
    row->SetInsetAndSizeFromParentEdge(Edge::Right, right, width);
}

std::vector<bool> TopButtonMenu::ShownChildren() const
{
    std::vector<bool> shown;
    for (int i = 0; i < gameObject()->childCount(); ++i) shown.push_back(gameObject()->GetChild(i)->activeSelf());
    return shown;
}

void TopButtonMenu::PlaceCells()
{
    // A grid of the shown children only, in child order and against the row's right end, so that
    // a button hidden for this device leaves no gap.
    placedCells_ = ShownChildren();
    const int n = static_cast<int>(placedCells_.size());
    const int shown = static_cast<int>(std::count(placedCells_.begin(), placedCells_.end(), true));
    // Skips as many cells as there are hidden children. With 4 children and 1 hidden, the shown
    // ones take cells 1 to 3, at 110, 220 and 330 for a width of 100 and a spacing of 10, and end
    // at 430.
    int cell = n - shown;
    for (int i = 0; i < n; ++i) {
        if (!placedCells_[i]) continue;
        if (RectTransform* rect = gameObject()->GetChild(i)->GetComponent<RectTransform>()) {
            rect->SetInsetAndSizeFromParentEdge(Edge::Left, static_cast<float>(cell) * (cellSize_.x + cellSpacing_), cellSize_.x);
            rect->SetInsetAndSizeFromParentEdge(Edge::Top, 0.0f, cellSize_.y);
        }
        ++cell;
    }
}

bool TopButtonMenu::ShownChildrenChanged() const
{
    const int n = gameObject()->childCount();
    // The count is compared first, which also keeps the index below within placedCells_.
    if (n != static_cast<int>(placedCells_.size())) return true;
    for (int i = 0; i < n; ++i)
        if (gameObject()->GetChild(i)->activeSelf() != placedCells_[i]) return true;
    return false;
}

void TopButtonMenu::LateUpdate()
{
    // Before the first preset there is no cell size to place with.
    if (laidOut_ && ShownChildrenChanged()) PlaceCells();
}

void TopButtonMenu::FadeOut(float duration)
{
    for (FadeTool* tool : gameObject()->GetComponentsInChildren<FadeTool>(false)) {
        // Tools that are not ready to fade out are left alone; FadeIn makes no such test.
        if (!tool->IsReadyToFadeOut()) continue;
        tool->SetFadeParameters(0.0f, 1.0f, duration);
        tool->StartFadeOut({}, duration);
    }
}

void TopButtonMenu::FadeIn(float duration)
{
    for (FadeTool* tool : gameObject()->GetComponentsInChildren<FadeTool>(false)) {
        tool->SetFadeParameters(0.0f, 1.0f, duration);
        tool->StartFadeIn(false, {}, duration);
    }
}

void TopButtonMenu::SetToInteractable(bool interactable)
{
    for (const Handle<Button>& button : Buttons())
        if (Button* live = button.Get()) live->interactable = interactable;
}

Routine TopButtonMenu::EnableAfter(float seconds)
{
    co_await Wait::Seconds{seconds};
    SetToInteractable(true);
    // The wait is over, so the handle is dropped and WaitingToEnable stops reporting it.
    enableRoutine_.Reset();
}

void TopButtonMenu::RemoveInteractionsForTime(float seconds)
{
    SetToInteractable(false);
    // The earlier wait must end first, or it would enable the buttons too soon: after a call for 2
    // seconds and another one 1.5 seconds later, they would come back at 2 and not at 3.5.
    StopRoutine(enableRoutine_);
    enableRoutine_ = StartRoutine(EnableAfter(seconds));
}

void TopButtonMenu::Describe(FieldTable<TopButtonMenu>& t)
{
    t.Method("FadeOut", &TopButtonMenu::FadeOut);
    t.Method("FadeIn", &TopButtonMenu::FadeIn);
    t.Method("SetToInteractable", &TopButtonMenu::SetToInteractable);
    t.Method("RemoveInteractionsForTime", &TopButtonMenu::RemoveInteractionsForTime);
}
