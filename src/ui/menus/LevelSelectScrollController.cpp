/*
 * Drives the snapping button row frame by frame: pointer input moves the content, inertia carries
 * it on, and Step turns the content's position into focus, candidate, button scales, text alpha
 * and ring alpha. Everything visual follows from the distance between the view's centre and the
 * focused button, as a share of the button spacing. A drag ends in a snap, at once or after a free
 * run, and SnapEnd makes the target the new focus and returns to idle. UpdateDeviceUISettings has
 * to run before StartOnIndex, because it sets the spacing.
 */
#include "ui/menus/LevelSelectScrollController.h"

#include "core/game/GameManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/menus/LevelSelectButton.h"
#include "ui/menus/LevelSelectTween.h"
#include "ui/settings/SettingsLevelSelectAll.h"

#include <limits>

HUSH_REGISTER_COMPONENT(LevelSelectScrollController);
HUSH_REGISTER_ENUM(LevelSelectScrollController::ActionState,
                   {{"idle", LevelSelectScrollController::ActionState::idle},
                    {"dragging", LevelSelectScrollController::ActionState::dragging},
                    {"scrollingAfterDrag", LevelSelectScrollController::ActionState::scrollingAfterDrag},
                    {"snapping", LevelSelectScrollController::ActionState::snapping},
                    {"layoutTransition", LevelSelectScrollController::ActionState::layoutTransition}});

namespace {

constexpr const char* kFilter = "Menu";

// Kept in the engine's services and not in a scroller, so that all scrollers raise the same event.
struct ScrollEvents {
    Event<int> onUpdateText;
};

void SetUniformScale(LevelSelectButton& button, float scale) { button.transform().SetLocalScale({scale, scale, 1.0f}); }

} // namespace

std::string ActionStateName(LevelSelectScrollController::ActionState state) { return EnumToString(state); }

Event<int>* LevelSelectScrollController::onUpdateText()
{
    Engine* engine = Engine::Current();
    return engine ? &engine->services().Get<ScrollEvents>().onUpdateText : nullptr;
}

// ---- lifecycle ----

void LevelSelectScrollController::Awake()
{
    _focusCandidateIndex = _focusIndex;
    lastDistToFocusPercentage = 0.0f;
    normalButtonScale = focusButtonScale = {1.0f, 1.0f};
    actionState = ActionState::idle;
}

// Shared settings, when present, replace the authored values. The snap time is not an authored
// field, so without them it keeps its default of 0.2.
void LevelSelectScrollController::Start()
{
    if (SettingsLevelSelectAll* shared = sharedSettings.Get()) {
        freeToSnapVelocity = shared->freeToSnapVelocity;
        freeScrollDeacceleration = shared->freeScrollDeacceleration;
        snapBackDistance = shared->snapBackDistance;
        targetSnapTime = shared->snapTime;
    }
}

void LevelSelectScrollController::Update()
{
    // The order matters: the drag moves the content first, MoveContent then measures that movement
    // as speed, and Step reads the position that results from both.
    HandlePointer();
    MoveContent();
    Step();
}

// ---- the row ----

const std::vector<Handle<LevelSelectButton>>& LevelSelectScrollController::Buttons()
{
    // The search includes inactive buttons and runs once, even if it finds none. Buttons added
    // later are not seen, and a button's index is its place in this result.
    if (!buttonsFound_) {
        buttonsFound_ = true;
        for (LevelSelectButton* button : gameObject()->GetComponentsInChildren<LevelSelectButton>(true))
            _scrollButtons.emplace_back(button);
    }
    return _scrollButtons;
}

int LevelSelectScrollController::ButtonCount() { return static_cast<int>(Buttons().size()); }

LevelSelectButton* LevelSelectScrollController::ButtonFromIndex(int index)
{
    const auto& buttons = Buttons();
    if (index < 0 || index >= static_cast<int>(buttons.size())) return nullptr;
    return buttons[static_cast<size_t>(index)].Get();
}

