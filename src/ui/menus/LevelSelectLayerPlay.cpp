/*
 * Chooses between a one-button and a two-button sub-layer for a picked level, fills in its buttons
 * and texts, and runs its fades, clicks and device layout. ChooseLayerAndSetLevel has to come
 * first, because transitions and clicks go to the sub-layer it picked and do nothing while there
 * is none. Each sub-layer remembers a current layout and ignores a request for the same type, so a
 * repeated transition neither animates nor reports back. Texts are copied from the buttons, so
 * buttons are set up before texts are filled, and texts are filled before they are measured.
 */
#include "ui/menus/LevelSelectLayerPlay.h"

#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Screen.h"
#include "platform/log/Console.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/menus/LevelSelectButton.h"
#include "ui/menus/LevelSelectManager.h"
#include "ui/menus/LevelSelectScrollController.h"
#include "ui/menus/LevelSelectTween.h"

#include <sstream>

HUSH_REGISTER_COMPONENT(LevelSelectLayerPlay);
HUSH_REGISTER_COMPONENT(LevelSelectLayerPlaySingle);
HUSH_REGISTER_COMPONENT(LevelSelectLayerPlayMultiple);

namespace {

constexpr const char* kFilter = "Menu";

// Compares the layout type only; other values in the layout are not looked at. An empty current
// layout matches nothing, so the first request gets through.
bool SameLayout(const std::optional<LevelSelectLayout>& current, const LevelSelectLayout& layout)
{
    return current && current->layoutType == layout.layoutType;
}

// Changes only the alpha and leaves the colour itself as authored. A hidden text stays in place
// and can still be measured.
void SetTextAlpha(Text* text, bool shown)
{
    if (text) text->color.a = shown ? 1.0f : 0.0f;
}

// Without a game manager the answer is false, so the buttons are set up without the warning.
bool OtherLevelsInProgress(LevelData* level)
{
    GameManager* manager = GameManager::Instance();
    return manager && manager->OtherLevelsInProgress(level);
}

// Measures the text at its rectangle's present width, so font size, content and width must be set
// before the call. A null text counts as height 0 without a log entry, which lets callers stack
// rows that may be absent.
float PreferredHeight(Text* text)
{
    auto* rect = text ? text->GetComponent<RectTransform>() : nullptr;
    if (!rect) {
        if (text) Debug::LogError("LevelSelectLayerPlay cannot measure " + text->name() + " without its rectangle");
        return 0.0f;
    }
    return text->GetPreferredHeight(rect->rect().width);
}

// Takes the larger of the preset's margin and the safe area's left edge, the latter converted from
// screen to local units. With a margin of 40 and a safe area that starts at 60 local units the
// result is 60; with no inset it stays 40.
float LeftInset(const Component& layer, const SettingsLevelSelectSpecific& preset)
{
    float left = preset.margins.left;
    if (auto* own = layer.GetComponent<RectTransform>())
        left = Mathf::Max(left, own->ScreenToLocalVector({Screen::safeArea().x, 0.0f}).x);
    return left;
}

// Places the object's rectangle `left` from its parent's left edge keeping its width.
void PlaceLeft(GameObject* object, float left)
{
    auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (rect) rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, left, rect->rect().width);
}

// Sets the height along with the position, unlike PlaceLeft, because the height comes from a fresh
// measurement.
void PlaceTop(GameObject* object, float top, float height)
{
    auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (rect) rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, top, height);
}

Text* TextOf(GameObject* object) { return object ? object->GetComponent<Text>() : nullptr; }

} // namespace

// ---- one button ----

LevelSelectButtonPlay* LevelSelectLayerPlaySingle::Button()
{
    // Looked up once and kept in the handle; an empty handle triggers a new search, so a failed
    // search is repeated on the next call.
    if (!_button) _button = gameObject()->GetComponentInChildren<LevelSelectButtonPlay>();
    return _button.Get();
}

void LevelSelectLayerPlaySingle::InitialSetup(const LevelSelectLayout* layout)
{
    if (layout) SetCurrentLayout(*layout);
}

