/*
 * Moves a line through showing, hiding and replacing, with the state field deciding what a request
 * may do. ShowDialog readies the box and then fills in head, text and button; a timer ends the
 * minimum show time; HideSteps starts the fades, and the completion of one of them closes the box
 * in HideAnimationDone. HideOldAndShowNew links a hide to a later show through a waiting routine.
 * Layout supplies the margins and sizes that the content methods compute with, then refits the
 * current line to them.
 */
#include "ui/level/DialogBox.h"

#include "core/fade/FadeTool.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/GameError.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <utility>

HUSH_REGISTER_COMPONENT(DialogBox);

using Edge = RectTransform::Edge;

void DialogBox::Describe(FieldTable<DialogBox>& t)
{
    t.Field("minShowTime", &DialogBox::minShowTime, ContentRanges::kSeconds);
    t.Field("fadeTime", &DialogBox::fadeTime, ContentRanges::kSeconds);
    t.Field("cancelButton", &DialogBox::cancelButton);
    t.Field("continueButton", &DialogBox::continueButton);
    t.Field("buttonClickedSound", &DialogBox::buttonClickedSound);
    // These four sizes count only until Layout first succeeds, which replaces them with values
    // derived from the preset.
    t.Field("bgMinHeightHead", &DialogBox::bgMinHeightHead, ContentRanges::kInterfaceSize);
    t.Field("bgMinHeightNoHead", &DialogBox::bgMinHeightNoHead, ContentRanges::kInterfaceSize);
    t.Field("headToTextSpaceX", &DialogBox::headToTextSpaceX, ContentRanges::kInterfaceSize);
    t.Field("textToButtonSpaceX", &DialogBox::textToButtonSpaceX, ContentRanges::kInterfaceSize);
    t.Field("hideUIForVideo", &DialogBox::hideUIForVideo);
    t.Field("breakToShowAgain", &DialogBox::breakToShowAgain, ContentRanges::kSeconds);
    t.Method("ContinueClicked", &DialogBox::ContinueClicked);
    t.Method("CancelClicked", &DialogBox::CancelClicked);
}

FadeTool* DialogBox::FadeOf(const Component* part) { return part ? part->GetComponent<FadeTool>() : nullptr; }

// Accepts null, so callers can pass a missing part without checking it.
void DialogBox::SetActive(const Component* part, bool active)
{
    if (part) part->gameObject()->SetActive(active);
}

// Searches once, for whichever caller comes first, so ShowDialog or a layout also works before
// Awake. The flag is set before the search: a part missing now stays null, and one added later is
// not picked up.
void DialogBox::FindParts()
{
    if (partsFound_) return;
    partsFound_ = true;
    for (FadeTool* tool : gameObject()->GetComponentsInChildren<FadeTool>(true)) fadeTools_.emplace_back(tool);
    if (GameObject* bg = gameObject()->FindChild("Background")) {
        background_ = bg;
        backgroundRect_ = bg->GetComponent<RectTransform>();
    }
    if (GameObject* text = gameObject()->FindChild("DialogText")) {
        text_ = text->GetComponent<Text>();
        textRect_ = text->GetComponent<RectTransform>();
    }
    if (GameObject* head = gameObject()->FindChild("DialogHead")) {
        head_ = head;
        headImage_ = head->GetComponent<Image>();
        headRect_ = head->GetComponent<RectTransform>();
    }
}

void DialogBox::Awake()
{
    FindParts();
    // Must be read while the buttons still have their authored colours: HideForVideo overwrites
    // them with hiddenColors, and ShowUIAfterVideo restores them from these copies.
    if (cancelButton) cancelColorsVisible = cancelButton->colors();
    if (continueButton) continueColorsVisible = continueButton->colors();
    hiddenColors = Button::DefaultColorBlock();
    hiddenColors.normalColor = Color::clear();
}

void DialogBox::Start()
{
    // A line shown by a neighbour before this Start must stay up.
    if (state != State::Hidden) return;
    if (background_) background_->SetActive(false);
    SetActive(text_.Get(), false);
    SetActive(cancelButton.Get(), false);
    SetActive(continueButton.Get(), false);
}

