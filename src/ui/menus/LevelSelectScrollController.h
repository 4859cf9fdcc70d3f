#pragma once

// The level select's snapping carousel: a horizontal row of equally spaced buttons of which one is
// in focus, shown larger and marked by a focus ring. While the row moves, the focused button
// shrinks and the next one grows with the distance travelled, and the chapter, headline and
// description texts fade out and in, switching content half way between two buttons. When a drag
// ends slowly, or the free run after a fast drag has slowed down, the row snaps to the nearest
// sensible button with a critically damped spring. The level layer uses one for the level buttons,
// the two-button play layer one for its continue and restart buttons. Lives with the menu scene.
//
// The scroller is its own scroll view: a press inside its rectangle that moves farther than the
// drag threshold drags the content (the authored `content` below the authored `viewport`), and
// with inertia on the content runs on after the release, its speed multiplied each second by the
// deceleration rate. The buttons are laid out on the content as a centred grid row.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "ui/menus/LevelSelectLayout.h"
#include "ui/settings/DeviceUISettings.h"
#include "ui/settings/MenuUISettings.h"

#include <string>
#include <vector>

class LevelSelectButton;
class RectTransform;
class SettingsLevelSelectAll;
class Text;

class LevelSelectScrollController : public Behaviour, public IUISettings<SettingsLevelSelectSpecific> {
public:
    enum class ActionState { idle = 0, dragging = 1, scrollingAfterDrag = 2, snapping = 3, layoutTransition = 4 };

    // The index of the button whose texts are now to be shown; raised from the text cross-fade. One
    // event for the run (every enabled subscriber hears every scroller); null without an engine.
    static Event<int>* onUpdateText();

    // Authored.
    Handle<GameObject> ringOutline;
    Handle<GameObject> levelPointer;
    Handle<Text> headline;
    Handle<Text> description;
    Handle<Text> chapter; // may be absent
    Handle<SettingsLevelSelectAll> sharedSettings;
    float freeToSnapVelocity = 300.0f;
    float freeScrollDeacceleration = 0.05f;
    float snapBackDistance = 0.2f;
    // The scroll view: the content holding the buttons and the viewport over it.
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    float dragThreshold = 10.0f; // screen pixels a press must move to become a drag

    // The scroll view's motion, in content units per second.
    float scrollVelocity = 0.0f;
    bool inertia = true;
    float decelerationRate = 0.135f;

    ActionState actionState = ActionState::idle;
    Vector2 normalButtonScale{1.0f, 1.0f};
    Vector2 focusButtonScale{1.0f, 1.0f};
    float distFromFocusPercentage = 0.0f;
    float lastDistToFocusPercentage = 0.0f;
    int snapTargetIndex = -1;
    float targetSnapTime = 0.2f;
    float distBetweenButtons = 0.0f;
    float halfDistBetweenButtons = 0.0f;
    float velocity = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Pointer events of the scroll view.
    void BeginDrag();
    void Dragging();
    void EndDrag();
    void PointerUp();

    // Focus and candidate on index, the content placed to centre it, the ring on it; the texts and
    // ring updated; the layout applied to every button when given.
    void StartOnIndex(int index, const LevelSelectLayout* layout);
    void StartOnIndex(int index, const LevelSelectLayout& layout) { StartOnIndex(index, &layout); }
    // Snaps to index unless it is the focus.
    void SnapToIndex(int index);
    void SetLayoutForButtons(const LevelSelectLayout& layout);
    void StartButtonTransitions(const LevelSelectLayout& layout, float duration);
    // A pulse of the focused button: alpha to 0.8 and scale down by 0.2 over half the time, then back.
    void ShowClickedReaction(float duration);
    void AddObjectToButton(int buttonIndex, GameObject* go, Vector2 distFromCenterW);
    LevelSelectButton* ButtonFromIndex(int index);
    LevelSelectButton* GetButtonInFocus() { return ButtonFromIndex(_focusIndex); }
    bool IsInFocus(int index) const { return index == _focusIndex; }
    // Its index; a warning "Button not found <name>" and -1 when it is not in the row.
    int IndexFromButton(const LevelSelectButton* button);
    void ChangeAllButtonSprites(const SpriteAsset& sprite);
    // How far below the scroller's top edge the viewport ends, in the scroller's units.
    float ScreenTopToScrollBottom() const;
    void UpdateDeviceUISettings(SettingsLevelSelectSpecific* preset) override;
    int FocusIndex() const { return _focusIndex; }
    void SetFocusIndex(int index) { _focusIndex = index; }
    int FocusCandidateIndex() const { return _focusCandidateIndex; }
    void SetFocusCandidateIndex(int index) { _focusCandidateIndex = index; }
    int ButtonCount();
    // A press on the scroller has become a drag that is still held (its release is no click).
    bool IsDragging() const { return actionState == ActionState::dragging; }

    // Positions along the row, in the content's horizontal units.
    float ButtonX(int i);
    // The button x at the view's centre.
    float ContentXAsButtonX() const;
    bool MovesTowardsEdge(float d);
    int FindFocusCandidate(bool focusIndexAllowed);

    static void Describe(FieldTable<LevelSelectScrollController>& t);

private:
    const std::vector<Handle<LevelSelectButton>>& Buttons();
    void ChangeActionState(ActionState newState);
    void HandlePointer();
    void MoveContent();
    void Step();
    void ScrollUpdateButtons();
    void ScrollUpdateText();
    void ScrollUpdateOutline();
    void StartSnapFromScroll();
    void StartSnap();
    void UpdateSnap();
    void SnapEnd();
    void AttachRing(int index);
    void SetTextColors(LevelSelectButton& button, float alpha, bool writeAll);
    void RaiseUpdateText(int index);

    int _focusIndex = 0;
    int _focusCandidateIndex = 0;
    std::vector<Handle<LevelSelectButton>> _scrollButtons;
    bool buttonsFound_ = false;
    bool pressing_ = false;
    bool dragging_ = false;
    Vector2 pressStart_;
    Vector2 lastPointer_;
    float lastContentX_ = 0.0f;
    RoutineHandle pulseAlpha_;
    RoutineHandle pulseScale_;
};

// "idle", "dragging", ...
std::string ActionStateName(LevelSelectScrollController::ActionState state);