void LevelSelectLayerPlaySingle::SetCurrentLayout(const LevelSelectLayout& layout)
{
    // Compares with the layout of the last transition. After a cancel that ended in ZoomIn,
    // reopening asks for ZoomIn again and returns here, since the fade already left that look.
    if (SameLayout(currentLayout, layout)) return;
    SetTextAlpha(headline.Get(), layout.fadeIn);
    SetTextAlpha(description.Get(), layout.fadeIn);
    if (LevelSelectButtonPlay* button = Button()) button->SetButton(layout.buttonFocusScale, layout.fadeIn);
}

void LevelSelectLayerPlaySingle::SetUpLayerForLevel(LevelData* level, const SpriteAsset& buttonSprite)
{
    // Stored before the early return below, so Level() gives the new level even when there is no
    // button to set up.
    level_ = level;
    const bool warn = OtherLevelsInProgress(level);
    LevelSelectButtonPlay* button = Button();
    if (!level || !button) return;
    // The play state picks both the option that a press will start with and the overlay drawn for
    // it. For example, an Unplayed level gets Play with playOverlay.
    switch (level->playState) {
    case LevelData::PlayState::InProgress: button->SetupButton(LevelSelectPlayOptions::Continue, continueOverlay, buttonSprite, warn); break;
    case LevelData::PlayState::Unplayed: button->SetupButton(LevelSelectPlayOptions::Play, playOverlay, buttonSprite, warn); break;
    case LevelData::PlayState::ReadyToPlayAgain:
        button->SetupButton(LevelSelectPlayOptions::Restart, restartOverlay, buttonSprite, warn);
        break;
    default: break;
    }
    // Read after SetupButton because the button supplies the texts. In a state that has no case
    // above, they repeat what the button already held.
    if (Text* text = headline.Get()) text->text = button->Headline();
    if (Text* text = description.Get()) text->text = button->Description();
}

void LevelSelectLayerPlaySingle::StartTransition(const LevelSelectLayout& layout, float duration, Callback layerReady)
{
    // Returning here drops layerReady without running it, so a caller must not wait for it when
    // the layout type is already current.
    if (SameLayout(currentLayout, layout)) return;
    currentLayout = layout;
    const float alpha = layout.fadeIn ? 1.0f : 0.0f;
    // The headline fade gets an empty callback: completion is reported once, by the description's
    // fade of the same duration.
    if (Text* text = headline.Get()) LevelSelectTween::Alpha(*this, *text, alpha, duration, {}, &headlineFade_);
    if (Text* text = description.Get())
        LevelSelectTween::Alpha(*this, *text, alpha, duration, std::move(layerReady), &descriptionFade_);
    else if (layerReady)
        layerReady();
    // Without a description text, layerReady has already run by this point, before the button's
    // own transition starts.
    if (LevelSelectButtonPlay* button = Button()) button->StartTransition(layout.buttonFocusScale, layout.fadeIn, duration, {});
}

// ButtonClicked does not get here for this sub-layer, because its IsInFocus answers true for every
// button. A null button adds an empty name to the message.
void LevelSelectLayerPlaySingle::ClickReaction(LevelSelectButton* button)
{
    Debug::LogWarning("ClickReaction nothing happens" + (button ? button->name() : std::string()));
}