int LevelSelectScrollController::IndexFromButton(const LevelSelectButton* button)
{
    const auto& buttons = Buttons();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (button && buttons[i].Get() == button) return static_cast<int>(i);
    Debug::LogWarning("Button not found " + (button ? button->name() : std::string("null")));
    return -1;
}

float LevelSelectScrollController::ButtonX(int i)
{
    LevelSelectButton* button = ButtonFromIndex(i);
    auto* rect = button ? button->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->anchoredPosition.x : 0.0f;
}

// Button positions count from the content's left edge, while the content's own position counts
// from its centre. With a content 740 wide standing at x = 250, the view's centre lies over 370 -
// 250 = 120 on the row. UpdateSnap uses the inverse.
float LevelSelectScrollController::ContentXAsButtonX() const
{
    const RectTransform* panel = content.Get();
    return panel ? panel->sizeDelta.x / 2.0f - panel->anchoredPosition.x : 0.0f;
}

// True once the centre is at least d beyond the first or last button. With d = 0 it already holds
// when the row stands exactly on an end button.
bool LevelSelectScrollController::MovesTowardsEdge(float d)
{
    const int count = ButtonCount();
    if (count == 0) return false;
    const float centre = ContentXAsButtonX();
    return centre >= ButtonX(count - 1) + d || centre <= ButtonX(0) - d;
}

// Picks the button nearest to the centre; on a tie the lower index wins. If nothing qualifies, as
// in a row of one with the focus excluded, the present candidate stays.
int LevelSelectScrollController::FindFocusCandidate(bool focusIndexAllowed)
{
    const float centre = ContentXAsButtonX();
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < ButtonCount(); ++i) {
        if (i == _focusIndex && !focusIndexAllowed) continue;
        const float distance = Mathf::Abs(ButtonX(i) - centre);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best < 0 ? _focusCandidateIndex : best;
}

void LevelSelectScrollController::ChangeActionState(ActionState newState)
{
    // Dragging calls this while the pointer is held, so a repeated state must neither log nor do
    // anything else.
    if (newState == actionState) return;
    const std::string line = "ChangeActionState new " + ActionStateName(newState) + " old " + ActionStateName(actionState) +
                             " " + name();
    Console::Log(kFilter, "LevelSelectScrollController " + line);
    GameManager::BetaDebug(line);
    actionState = newState;
}

// ---- the scroll view ----

void LevelSelectScrollController::HandlePointer()
{
    const Vector3 mouse3 = Input::mousePosition();
    const Vector2 mouse(mouse3.x, mouse3.y);
    if (Input::GetMouseButtonDown(0)) {
        auto* own = GetComponent<RectTransform>();
        // Only the start of the press has to lie inside the rectangle; once begun, the drag goes
        // on outside it.
        if (own && own->ScreenRect().Contains(mouse)) {
            pressing_ = true;
            dragging_ = false;
            pressStart_ = lastPointer_ = mouse;
        }
    }
    if (!pressing_) return;
    if (Input::GetMouseButton(0)) {
        if (!dragging_ && (mouse - pressStart_).magnitude() >= dragThreshold) {
            dragging_ = true;
            // Going back to the start of the press lets the first drag step include the distance
            // used up by the threshold, so the content does not lag behind the pointer.
            lastPointer_ = pressStart_;
            BeginDrag();
        }
        if (dragging_) {
            RectTransform* panel = content.Get();
            if (panel && mouse.x != lastPointer_.x) {
                // The pointer moves in screen pixels and the content in its own units, hence the
                // conversion. Vertical movement is ignored.
                panel->anchoredPosition.x += panel->ScreenToLocalVector({mouse.x - lastPointer_.x, 0.0f}).x;
            }
            lastPointer_ = mouse;
            Dragging();
        }
        return;
    }
    // Released: the pointer-up notice comes before the end of the drag, as in the toolkit's order.
    pressing_ = false;
    // At this point a drag still has the state dragging, so PointerUp leaves it alone. After
    // EndDrag the state could be scrollingAfterDrag, and PointerUp would cut the free run off at
    // once.
    PointerUp();
    if (dragging_) {
        dragging_ = false;
        EndDrag();
    }
}