// --- Showing and hiding -------------------------------------------------------------------------

void DialogBox::ShowDialog(const std::string& text, const SpriteAsset& headSprite, ButtonType buttonType)
{
    FindParts();
    // Video mode goes straight to Visible, with no minimum time to wait for. Listeners of
    // onDialogShown run before the state changes and still see the former one.
    if (hideUIForVideo) {
        onDialogShown.Raise();
        if (background_) background_->SetActive(true);
        SetActive(text_.Get(), true);
        state = State::Visible;
    } else if (state == State::Hidden || state == State::Hiding) {
        ShowSteps();
    }
    // Comes after ShowSteps so that a changed text's restart from clear replaces the plain fade-in
    // begun there. When a line is already up, this is all that happens, and a running minimum time
    // goes on counting from the earlier line.
    ChangeTextAndHead(text, headSprite, buttonType);
}

void DialogBox::ShowSteps()
{
    state = State::VisibleCannotHide;
    if (background_) background_->SetActive(true);
    SetActive(text_.Get(), true);
    // Restarting every fade as a fade-in also drops a pending hide's completion.
    for (const Handle<FadeTool>& tool : fadeTools_)
        if (tool) tool->StartFadeIn(false, {}, fadeTime);
    PlayOwnSound();
    // A timer left over from an earlier show would end this line's minimum time early.
    StopRoutine(minShow_);
    minShow_ = StartRoutine(MinShowRoutine());
}

Routine DialogBox::MinShowRoutine()
{
    co_await Wait::Seconds{minShowTime};
    MinShowTimeOver();
}

void DialogBox::MinShowTimeOver()
{
    if (state != State::VisibleCannotHide) return;
    state = State::Visible;
    onDialogShown.Raise();
    // Read after the listeners have run: if one of them already hid the box, the flag was cleared
    // on the way and no second hide starts.
    if (hideimmediatelyAfterShown) StartHideAnimation();
}

void DialogBox::StartHideAnimation()
{
    FindParts();
    if (hideUIForVideo) {
        onDialogStartHide.Raise();
        hideimmediatelyAfterShown = false;
        if (background_) background_->SetActive(false);
        SetActive(text_.Get(), false);
        state = State::Hidden;
        onDialogHidden.Raise();
        ChangeHeadImageAndAdjustWidth(SpriteAsset());
        return;
    }
    switch (state) {
    // Only notes the wish; MinShowTimeOver carries it out.
    case State::VisibleCannotHide: hideimmediatelyAfterShown = true; break;
    case State::Visible: HideSteps(); break;
    case State::Hiding:
    case State::Hidden: break;
    }
}

// Fades out all parts but hands the completion to just one, so that the box is closed once and not
// once per part.
void DialogBox::HideSteps()
{
    state = State::Hiding;
    hideimmediatelyAfterShown = false;
    bool callbackGiven = false;
    for (const Handle<FadeTool>& tool : fadeTools_) {
        if (!tool) continue;
        // The completion goes to the first part that can fade: an inactive one would end at once.
        if (!callbackGiven && tool->gameObject()->activeInHierarchy()) {
            callbackGiven = true;
            // The fade may finish after the box is gone, so the callback holds a handle it can
            // test instead of a bare this.
            Handle<DialogBox> self = this;
            tool->StartFadeOut(
                [self] {
                    if (self) self->HideAnimationDone();
                },
                fadeTime);
        } else {
            tool->StartFadeOut({}, fadeTime);
        }
    }
    onDialogStartHide.Raise();
    // The break before a following line is counted from here, not from the end of the fade.
    startHideTime = Time::time();
    // With no active part, no fade would report back and the box would stay in Hiding, so the hide
    // ends within this call.
    if (!callbackGiven) HideAnimationDone();
}

void DialogBox::HideAnimationDone()
{
    // Both the fade's completion and the animation hook may report the same hide, and a new line
    // may have been shown in between; a report that finds another state is dropped.
    if (state != State::Hiding) return;
    if (background_) background_->SetActive(false);
    SetActive(text_.Get(), false);
    SetActive(cancelButton.Get(), false);
    SetActive(continueButton.Get(), false);
    state = State::Hidden;
    onDialogHidden.Raise();
    ChangeHeadImageAndAdjustWidth(SpriteAsset());
}