void LevelSelectLayerPlaySingle::UpdateDeviceUISettings(SettingsLevelSelectSpecific* preset)
{
    if (!preset) return;
    const float left = LeftInset(*this, *preset);
    LevelSelectButtonPlay* button = Button();
    // Stays 0 without a button, so the text rows are then stacked from the parent's top edge.
    float bottom = 0.0f;
    if (button) {
        button->UpdateDeviceUISettings(preset);
        PlaceTop(button->gameObject(), preset->margins.top, preset->buttonSize);
        if (auto* rect = button->GetComponent<RectTransform>())
            rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, left, preset->buttonSize);
        button->SetSize(preset->buttonSize);
        // Read only after the button has its new place and size, since all the text rows below are
        // offset from this value.
        bottom = button->ScreenTopToButtonBottom();
    }
    auto* own = GetComponent<RectTransform>();
    const float width = own ? own->rect().width : 0.0f;
    const float right = preset->margins.right;
    GameObject* top = ChapterPlaceHolder.Get();
    Text* topText = TextOf(top);
    if (topText) topText->fontSize = preset->fontSizeTop;
    PlaceLeft(top, left);
    const float h1 = PreferredHeight(topText);
    // Each row is a tenth taller than its measured text. A preferred height of 50 gives a row of
    // 55, and the next row starts from that padded height.
    const float H1 = h1 + h1 / 10.0f;
    PlaceTop(top, bottom + preset->buttonsToTopText, H1);
    Text* centre = headline.Get();
    if (centre) {
        centre->fontSize = preset->fontSizeCenter;
        PlaceLeft(centre->gameObject(), left);
    }
    const float h2 = PreferredHeight(centre);
    const float H2 = h2 + h2 / 10.0f;
    // With bottom 500, a gap of 20, a top row of 55 and a gap of 10, the headline starts at 585. A
    // missing top text adds no height, but its gaps still count.
    if (centre) PlaceTop(centre->gameObject(), bottom + preset->buttonsToTopText + H1 + preset->topTextToCenterText, H2);
    if (Text* text = description.Get()) {
        text->fontSize = preset->fontSizeBottom;
        // The description's width is set before its height is measured, because wrapping depends
        // on it. A layer 1000 wide with left 60 and right 40 leaves 900.
        if (auto* rect = text->GetComponent<RectTransform>())
            rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, left, width - left - right);
        const float h3 = PreferredHeight(text);
        PlaceTop(text->gameObject(),
                 bottom + preset->buttonsToTopText + H1 + preset->topTextToCenterText + H2 + preset->centerTextToBottomText,
                 h3 + h3 / 10.0f);
    }
}

void LevelSelectLayerPlaySingle::Describe(FieldTable<LevelSelectLayerPlaySingle>& t)
{
    t.Field("ChapterPlaceHolder", &LevelSelectLayerPlaySingle::ChapterPlaceHolder);
    t.Field("headline", &LevelSelectLayerPlaySingle::headline);
    t.Field("description", &LevelSelectLayerPlaySingle::description);
    t.Field("playOverlay", &LevelSelectLayerPlaySingle::playOverlay);
    t.Field("continueOverlay", &LevelSelectLayerPlaySingle::continueOverlay);
    t.Field("restartOverlay", &LevelSelectLayerPlaySingle::restartOverlay);
}

// ---- two buttons ----

LevelSelectScrollController* LevelSelectLayerPlayMultiple::ScrollManager()
{
    // Searches this object itself, not its children, so the scroll controller must sit beside this
    // component.
    if (!_scrollManager) _scrollManager = GetComponent<LevelSelectScrollController>();
    return _scrollManager.Get();
}

// Headline and Description refer to objects here, so their Text is looked up at each use and is
// null if the object or the component is absent.
Text* LevelSelectLayerPlayMultiple::HeadlineText() const { return TextOf(Headline.Get()); }
Text* LevelSelectLayerPlayMultiple::DescriptionText() const { return TextOf(Description.Get()); }

void LevelSelectLayerPlayMultiple::OnEnable()
{
    // The event comes from a static call, not from this sub-layer's scroll instance. UpdateText
    // looks the index up in its own scroll, and the subscription is held only while this component
    // is enabled.
    if (Event<int>* event = LevelSelectScrollController::onUpdateText())
        textSubscription_ = event->Subscribe([this](int index) { UpdateText(index); });
}

void LevelSelectLayerPlayMultiple::OnDisable() { textSubscription_ = Subscription(); }

void LevelSelectLayerPlayMultiple::InitialSetup(const LevelSelectLayout* layout)
{
    if (layout) SetCurrentLayout(*layout);
    // The scroll goes to button 0 even when no layout is given; a null layout is passed on as it
    // is.
    if (LevelSelectScrollController* scroll = ScrollManager()) scroll->StartOnIndex(0, layout);
}