void LevelSelectScrollController::MoveContent()
{
    RectTransform* panel = content.Get();
    const float dt = Time::deltaTime();
    // Without elapsed time there is no speed to measure, and the division below would fail.
    if (!panel || dt <= 0.0f) return;
    if (dragging_) {
        const float newVelocity = (panel->anchoredPosition.x - lastContentX_) / dt;
        // The speed is smoothed, so that one jerky frame does not decide the throw. With dt = 0.02
        // and 10 units moved, the new speed is 500, and a row at rest takes a fifth of it, 100.
        scrollVelocity = Mathf::Lerp(scrollVelocity, newVelocity, dt * 10.0f);
    } else if (inertia && scrollVelocity != 0.0f && actionState != ActionState::snapping) {
        // The power makes the slowdown independent of the frame rate: at a rate of 0.05, a speed
        // of 1000 is down to 50 after one second. Snapping is left out because UpdateSnap moves
        // the content itself then.
        scrollVelocity *= Mathf::Pow(decelerationRate, dt);
        if (Mathf::Abs(scrollVelocity) < 1.0f) scrollVelocity = 0.0f;
        panel->anchoredPosition.x += scrollVelocity * dt;
    }
    // Recorded outside drags too, so that a new drag is not measured from where an old one ended.
    lastContentX_ = panel->anchoredPosition.x;
}

// ---- per frame ----

void LevelSelectScrollController::Step()
{
    // In these two states nothing here touches the buttons, which leaves their scales to the
    // running transition or to the values SnapEnd set.
    if (actionState == ActionState::idle || actionState == ActionState::layoutTransition) return;
    // The percentage is still the one from the previous step. At 1 the row has travelled a full
    // spacing, so the candidate takes over as focus and a new neighbour is sought below.
    if (distFromFocusPercentage >= 1.0f) _focusIndex = _focusCandidateIndex;
    if (_focusIndex == _focusCandidateIndex && !MovesTowardsEdge(0.0f)) {
        _focusCandidateIndex = FindFocusCandidate(false);
    } else if (Mathf::Abs(ContentXAsButtonX() - ButtonX(_focusCandidateIndex)) > distBetweenButtons) {
        _focusCandidateIndex = FindFocusCandidate(false);
    }
    // The spacing is zero until the device settings have been applied; the percentage then keeps
    // its value.
    if (distBetweenButtons > 0.0f)
        distFromFocusPercentage = Mathf::Abs(ButtonX(_focusIndex) - ContentXAsButtonX()) / distBetweenButtons;
    ScrollUpdateButtons();
    ScrollUpdateText();
    ScrollUpdateOutline();
    // Stored after the text update, which compares both values to notice that the half-way point
    // was crossed.
    lastDistToFocusPercentage = distFromFocusPercentage;
    if (actionState == ActionState::scrollingAfterDrag) {
        // The snap starts moving in the next step, since this step has already taken the other
        // branch.
        if (Mathf::Abs(scrollVelocity) < freeToSnapVelocity) StartSnapFromScroll();
    } else if (actionState == ActionState::snapping) {
        UpdateSnap();
    }
}

void LevelSelectScrollController::ScrollUpdateButtons()
{
    // With scales 1.2 and 1.0 and a percentage of 0.25, a is 0.05: the focus shrinks to 1.15 and
    // the candidate grows to 1.05. The maximum keeps the focus from dropping below the normal
    // scale.
    const float a = (focusButtonScale.x - normalButtonScale.x) * distFromFocusPercentage;
    if (LevelSelectButton* focus = ButtonFromIndex(_focusIndex))
        SetUniformScale(*focus, Mathf::Max(focusButtonScale.x - a, normalButtonScale.x));
    // When both indices are the same, writing the candidate would overwrite the focus scale just
    // set.
    if (_focusCandidateIndex != _focusIndex)
        if (LevelSelectButton* candidate = ButtonFromIndex(_focusCandidateIndex))
            SetUniformScale(*candidate, normalButtonScale.x + a);
}