// The delay counts from this call, the break from the start of the hide, and the later of the two
// decides. With a break of 0.5, a call at 10.0 on a Visible box starts the hide at 10.0: a delay
// of 0.2 shows the new line at about 10.5, a delay of 0.8 at about 10.8.
void DialogBox::HideOldAndShowNew(const std::string& text, const SpriteAsset& imageHead, ButtonType buttonType, float delay)
{
    if (state == State::Hidden) {
        if (delay <= 0.0f) {
            ShowDialog(text, imageHead, buttonType);
            return;
        }
        StopRoutine(dialogWaiter);
        dialogWaiter = StartRoutine(DelayedShowRoutine(text, imageHead, buttonType, delay));
        return;
    }
    // A box already Hiding needs neither branch: its fade goes on and its startHideTime still
    // counts for the break.
    if (state == State::Visible) StartHideAnimation();
    else if (state == State::VisibleCannotHide) hideimmediatelyAfterShown = true;
    StopRoutine(dialogWaiter);
    dialogWaiter = StartRoutine(ShowAfterHideRoutine(text, imageHead, buttonType, delay));
    // The routine may have shown the line already, before its handle was kept.
    if (!dialogWaiter.IsRunning()) dialogWaiter.Reset();
}

// Text and head are taken by value because the routine outlives the call that started it;
// references could dangle after the first wait.
Routine DialogBox::DelayedShowRoutine(std::string text, SpriteAsset head, ButtonType buttonType, float delay)
{
    const float start = Time::time();
    while (Time::time() - start < delay) co_await Wait::NextFrame{};
    // Cleared before the show, so that a new waiter stored by something the show sets off is not
    // wiped out afterwards.
    dialogWaiter.Reset();
    ShowDialog(text, head, buttonType);
}

Routine DialogBox::ShowAfterHideRoutine(std::string text, SpriteAsset head, ButtonType buttonType, float delay)
{
    // The wait for VisibleCannotHide has to come first: until the deferred hide begins,
    // startHideTime still belongs to an earlier hide, and the break would seem to be over already.
    const float start = Time::time();
    while (state == State::VisibleCannotHide) co_await Wait::NextFrame{};
    while (Time::time() - startHideTime < breakToShowAgain) co_await Wait::NextFrame{};
    while (Time::time() - start < delay) co_await Wait::NextFrame{};
    dialogWaiter.Reset();
    ShowDialog(text, head, buttonType);
}

void DialogBox::HideTextAndHead()
{
    FindParts();
    if (FadeTool* fade = FadeOf(text_.Get())) fade->StartFadeOut({}, fadeTime);
    if (FadeTool* fade = FadeOf(headImage_.Get())) fade->StartFadeOut({}, fadeTime);
    for (Button* button : {continueButton.Get(), cancelButton.Get()}) {
        if (!button || !button->gameObject()->activeInHierarchy()) continue;
        FadeTool* fade = FadeOf(button);
        // With no fade to wait for, the button goes off at once.
        if (!fade) {
            button->gameObject()->SetActive(false);
            continue;
        }
        // A button whose tool does not report IsFadedIn is left as it is, neither faded nor
        // switched off here.
        if (!fade->IsFadedIn()) continue;
        Handle<GameObject> object = button->gameObject();
        fade->StartFadeOut(
            [object] {
                if (object) object->SetActive(false);
            },
            fadeTime);
    }
}

void DialogBox::ShowWaitingText()
{
    if (!waitingText.empty()) {
        // The fields are cleared only after the call, because ShowDialog takes text and image by
        // reference; clearing them first would show an empty line. The text alone decides whether
        // a line is waiting.
        ShowDialog(waitingText, waitingDialogImage, waitingButton);
        waitingButton = ButtonType::None;
        waitingText.clear();
        waitingDialogImage.Clear();
    }
    PlayOwnSound();
}

void DialogBox::PlayOwnSound()
{
    if (AudioSource* sound = GetComponent<AudioSource>(); sound && sound->isActiveAndEnabled()) sound->Play();
}