void LevelSelectLayerPlayMultiple::SetUpLayerForLevel(LevelData* level, const SpriteAsset& buttonSprite)
{
    currentLevel_ = level;
    const bool warn = OtherLevelsInProgress(level);
    LevelSelectScrollController* scroll = ScrollManager();
    if (!scroll) return;
    // The cast gives null for a missing button or one of another kind, and that slot is then
    // skipped while the other is still set up.
    if (auto* button = dynamic_cast<LevelSelectButtonPlay*>(scroll->ButtonFromIndex(0)))
        button->SetupButton(LevelSelectPlayOptions::Continue, continueOverlay, buttonSprite, warn);
    if (auto* button = dynamic_cast<LevelSelectButtonPlay*>(scroll->ButtonFromIndex(1)))
        button->SetupButton(LevelSelectPlayOptions::Restart, restartOverlay, buttonSprite, warn);
    // Passes the address of the stored layout, or null before any layout was set.
    scroll->StartOnIndex(0, currentLayout ? &*currentLayout : nullptr);
    // The texts are filled for button 0 to match the scroll position, then their alpha is put back
    // to the current layout's look.
    UpdateText(0);
    UpdateAlpha();
}

void LevelSelectLayerPlayMultiple::SetCurrentLayout(const LevelSelectLayout& layout)
{
    if (SameLayout(currentLayout, layout)) return;
    // Recorded here as well as in StartTransition, so a following transition to another type
    // starts from this layout.
    currentLayout = layout;
    SetTextAlpha(HeadlineText(), layout.fadeIn);
    SetTextAlpha(DescriptionText(), layout.fadeIn);
    if (LevelSelectScrollController* scroll = ScrollManager()) scroll->SetLayoutForButtons(layout);
}

void LevelSelectLayerPlayMultiple::StartTransition(const LevelSelectLayout& layout, float duration, Callback layerReady)
{
    if (SameLayout(currentLayout, layout)) return;
    currentLayout = layout;
    const float alpha = layout.fadeIn ? 1.0f : 0.0f;
    if (Text* text = HeadlineText()) LevelSelectTween::Alpha(*this, *text, alpha, duration, {}, &headlineFade_);
    // The description's fade carries layerReady. Without that text it runs at once, so the caller
    // is still told.
    if (Text* text = DescriptionText())
        LevelSelectTween::Alpha(*this, *text, alpha, duration, std::move(layerReady), &descriptionFade_);
    else if (layerReady)
        layerReady();
    if (LevelSelectScrollController* scroll = ScrollManager()) scroll->StartButtonTransitions(layout, duration);
}

void LevelSelectLayerPlayMultiple::UpdateText(int index)
{
    LevelSelectScrollController* scroll = ScrollManager();
    // With no scroll, or no play button at that index, both texts keep what they showed before.
    auto* button = scroll ? dynamic_cast<LevelSelectButtonPlay*>(scroll->ButtonFromIndex(index)) : nullptr;
    if (!button) return;
    if (Text* text = HeadlineText()) text->text = button->Headline();
    if (Text* text = DescriptionText()) text->text = button->Description();
}

void LevelSelectLayerPlayMultiple::UpdateAlpha()
{
    if (!currentLayout) return;
    SetTextAlpha(HeadlineText(), currentLayout->fadeIn);
    SetTextAlpha(DescriptionText(), currentLayout->fadeIn);
}

// Only the button the scroll has in focus counts, so the other one is snapped to before a press
// can start the level.
bool LevelSelectLayerPlayMultiple::IsInFocus(LevelSelectButton* button)
{
    LevelSelectScrollController* scroll = ScrollManager();
    return scroll && button && scroll->GetButtonInFocus() == button;
}

void LevelSelectLayerPlayMultiple::ClickReaction(LevelSelectButton* button)
{
    if (LevelSelectScrollController* scroll = ScrollManager()) scroll->SnapToIndex(scroll->IndexFromButton(button));
}