void LevelSelectScrollController::SetTextColors(LevelSelectButton& button, float alpha, bool writeAll)
{
    auto write = [alpha, writeAll](Text* text, Color color) {
        if (!text) return;
        // Only alpha is compared, so a text that already has the wanted alpha keeps its present
        // colour as well. The chapter text is written regardless.
        if (!writeAll && text->color.a == alpha) return;
        text->color = Color(color.r, color.g, color.b, alpha);
    };
    write(headline.Get(), button.textColorCenter);
    write(description.Get(), button.textColorBottom);
    if (Text* top = chapter.Get()) top->color = Color(button.textColorTop.r, button.textColorTop.g, button.textColorTop.b, alpha);
}

void LevelSelectScrollController::RaiseUpdateText(int index)
{
    if (Event<int>* event = onUpdateText()) event->Raise(index);
}

void LevelSelectScrollController::ScrollUpdateText()
{
    const float p = distFromFocusPercentage;
    // The focus's texts fade out over the first half: alpha is 1 at 0, 0.5 at 0.25 and 0 at 0.5.
    // The candidate's fade in over the second half, so the content changes while nothing is
    // visible.
    if (p <= 0.5f) {
        if (LevelSelectButton* focus = ButtonFromIndex(_focusIndex)) SetTextColors(*focus, (0.5f - p) * 2.0f, false);
        // Raised only on coming back over the half-way point, not on each frame of the first half.
        if (lastDistToFocusPercentage > 0.5f) RaiseUpdateText(_focusIndex);
        return;
    }
    // More than half a spacing beyond an end there is no neighbour whose texts could fade in.
    if (MovesTowardsEdge(halfDistBetweenButtons)) return;
    if (LevelSelectButton* candidate = ButtonFromIndex(_focusCandidateIndex))
        SetTextColors(*candidate, (p - 0.5f) * 2.0f, true);
    // A previous value of 1 or more means the focus has just moved on. On a fast scroll the new
    // focus may already be past its own half-way point, and the candidate's index must still be
    // announced.
    if (lastDistToFocusPercentage <= 0.5f || lastDistToFocusPercentage >= 1.0f) RaiseUpdateText(_focusCandidateIndex);
}

void LevelSelectScrollController::ScrollUpdateOutline()
{
    GameObject* ring = ringOutline.Get();
    if (!ring) return;
    GameObject* parent = ring->parent();
    auto* owner = parent ? parent->GetComponent<LevelSelectButton>() : nullptr;
    // The ring's parent is the button it was last attached to, which may be one that shows no
    // outline.
    if (owner && !owner->HasOutline()) {
        ring->SetActive(false);
        return;
    }
    Image* image = ring->GetComponent<Image>();
    const float d = distFromFocusPercentage;
    if (d <= 0.5f) {
        // A hidden ring comes back in this half only when the row is snapping back to the focus; a
        // ring already visible just fades with the distance.
        if (snapTargetIndex == _focusIndex && !ring->activeSelf()) ring->SetActive(true);
        if (ring->activeSelf() && image && image->color.a != (0.5f - d) * 2.0f) image->color.a = (0.5f - d) * 2.0f;
    } else if (actionState == ActionState::snapping) {
        ring->SetActive(true);
        if (image) image->color = Color(1.0f, 1.0f, 1.0f, (d - 0.5f) * 2.0f);
    } else {
        ring->SetActive(false);
    }
}

// ---- drags ----

void LevelSelectScrollController::BeginDrag()
{
    // Ending the snap makes its target the focus and turns inertia back on, so the drag starts
    // from a consistent state.
    if (actionState == ActionState::snapping)
        SnapEnd();
    else
        decelerationRate = freeScrollDeacceleration;
}

void LevelSelectScrollController::Dragging()
{
    if (actionState != ActionState::dragging) ChangeActionState(ActionState::dragging);
}

void LevelSelectScrollController::EndDrag()
{
    // A drag whose state has been changed in the meantime, for instance by SnapToIndex, must not
    // start a second snap.
    if (actionState != ActionState::dragging) return;
    if (Mathf::Abs(scrollVelocity) < freeToSnapVelocity)
        StartSnapFromScroll();
    else
        ChangeActionState(ActionState::scrollingAfterDrag);
}