// --- Line contents -------------------------------------------------------------------------------

void DialogBox::ChangeTextAndHead(const std::string& text, const SpriteAsset& sprite, ButtonType buttonType)
{
    FindParts();
    // The head goes before the text: inserting or removing it changes the text's width, and the
    // height of the wrapped text is measured from that width.
    ChangeHeadImageAndAdjustWidth(sprite);
    ChangeTextAndAdjustHeight(text, sprite, false);
    SetButton(buttonType);
}

void DialogBox::SetButton(ButtonType buttonType)
{
    if (buttonType == ButtonType::Cancel) SetCancelButton(true);
    else SetContinueButton(true);
}

void DialogBox::SetCancelButton(bool interactable)
{
    if (Button* button = cancelButton.Get()) {
        button->gameObject()->SetActive(true);
        button->interactable = interactable;
        // A cancel button that is not faded out is left alone, so replacing a line does not make
        // it fade in again.
        if (FadeTool* fade = FadeOf(button); fade && fade->IsFadedOut()) fade->StartFadeIn(false, {}, fadeTime);
    }
    // Layout puts both buttons in the same place, so only one may be on.
    SetActive(continueButton.Get(), false);
}

void DialogBox::SetContinueButton(bool interactable)
{
    if (Button* button = continueButton.Get()) {
        button->gameObject()->SetActive(true);
        button->interactable = interactable;
        if (FadeTool* fade = FadeOf(button)) fade->StartFadeIn(false, {}, fadeTime);
    }
    SetActive(cancelButton.Get(), false);
}

void DialogBox::ChangeHeadImageAndAdjustWidth(const SpriteAsset& sprite)
{
    GameObject* head = head_.Get();
    Image* image = headImage_.Get();
    if (!head || !image) return;
    FadeTool* fade = FadeOf(image);
    if (!sprite.empty()) {
        if (!head->activeSelf()) {
            // In video mode a switched-off head stays off, and the text keeps its width.
            if (hideUIForVideo) return;
            head->SetActive(true);
            image->sprite = sprite;
            // Must follow SetActive: the head's room is reserved only while its object is active.
            AdjustTextWidth();
            // From clear: a fade-in of the whole box may have left the switched-off head opaque.
            if (fade) {
                fade->SetToMinAlpha();
                fade->StartFadeIn(false, {}, fadeTime);
            }
        } else {
            // The head was on already, so its room is reserved and only the picture changes.
            image->sprite = sprite;
            if (fade) {
                fade->SetToMinAlpha();
                fade->StartFadeIn(false, {}, fadeTime);
            }
        }
    } else if (head->activeSelf()) {
        head->SetActive(false);
        AdjustTextWidth();
        if (fade) fade->StartFadeOut({}, fadeTime);
    }
}

void DialogBox::ChangeTextAndAdjustHeight(const std::string& text, const SpriteAsset& headSprite, bool forceUpdate)
{
    Text* label = text_.Get();
    if (!label) return;
    // Layout forces the update, since a new font size or new margins change the height while the
    // text stays the same.
    if (text == label->text && !forceUpdate) return;
    label->text = text;
    RectTransform* textRect = textRect_.Get();
    // Stays 0 when measuring fails; the background then gets its minimum height, or the sum of the
    // margins if that is larger.
    float height = 0.0f;
    try {
        height = label->GetPreferredHeight(RectTransform::CanvasRectOf(*label->gameObject()).width);
    } catch (const std::exception& e) {
        Console::LogError("UI", "DialogBox " + gameObject()->Path() + ": text height not measured: " + e.what());
    }
    // Moves the text to the top margin and keeps the height it has.
    if (textRect) textRect->SetInsetAndSizeFromParentEdge(Edge::Top, margins.top, textRect->rect().height);
    const float need = height + margins.top + margins.bottom;
    const float least = headSprite.empty() ? bgMinHeightNoHead : bgMinHeightHead;
    // The larger of the two wins: a text of 30 with margins of 10 and 10 needs 50, so a minimum of
    // 64 gives 64 and a minimum of 40 gives 50.
    const float target = least < need ? need : least;
    if (RectTransform* bg = backgroundRect_.Get(); bg && bg->rect().height != target)
        bg->SetInsetAndSizeFromParentEdge(Edge::Top, 0.0f, target);
    if (!hideUIForVideo)
        if (FadeTool* fade = FadeOf(label)) {
            fade->SetToMinAlpha();
            fade->StartFadeIn(false, {}, fadeTime);
        }
}