void LevelSelectLayerPlayMultiple::UpdateDeviceUISettings(SettingsLevelSelectSpecific* preset)
{
    if (!preset) return;
    // Fills the texts before anything is measured, because the row heights below depend on their
    // content.
    UpdateText(0);
    LevelSelectScrollController* scroll = ScrollManager();
    if (scroll) scroll->UpdateDeviceUISettings(preset);
    const float left = LeftInset(*this, *preset);
    // The three arrays run in parallel from top to bottom: chapter, headline, description. A null
    // object gets height 0 and the placing calls skip it.
    const int sizes[] = {preset->fontSizeTop, preset->fontSizeCenter, preset->fontSizeBottom};
    GameObject* objects[] = {ChapterPlaceHolder.Get(), Headline.Get(), Description.Get()};
    float heights[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (Text* text = TextOf(objects[i])) text->fontSize = sizes[i];
        PlaceLeft(objects[i], left);
        heights[i] = PreferredHeight(TextOf(objects[i]));
    }
    // Read after the scroll has taken the preset, so the texts start below its new bottom edge.
    const float top = preset->buttonsToTopText + (scroll ? scroll->ScreenTopToScrollBottom() : 0.0f);
    PlaceTop(objects[0], top, heights[0]);
    // Rows use the plain measured height here. With top 300, a first row of 50 and a gap of 10,
    // the headline starts at 360.
    PlaceTop(objects[1], top + heights[0] + preset->topTextToCenterText, heights[1]);
    PlaceTop(objects[2], top + heights[0] + preset->topTextToCenterText + heights[1] + preset->centerTextToBottomText, heights[2]);
}

void LevelSelectLayerPlayMultiple::Describe(FieldTable<LevelSelectLayerPlayMultiple>& t)
{
    t.Field("ChapterPlaceHolder", &LevelSelectLayerPlayMultiple::ChapterPlaceHolder);
    t.Field("Headline", &LevelSelectLayerPlayMultiple::Headline);
    t.Field("Description", &LevelSelectLayerPlayMultiple::Description);
    t.Field("playOverlay", &LevelSelectLayerPlayMultiple::playOverlay);
    t.Field("continueOverlay", &LevelSelectLayerPlayMultiple::continueOverlay);
    t.Field("restartOverlay", &LevelSelectLayerPlayMultiple::restartOverlay);
}

// ---- the layer ----

LevelSelectLayerPlaySingle* LevelSelectLayerPlay::OneButtonLayer()
{
    // Includes inactive children, because ChooseLayerAndSetLevel switches off the sub-layer that
    // is not in use and it must still be found later.
    if (!_oneButtonLayer) _oneButtonLayer = gameObject()->GetComponentInChildren<LevelSelectLayerPlaySingle>(true);
    return _oneButtonLayer.Get();
}

LevelSelectLayerPlayMultiple* LevelSelectLayerPlay::MultiButtonLayer()
{
    if (!_multiButtonLayer) _multiButtonLayer = gameObject()->GetComponentInChildren<LevelSelectLayerPlayMultiple>(true);
    return _multiButtonLayer.Get();
}

ILevelSelectTopButtons* LevelSelectLayerPlay::TopButtonGroup()
{
    // Inactive ones too: the level select hands the row its preset whether the layer shows or not.
    if (!_topButtonGroup) _topButtonGroup = gameObject()->GetComponentInChildren<ILevelSelectTopButtons>(true);
    return _topButtonGroup.Get();
}

void LevelSelectLayerPlay::InitialSetup()
{
    const LevelSelectLayout& normal = LayoutFromType(LevelSelectLayout::Type::Normal);
    if (LevelSelectLayerPlaySingle* one = OneButtonLayer()) one->InitialSetup(&normal);
    if (LevelSelectLayerPlayMultiple* multi = MultiButtonLayer()) multi->InitialSetup(&normal);
}

void LevelSelectLayerPlay::ChooseLayerAndSetLevel(LevelData* level, const SpriteAsset& buttonSprite)
{
    // Level and sprite are kept so that a later settings update can set up the sub-layer again
    // without the caller.
    chosenLevel_ = level;
    chosenButtonSprite = buttonSprite;
    LevelSelectLayerPlaySingle* one = OneButtonLayer();
    LevelSelectLayerPlayMultiple* multi = MultiButtonLayer();
    // Level number 0 in progress gets the one-button sub-layer, where its state makes that button
    // Continue. Level 3 in progress gets Continue and Restart side by side.
    const bool two = level && level->playState == LevelData::PlayState::InProgress && level->levelNum != 0;
    if (two && multi) {
        currentLayer_ = multi;
        multi->gameObject()->SetActive(true);
        if (one) one->gameObject()->SetActive(false);
    } else if (one) {
        currentLayer_ = one;
        one->gameObject()->SetActive(true);
        if (multi) multi->gameObject()->SetActive(false);
    } else {
        currentLayer_ = nullptr;
    }
    // Runs after the chosen object is activated and the other one switched off, so the set-up acts
    // on the sub-layer that will show.
    if (currentLayer_) currentLayer_->SetUpLayerForLevel(level, buttonSprite);
}