void LevelSelectScrollController::PointerUp()
{
    // A press and release without a drag during the free run stops the run and snaps.
    if (actionState == ActionState::scrollingAfterDrag) StartSnapFromScroll();
}

// ---- snapping ----

void LevelSelectScrollController::StartSnapFromScroll()
{
    const int count = ButtonCount();
    if (count == 0) return;
    const float centre = ContentXAsButtonX();
    int target;
    if (centre < ButtonX(0))
        target = 0;
    else if (centre > ButtonX(count - 1))
        target = count - 1;
    else
        target = distFromFocusPercentage < snapBackDistance ? _focusIndex : _focusCandidateIndex;
    snapTargetIndex = target;
    StartSnap();
}

void LevelSelectScrollController::AttachRing(int index)
{
    if (GameObject* ring = ringOutline.Get()) AddObjectToButton(index, ring, {0.0f, 0.0f});
}

// Expects snapTargetIndex to be set. The row's speed is handed to the spring before it is cleared,
// so the movement continues without a jolt; inertia goes off so that only the spring moves the
// content.
void LevelSelectScrollController::StartSnap()
{
    velocity = scrollVelocity;
    AttachRing(snapTargetIndex);
    decelerationRate = 0.0f;
    scrollVelocity = 0.0f;
    inertia = false;
    ChangeActionState(ActionState::snapping);
}

void LevelSelectScrollController::UpdateSnap()
{
    RectTransform* panel = content.Get();
    // If the content or the target button is gone, the snap ends here, as it could never arrive.
    if (!panel || !ButtonFromIndex(snapTargetIndex)) {
        SnapEnd();
        return;
    }
    const float targetX = panel->sizeDelta.x / 2.0f - ButtonX(snapTargetIndex);
    // The spring keeps its speed in velocity between frames, so nothing else may change that field
    // during a snap.
    panel->anchoredPosition.x = Mathf::SmoothDamp(panel->anchoredPosition.x, targetX, velocity, targetSnapTime,
                                                  Time::deltaTime(), std::numeric_limits<float>::infinity());
    // A spring only creeps up to its target; within 5 units the content is put exactly on it.
    if (Mathf::Abs(panel->anchoredPosition.x - targetX) <= 5.0f) {
        panel->anchoredPosition = {targetX, panel->anchoredPosition.y};
        SnapEnd();
    }
}

// Closes a snap whether it arrived or was interrupted, and does not move the content. Without a
// target the candidate becomes the focus.
void LevelSelectScrollController::SnapEnd()
{
    const int target = snapTargetIndex >= 0 ? snapTargetIndex : _focusCandidateIndex;
    // Every button but the new focus goes back to the normal scale: after a snap back to the focus
    // the candidate would otherwise keep the little it had grown.
    for (int i = 0; i < ButtonCount(); ++i)
        if (i != target)
            if (LevelSelectButton* button = ButtonFromIndex(i)) SetUniformScale(*button, normalButtonScale.x);
    snapTargetIndex = -1;
    // Equal indices tell the next Step to look for a fresh neighbour.
    _focusIndex = _focusCandidateIndex = target;
    if (LevelSelectButton* focus = ButtonFromIndex(target)) SetUniformScale(*focus, focusButtonScale.x);
    inertia = true;
    decelerationRate = 0.135f;
    ChangeActionState(ActionState::idle);
}

// The index is not checked, so it must lie in the row. For a target several buttons away, Step
// replaces the candidate with the nearest button on the way, while snapTargetIndex keeps the goal
// for UpdateSnap and SnapEnd.
void LevelSelectScrollController::SnapToIndex(int index)
{
    if (index == _focusIndex) return;
    snapTargetIndex = _focusCandidateIndex = index;
    StartSnap();
}

// ---- set-up and layouts ----