void DialogBox::AdjustTextWidth()
{
    RectTransform* textRect = textRect_.Get();
    RectTransform* bg = backgroundRect_.Get();
    if (!textRect || !bg) return;
    const float width = bg->rect().width;
    float left = margins.left;
    if (head_ && head_->activeSelf() && headRect_) left += headRect_->rect().width + headToTextSpaceX;
    // The cancel button's width stands for both buttons, which Layout makes equally large; without
    // one, no button width is reserved.
    RectTransform* cancelRect = cancelButton ? cancelButton->GetComponent<RectTransform>() : nullptr;
    const float buttonWidth = cancelRect ? cancelRect->rect().width : 0.0f;
    // For a background 800 wide, a left margin of 20, a head of 100 and a space of 10 give left =
    // 130. With 15 to the button, a right margin of 20 and a button of 65, 100 is kept free at the
    // right, leaving the text 570; without the head it gets 680.
    textRect->SetInsetAndSizeFromParentEdge(Edge::Left, left, width - left - (textToButtonSpaceX + margins.right + buttonWidth));
}

// --- Buttons and queries -------------------------------------------------------------------------

void DialogBox::ContinueClicked()
{
    onContinueButtonClicked.Raise();
    if (buttonClickedSound) buttonClickedSound->Play();
}

void DialogBox::CancelClicked()
{
    // Within the minimum show time this only defers the hide, but the click is heard right away.
    StartHideAnimation();
    if (buttonClickedSound) buttonClickedSound->Play();
}

bool DialogBox::IsTouched(Vector2 screenPoint)
{
    if (state == State::Hidden) return false;
    FindParts();
    RectTransform* bg = backgroundRect_.Get();
    if (!bg) return false;
    // Measured afresh each time: the box changes height with every line and with the layout.
    maxCorner = Vector2(-1e30f, -1e30f);
    // The bounds start inverted so that the first corner replaces them all. The corners are
    // compared with the screen point unconverted, which requires the canvas's world units to be
    // screen pixels.
    minCorner = Vector2(1e30f, 1e30f);
    for (const Vector3& corner : bg->GetWorldCorners()) {
        minCorner = Vector2(std::min(minCorner.x, corner.x), std::min(minCorner.y, corner.y));
        maxCorner = Vector2(std::max(maxCorner.x, corner.x), std::max(maxCorner.y, corner.y));
    }
    return screenPoint.x >= minCorner.x && screenPoint.x <= maxCorner.x && screenPoint.y >= minCorner.y &&
           screenPoint.y <= maxCorner.y;
}

// --- Video mode ----------------------------------------------------------------------------------

bool DialogBox::HideForVideo()
{
    if (hideUIForVideo) return true;
    // Both switches insist on Hidden, so that a line is not opened in one mode and closed in the
    // other, where the fades and the minimum time differ.
    if (state != State::Hidden) {
        Console::Log("UI", "You cannot hide dialogue UI when a dialog is in progress");
        return false;
    }
    // SetButton still switches a button on in video mode; the clear normal colour is what keeps it
    // unseen.
    if (cancelButton) cancelButton->SetColors(hiddenColors);
    if (continueButton) continueButton->SetColors(hiddenColors);
    hideUIForVideo = true;
    return true;
}

bool DialogBox::ShowUIAfterVideo()
{
    Console::Log("UI", std::string("ShowUIAfterVideo ") + (hideUIForVideo ? "true" : "false"));
    if (!hideUIForVideo) return true;
    if (state != State::Hidden) {
        Console::Log("UI", "You cannot show UI until the dialog is done even though it is invisible");
        return false;
    }
    if (cancelButton) cancelButton->SetColors(cancelColorsVisible);
    if (continueButton) continueButton->SetColors(continueColorsVisible);
    hideUIForVideo = false;
    return true;
}

// --- Layout --------------------------------------------------------------------------------------