void LevelSelectLayerPlay::StartAndChooseTransition(LevelSelectState fromState, LevelSelectState toState, float duration,
                                                    Callback done)
{
    std::ostringstream line;
    line << "LevelSelectLayerPlay StartTransition " << LevelSelectStateName(fromState) << " toState "
         << LevelSelectStateName(toState) << " duration " << duration;
    Console::Log(kFilter, line.str());
    // With no chosen sub-layer, done does not run and the top row does not fade.
    if (!currentLayer_) return;
    using Type = LevelSelectLayout::Type;
    ILevelSelectTopButtons* top = TopButtonGroup();
    if (fromState == LevelSelectState::Level && toState == LevelSelectState::Play) {
        // Puts the sub-layer at the starting look at once, so the animation to Normal begins from
        // ZoomIn whatever look the last exit left, such as ZoomOut after a game start.
        currentLayer_->SetCurrentLayout(LayoutFromType(Type::ZoomIn));
        currentLayer_->StartTransition(LayoutFromType(Type::Normal), duration, std::move(done));
        // The top row fades alongside over the same duration; done depends on the sub-layer alone.
        if (top) top->FadeIn(duration);
    } else if (fromState == LevelSelectState::Play && toState == LevelSelectState::Level) {
        currentLayer_->SetCurrentLayout(LayoutFromType(Type::Normal));
        currentLayer_->StartTransition(LayoutFromType(Type::ZoomIn), duration, std::move(done));
        if (top) top->FadeOut(duration);
    } else if (fromState == LevelSelectState::Play && toState == LevelSelectState::Game) {
        currentLayer_->SetCurrentLayout(LayoutFromType(Type::Normal));
        currentLayer_->StartTransition(LayoutFromType(Type::ZoomOut), duration, std::move(done));
        if (top) top->FadeOut(duration);
    }
}

void LevelSelectLayerPlay::ButtonClicked(LevelSelectButton* button)
{
    if (!currentLayer_ || !button) return;
    // A press on the focused button starts the level. A press on another only gets the sub-layer's
    // reaction, which in the two-button one is a snap to it.
    if (currentLayer_->IsInFocus(button)) {
        auto* play = dynamic_cast<LevelSelectButtonPlay*>(button);
        // The leading colons name the class, because within this member function the plain name
        // means the accessor called on the right.
        if (::LevelSelectManager* manager = LevelSelectManager(); manager && play)
            manager->GoFromPlayLayerToGame(ChosenLevel(), play->playOption);
        return;
    }
    currentLayer_->ClickReaction(button);
}

void LevelSelectLayerPlay::UpdateDeviceUISettings(SettingsLevelSelectSpecific* preset)
{
    // Only a sub-layer active in the hierarchy takes the preset. It is set up again first so its
    // texts are current when measured, which also returns the two-button scroll to Continue.
    if (LevelSelectLayerPlayMultiple* multi = MultiButtonLayer(); multi && multi->gameObject()->activeInHierarchy()) {
        multi->SetUpLayerForLevel(ChosenLevel(), chosenButtonSprite);
        multi->UpdateDeviceUISettings(preset);
    }
    if (LevelSelectLayerPlaySingle* one = OneButtonLayer(); one && one->gameObject()->activeInHierarchy()) {
        one->SetUpLayerForLevel(ChosenLevel(), chosenButtonSprite);
        one->UpdateDeviceUISettings(preset);
    }
}

void LevelSelectLayerPlay::UpdateDeviceUISettings(SettingsTopButtons* preset)
{
    if (ILevelSelectTopButtons* top = TopButtonGroup()) top->UpdateDeviceUISettings(preset);
}

void LevelSelectLayerPlay::Describe(FieldTable<LevelSelectLayerPlay>& t)
{
    t.Field("chosenButtonSprite", &LevelSelectLayerPlay::chosenButtonSprite);
    // Exposes the click handler by name next to the field, so a play button can be bound to it.
    t.Method("ButtonClicked", &LevelSelectLayerPlay::ButtonClicked);
}
