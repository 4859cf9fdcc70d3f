#pragma once

// The speech box at the top of the level screen: a background panel ("Background") with a text
// ("DialogText"), an optional head picture of the speaker at its left ("DialogHead") and one button
// at its right, either the cancel button (it closes the line) or the continue button. Lines come
// through the level interface from scene actions, text triggers and the dialogue timeline. The box
// runs a four-state machine with a minimum show time, fades and a break before a new line, so lines
// never flicker and a tap cannot skip a line the moment it shows; listeners hear when it starts
// hiding and when it is hidden. Every part that fades carries a FadeTool. Lives as long as its
// level scene, starting Hidden with its parts switched off.
//
//   state              ShowDialog            StartHideAnimation     min show time over      hide fade done
//   Hidden             show steps            nothing                -                       -
//   VisibleCannotHide  line replaced         hide deferred          Visible, onDialogShown; -
//                                                                   the deferred hide
//   Visible            line replaced         hide steps             -                       -
//   Hiding             show steps            nothing                -                       Hidden
//
// In video mode (footage without interface) the box keeps working but stays invisible: shows and
// hides take effect at once, without fades.

#include "core/level/LevelSeams.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/AssetRef.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "ui/level/IItemDialogBox.h"
#include "ui/settings/IngameUISettings.h"

#include <string>
#include <vector>

class AudioSource;
class FadeTool;
class GameObject;
class Image;
class RectTransform;
class Text;

class DialogBox : public Behaviour, public ILevelDialogBox, public IItemDialogBox, public IUISettings<IngameUISettings> {
public:
    enum class State { VisibleCannotHide = 0, Visible = 1, Hiding = 2, Hidden = 3 };
    using ButtonType = DialogButtonType;
    using DialogHiddenDelegate = Event<>;

    DialogHiddenDelegate onDialogHidden;          // the box has become Hidden
    DialogHiddenDelegate onDialogShown;           // a line's minimum show time is over (at once in video mode)
    DialogHiddenDelegate onDialogStartHide;       // a hide begins
    DialogHiddenDelegate onContinueButtonClicked; // the continue button was pressed

    // Authored.
    float minShowTime = 0.2f;      // seconds a new line stays in VisibleCannotHide
    float fadeTime = 0.5f;         // seconds of every fade of the box
    Handle<Button> cancelButton;
    Handle<Button> continueButton;
    Handle<AudioSource> buttonClickedSound;
    float breakToShowAgain = 0.5f; // least seconds between the start of a hide and the next line

    // Recomputed by the layout.
    float bgMinHeightHead = 20.0f;
    float bgMinHeightNoHead = 20.0f;
    float headToTextSpaceX = 20.0f;
    float textToButtonSpaceX = 20.0f;

    bool hideUIForVideo = false;            // video mode
    bool hideimmediatelyAfterShown = false; // a hide was asked during VisibleCannotHide
    State state = State::Hidden;

    // The line kept back while the item screen shows (set by the level interface).
    std::string waitingText;
    SpriteAsset waitingDialogImage;
    ButtonType waitingButton = ButtonType::None;

    float startHideTime = 0.0f; // game time when the last hide began
    RoutineHandle dialogWaiter; // the one pending delayed show

    Button::ColorBlock cancelColorsVisible;
    Button::ColorBlock continueColorsVisible;
    Button::ColorBlock hiddenColors;

    // The background's screen bounds as last measured by IsTouched.
    Vector2 maxCorner{-1e30f, -1e30f};
    Vector2 minCorner{1e30f, 1e30f};

    Margins margins;
    Margins safeAreaMargin;

    // Looks up the parts, keeps the buttons' colour sets and makes the hidden set.
    void Awake() override;
    // Switches the parts off unless a line is already up.
    void Start() override;