void DialogBox::UpdateDeviceUISettings(IngameUISettings* settings)
{
    try {
        // A null preset takes the same path as a failed layout, so the caller sees no exception.
        if (!settings) throw GameError("no layout preset");
        Layout(*settings);
    } catch (const std::exception& e) {
        Console::LogError("UI", "DialogBox " + gameObject()->Path() + ": layout failed: " + e.what());
    }
}

void DialogBox::Layout(IngameUISettings& settings)
{
    FindParts();
    RectTransform* own = GetComponent<RectTransform>();
    Text* label = text_.Get();
    RectTransform* headRect = headRect_.Get();
    RectTransform* cancelRect = cancelButton ? cancelButton->GetComponent<RectTransform>() : nullptr;
    RectTransform* continueRect = continueButton ? continueButton->GetComponent<RectTransform>() : nullptr;
    // Checked before anything is written, so a box with a missing part keeps its former layout
    // whole.
    if (!own || !label || !textRect_ || !backgroundRect_ || !headRect || !cancelRect || !continueRect)
        throw GameError("the box needs its RectTransform, Background, DialogText, DialogHead and both buttons",
                        ErrorCode::NotFound);

    margins.Copy(settings.dialogueMargins);
    const Rect safe = Screen::safeArea();
    const Vector2 leftBottom = own->ScreenToLocalVector(Vector2(safe.x, safe.y));
    // The right and top insets are what remains beyond the safe area: on a screen 2400 wide with a
    // safe area from 100 and 2200 wide, 2400 - (100 + 2200) = 100 pixels, then converted to the
    // box's own units.
    const Vector2 rightTop = own->ScreenToLocalVector(
        Vector2(static_cast<float>(Screen::width()) - (safe.x + safe.width), static_cast<float>(Screen::height()) - (safe.y + safe.height)));
    safeAreaMargin.left = leftBottom.x;
    safeAreaMargin.bottom = leftBottom.y;
    safeAreaMargin.right = rightTop.x;
    safeAreaMargin.top = rightTop.y;
    // The larger of preset and safe-area inset is used, not their sum. The bottom margin stays as
    // preset, since the box hangs from the top edge.
    margins.top = std::max(margins.top, safeAreaMargin.top);
    margins.right = std::max(margins.right, safeAreaMargin.right);
    margins.left = std::max(margins.left, safeAreaMargin.left);

    label->fontSize = settings.dialogFontSize;
    for (RectTransform* button : {cancelRect, continueRect}) {
        button->SetInsetAndSizeFromParentEdge(Edge::Right, margins.right, settings.buttonSize);
        button->SetInsetAndSizeFromParentEdge(Edge::Top, margins.top, settings.buttonSize);
    }
    headRect->SetInsetAndSizeFromParentEdge(Edge::Left, margins.left, settings.dialogHeadSize.x);
    headRect->SetInsetAndSizeFromParentEdge(Edge::Top, margins.top, settings.dialogHeadSize.y);
    // Read back from the rectangles just sized, so this must follow their placement. A head 120
    // high with margins of 16 and 10 gives a minimum of 146.
    bgMinHeightHead = headRect->rect().height + margins.bottom + margins.top;
    bgMinHeightNoHead = cancelRect->rect().height + margins.bottom + margins.top;
    headToTextSpaceX = static_cast<float>(settings.dialogHeadToTextSpace);
    textToButtonSpaceX = static_cast<float>(settings.dialogTextToButtonSpace);
    // Needs the margins, spaces and button width set above, and must come before the text is
    // measured below.
    AdjustTextWidth();

    const bool headShown = head_ && head_->activeSelf();
    // The height set here lasts, because ChangeTextAndAdjustHeight moves the text without resizing
    // it.
    textRect_->SetInsetAndSizeFromParentEdge(Edge::Top, margins.top, headShown ? bgMinHeightHead : bgMinHeightNoHead);
    // The label gets its own text back, so without the forced update the call would return at
    // once. The sprite passed serves only to pick the minimum height.
    ChangeTextAndAdjustHeight(label->text, headShown && headImage_ ? headImage_->sprite : SpriteAsset(), true);
}