void LevelSelectScrollController::StartOnIndex(int index, const LevelSelectLayout* layout)
{
    _focusIndex = _focusCandidateIndex = index;
    if (RectTransform* panel = content.Get())
        panel->anchoredPosition = {distBetweenButtons * static_cast<float>(ButtonCount() - 1) / 2.0f -
                                       distBetweenButtons * static_cast<float>(index),
                                   0.0f};
    AttachRing(index);
    // At zero distance the ring and text updates below give full alpha. The layout comes last and
    // relies on the focus index set above.
    distFromFocusPercentage = 0.0f;
    ScrollUpdateOutline();
    ScrollUpdateText();
    if (layout) SetLayoutForButtons(*layout);
}

void LevelSelectScrollController::SetLayoutForButtons(const LevelSelectLayout& layout)
{
    // The scales are stored as well as applied, since later scrolling blends between them.
    focusButtonScale = {layout.buttonFocusScale, layout.buttonFocusScale};
    normalButtonScale = {layout.buttonScale, layout.buttonScale};
    for (int i = 0; i < ButtonCount(); ++i)
        if (LevelSelectButton* button = ButtonFromIndex(i))
            button->SetButton(i == _focusIndex ? layout.buttonFocusScale : layout.buttonScale, layout.fadeIn);
}

void LevelSelectScrollController::StartButtonTransitions(const LevelSelectLayout& layout, float duration)
{
    focusButtonScale = {layout.buttonFocusScale, layout.buttonFocusScale};
    normalButtonScale = {layout.buttonScale, layout.buttonScale};
    // The controller may be gone by the time the transition finishes, so the callback goes through
    // a handle.
    Handle<LevelSelectScrollController> self(this);
    for (int i = 0; i < ButtonCount(); ++i) {
        LevelSelectButton* button = ButtonFromIndex(i);
        if (!button) continue;
        if (i == _focusIndex)
            button->StartTransition(layout.buttonFocusScale, layout.fadeIn, duration, [self] {
                // A drag or snap begun during the transition has its own state by now, which must
                // not be reset to idle. The focused button alone reports back, as all transitions
                // share one duration.
                if (LevelSelectScrollController* s = self.Get(); s && s->actionState == ActionState::layoutTransition)
                    s->ChangeActionState(ActionState::idle);
            });
        else
            button->StartTransition(layout.buttonScale, layout.fadeIn, duration, {});
    }
    ChangeActionState(ActionState::layoutTransition);
}

void LevelSelectScrollController::ShowClickedReaction(float duration)
{
    LevelSelectButton* focus = GetButtonInFocus();
    if (!focus) return;
    const float half = duration / 2.0f;
    if (Image* image = focus->LevelImage()) {
        Handle<Image> target(image);
        // The way back starts when the first half is done, and the handle is checked again because
        // the image may have gone by then.
        LevelSelectTween::Alpha(*this, *image, 0.8f, half, [this, target, half] {
            if (Image* i = target.Get()) LevelSelectTween::Alpha(*this, *i, 1.0f, half, {}, &pulseAlpha_);
        }, &pulseAlpha_);
    }
    // The scale at the time of the call is the one returned to: 1.2 goes to 1.0 and back to 1.2.
    const float scale = focus->transform().localScale().x;
    Handle<LevelSelectButton> button(focus);
    LevelSelectTween::Scale(*this, focus->transform(), scale - 0.2f, half, [this, button, scale, half] {
        if (LevelSelectButton* b = button.Get()) LevelSelectTween::Scale(*this, b->transform(), scale, half, {}, &pulseScale_);
    }, &pulseScale_);
}

void LevelSelectScrollController::AddObjectToButton(int buttonIndex, GameObject* go, Vector2 distFromCenterW)
{
    LevelSelectButton* button = ButtonFromIndex(buttonIndex);
    if (!button) {
        Debug::LogError("LevelSelectScrollController " + name() + " cannot add " + (go ? go->name() : std::string("null")) +
                        " to button " + std::to_string(buttonIndex) + ": no such button");
        return;
    }
    button->AddObject(go, distFromCenterW);
}

void LevelSelectScrollController::ChangeAllButtonSprites(const SpriteAsset& sprite)
{
    for (int i = 0; i < ButtonCount(); ++i)
        if (LevelSelectButton* button = ButtonFromIndex(i)) button->SetCurrentSprite(sprite);
}