    // Shows a line (an empty head: none); see the state table. Always ends with ChangeTextAndHead.
    void ShowDialog(const std::string& text, const SpriteAsset& headSprite, ButtonType buttonType);
    // Replaces head, text and button of the line on screen; the state stays.
    void ChangeTextAndHead(const std::string& text, const SpriteAsset& sprite, ButtonType buttonType);
    // Asks the box to hide; see the state table.
    void StartHideAnimation();
    // Hides the line on screen and shows the new one once the break since the hide and delay
    // seconds have passed; on a hidden box only the delay counts (<= 0: at once). A new call
    // replaces the pending one.
    void HideOldAndShowNew(const std::string& text, const SpriteAsset& imageHead, ButtonType buttonType, float delay);
    // Fades out text, head and the shown button (which is then switched off); state and background stay.
    void HideTextAndHead();
    // Shows the waiting line, if any, and clears it; then the box's own sound plays.
    void ShowWaitingText();
    // Ends a hide: only while Hiding, the parts go off, the state is Hidden, onDialogHidden is
    // raised and the head removed. The hide fade's completion and the animation exit hook call it.
    void HideAnimationDone();

    // Cancel shows the cancel button; None and Continue the continue button.
    void SetButton(ButtonType buttonType);
    // One button on, with its interactability (and faded in); the other off.
    void SetCancelButton(bool interactable) override;
    void SetContinueButton(bool interactable) override;

    // Inserts, replaces or removes the head picture (an empty sprite removes it) and moves the text.
    void ChangeHeadImageAndAdjustWidth(const SpriteAsset& sprite);
    // Sets the text (nothing when unchanged and not forced), sizes the background around it and
    // fades it in.
    void ChangeTextAndAdjustHeight(const std::string& text, const SpriteAsset& headSprite, bool forceUpdate);
    // Places the text between the head (or the left margin) and the button.
    void AdjustTextWidth();

    // Bound to the buttons: continue raises its event and keeps the line; cancel hides it. Both
    // play the click sound.
    void ContinueClicked();
    void CancelClicked();

    // Hiding or Hidden.
    bool IsHiding() const override { return state == State::Hiding || state == State::Hidden; }
    // A line is within its minimum show time.
    bool CannotHideYet() const override { return state == State::VisibleCannotHide; }
    // StartHideAnimation unless Hidden; onDialogStartHide for the item manager.
    void HideDialog() override
    {
        if (state != State::Hidden) StartHideAnimation();
    }
    Subscription SubscribeStartHide(std::function<void()> handler) override { return onDialogStartHide.Subscribe(std::move(handler)); }
    // Not Hidden.
    bool IsVisible() const { return state != State::Hidden; }
    // Not Hidden, and the screen point (pixels, bottom-left origin) lies within the background's
    // screen bounds, edges included. Measured on every call.
    bool IsTouched(Vector2 screenPoint);

    // Video mode on; refused (false, logged) while a line is up. True when already on.
    bool HideForVideo();
    // Video mode off; refused (false, logged) while a line is up. True when already off.
    bool ShowUIAfterVideo();
    bool ReadyToHideUIForVideo() const { return !hideUIForVideo && state == State::Hidden; }
    bool ReadyToShowUIAfterVideo() const { return hideUIForVideo && state == State::Hidden; }

    // Lays the box out from the preset and the safe area; a failure is logged and the line stays.
    void UpdateDeviceUISettings(IngameUISettings* settings) override;

    // The parts (null when missing).
    GameObject* Background() const { return background_.Get(); }
    Text* DialogText() const { return text_.Get(); }
    Image* HeadImage() const { return headImage_.Get(); }

    static void Describe(FieldTable<DialogBox>& t);

private:
    void FindParts();
    void ShowSteps();
    void HideSteps();
    void MinShowTimeOver();
    void PlayOwnSound();
    void Layout(IngameUISettings& settings);
    static FadeTool* FadeOf(const Component* part);
    static void SetActive(const Component* part, bool active);
    Routine MinShowRoutine();
    Routine DelayedShowRoutine(std::string text, SpriteAsset head, ButtonType buttonType, float delay);
    Routine ShowAfterHideRoutine(std::string text, SpriteAsset head, ButtonType buttonType, float delay);

    bool partsFound_ = false;
    std::vector<Handle<FadeTool>> fadeTools_;
    Handle<GameObject> background_;
    Handle<RectTransform> backgroundRect_;
    Handle<Text> text_;
    Handle<RectTransform> textRect_;
    Handle<GameObject> head_;
    Handle<Image> headImage_;
    Handle<RectTransform> headRect_;
    RoutineHandle minShow_;
};