float LevelSelectScrollController::ScreenTopToScrollBottom() const
{
    const RectTransform* own = GetComponent<RectTransform>();
    const RectTransform* view = viewport.Get();
    if (!own || !view) return 0.0f;
    return own->CanvasRect().yMax() - view->CanvasRect().y;
}

void LevelSelectScrollController::UpdateDeviceUISettings(SettingsLevelSelectSpecific* preset)
{
    if (!preset) return;
    for (int i = 0; i < ButtonCount(); ++i)
        if (LevelSelectButton* button = ButtonFromIndex(i)) button->UpdateDeviceUISettings(preset);
    float left = preset->margins.left;
    // The margin is never smaller than the inset of the screen's safe area, converted to the
    // scroller's units.
    if (auto* own = GetComponent<RectTransform>())
        left = Mathf::Max(left, own->ScreenToLocalVector({Screen::safeArea().x, 0.0f}).x);
    const float size = preset->buttonSize;
    const float gap = preset->buttonToButtonX;
    if (RectTransform* view = viewport.Get()) {
        view->sizeDelta = {size + gap, size};
        view->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, preset->margins.top, size);
        view->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, left, size);
    }
    // The content's grid: cells of size by size, gap apart, centred on the content.
    distBetweenButtons = size + gap;
    halfDistBetweenButtons = distBetweenButtons / 2.0f;
    const int count = ButtonCount();
    if (RectTransform* panel = content.Get()) {
        panel->anchorMin = panel->anchorMax = panel->pivot = {0.5f, 0.5f};
        // With left 40, size 200, gap 50 and three buttons, the width is 40 + 750 - 50 = 740.
        panel->sizeDelta = {left + distBetweenButtons * static_cast<float>(count) - gap, size};
        // Keeps the focused button centred when the layout changes, by the same formula as
        // StartOnIndex.
        panel->anchoredPosition = {distBetweenButtons * static_cast<float>(count - 1) / 2.0f -
                                       distBetweenButtons * static_cast<float>(_focusIndex),
                                   0.0f};
    }
    for (int i = 0; i < count; ++i) {
        LevelSelectButton* button = ButtonFromIndex(i);
        auto* rect = button ? button->GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        // Anchoring to the content's left edge is what ContentXAsButtonX relies on.
        rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
        rect->pivot = {0.5f, 0.5f};
        // In the same example the buttons stand at 120, 370 and 620. Half of left goes to either
        // side of the row, so it cancels out when a button is centred.
        rect->anchoredPosition = {left / 2.0f + size / 2.0f + distBetweenButtons * static_cast<float>(i), 0.0f};
        button->SetSize(size);
    }
}

void LevelSelectScrollController::Describe(FieldTable<LevelSelectScrollController>& t)
{
    t.Field("ringOutline", &LevelSelectScrollController::ringOutline);
    t.Field("levelPointer", &LevelSelectScrollController::levelPointer);
    t.Field("headline", &LevelSelectScrollController::headline);
    t.Field("description", &LevelSelectScrollController::description);
    t.Field("chapter", &LevelSelectScrollController::chapter);
    t.Field("sharedSettings", &LevelSelectScrollController::sharedSettings);
    t.Field("freeToSnapVelocity", &LevelSelectScrollController::freeToSnapVelocity);
    t.Field("freeScrollDeacceleration", &LevelSelectScrollController::freeScrollDeacceleration);
    t.Field("snapBackDistance", &LevelSelectScrollController::snapBackDistance);
    t.Field("content", &LevelSelectScrollController::content);
    t.Field("viewport", &LevelSelectScrollController::viewport);
    t.Field("dragThreshold", &LevelSelectScrollController::dragThreshold);
    // The four pointer events are listed too, which makes them reachable by name like the fields.
    t.Method("BeginDrag", &LevelSelectScrollController::BeginDrag);
    t.Method("Dragging", &LevelSelectScrollController::Dragging);
    t.Method("EndDrag", &LevelSelectScrollController::EndDrag);
    t.Method("PointerUp", &LevelSelectScrollController::PointerUp);
}
