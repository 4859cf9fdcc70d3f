/*
 * Drives the level layer: it fills the level buttons, shows the focused level's texts, answers
 * clicks on levels and animates between layouts. currentLayout holds the layout last applied, and
 * SetLayout and StartTransition both return early when asked for that one again. SetUpLayer must
 * give the buttons their texts before UpdateText can copy them to the labels, and the device
 * layout measures those labels to stack them below the scroller. A click ends in a scroll, a
 * pulse, the play layer or the game itself, depending on focus and play states.
 */
#include "ui/menus/LevelSelectLayerLevel.h"

#include "core/game/BuildSettings.h"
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
#include "ui/menus/LevelSelectPointer.h"
#include "ui/menus/LevelSelectScrollController.h"
#include "ui/menus/LevelSelectTween.h"
#include "ui/settings/SettingsLevelSelectAll.h"

#include <sstream>

HUSH_REGISTER_COMPONENT(LevelSelectLayerLevel);

namespace {

constexpr const char* kFilter = "Menu";

std::string Number(float value)
{
    // Default stream formatting drops trailing zeros, so 0.5 is logged as 0.5 and not as 0.500000.
    std::ostringstream out;
    out << value;
    return out.str();
}

// The text's fade: tweened through the fade tool's object alpha (its FadeTool when present).
void FadeText(Component& owner, Text* text, bool in, float duration, LevelSelectLayer::Callback done)
{
    // done is dropped when there is no text, so a caller that depends on it has to check the text
    // first, as StartTransition does for the headline.
    if (!text) return;
    LevelSelectTween::Alpha(owner, *text, in ? 1.0f : 0.0f, duration, std::move(done));
}

} // namespace

// ---- lifecycle ----

void LevelSelectLayerLevel::OnEnable()
{
    // The callback captures a raw this, so the subscription is held only while the layer is
    // enabled: OnDisable replaces it with an empty one.
    if (Event<int>* event = LevelSelectScrollController::onUpdateText())
        textSubscription_ = event->Subscribe([this](int index) { SelectionChanged(index); });
}

void LevelSelectLayerLevel::OnDisable() { textSubscription_ = Subscription(); }

void LevelSelectLayerLevel::OnStart()
{
    GameManager* manager = GameManager::Instance();
    BuildSettings* build = manager ? manager->ChosenBuildSettings() : nullptr;
    if (build) {
        if (!build->mobilePlatform) {
            if (GameObject* settings = SettingsButtonForPC.Get()) settings->SetActive(true);
            if (GameObject* audio = AudioTopButtonForMobile.Get()) audio->SetActive(false);
            // Desktop builds stop here, because the mute step below concerns the audio button that
            // was just switched off.
            return;
        }
        if (GameObject* audio = AudioTopButtonForMobile.Get()) audio->SetActive(true);
        if (GameObject* settings = SettingsButtonForPC.Get()) settings->SetActive(false);
    }
    GameObject* audio = AudioTopButtonForMobile.Get();
    // Without build settings neither button is switched above, so activeSelf decides here whether
    // the audio button is in use. The toggle is told only about a muted state; otherwise it keeps
    // its own starting state.
    if (manager && manager->audioIsMuted && audio && audio->activeSelf())
        if (auto* toggle = audio->GetComponent<ILevelSelectAudioToggle>()) toggle->MuteAudio(true);
}

LevelSelectScrollController* LevelSelectLayerLevel::ScrollManager()
{
    // Unlike the search in TopButtonGroup, this one does not ask for inactive objects. A failed
    // search is not remembered, so the next call tries again.
    if (!_scrollManager) _scrollManager = gameObject()->GetComponentInChildren<LevelSelectScrollController>();
    return _scrollManager.Get();
}

ILevelSelectTopButtons* LevelSelectLayerLevel::TopButtonGroup()
{
    // Inactive ones too: the level select hands the row its preset whether the layer shows or not.
    if (!_topButtonGroup) _topButtonGroup = gameObject()->GetComponentInChildren<ILevelSelectTopButtons>(true);
    return _topButtonGroup.Get();
}

// ---- transitions ----

void LevelSelectLayerLevel::StartAndChooseTransition(LevelSelectState fromState, LevelSelectState toState, float duration,
                                                     Callback done)
{
    Console::Log(kFilter, "LevelSelectLayerLevel StartTransition " + LevelSelectStateName(fromState) + " toState " +
                              LevelSelectStateName(toState) + " duration " + Number(duration));
    using Type = LevelSelectLayout::Type;
    // Only the state being left selects the move; toState is just logged. Leaving Level zooms the
    // buttons out and fades the top row away, while coming from the other listed states brings
    // both back.
    switch (fromState) {
    case LevelSelectState::Level:
        SetLayout(Type::Normal);
        StartTransition(Type::ZoomOut, duration, std::move(done));
        if (ILevelSelectTopButtons* top = TopButtonGroup()) top->FadeOut(duration);
        break;
    case LevelSelectState::Play:
    case LevelSelectState::Game:
    case LevelSelectState::None:
        // Puts the layer at the start of the move first. If Normal were still the current layout,
        // StartTransition would take the move as already done and return without running done.
        SetLayout(Type::ZoomOut);
        StartTransition(Type::Normal, duration, std::move(done));
        if (ILevelSelectTopButtons* top = TopButtonGroup()) top->FadeIn(duration);
        break;
    default: break;
    }
}

void LevelSelectLayerLevel::SetLayout(LevelSelectLayout::Type type)
{
    // LayoutFromType returns a copy, and binding it to a const reference keeps that copy alive
    // until the method ends.
    const LevelSelectLayout& layout = LayoutFromType(type);
    if (currentLayout && currentLayout->layoutType == layout.layoutType) return;
    currentLayout = layout;
    if (LevelSelectScrollController* scroll = ScrollManager()) scroll->SetLayoutForButtons(layout);
}

void LevelSelectLayerLevel::StartTransition(LevelSelectLayout::Type type, float duration, Callback done)
{
    Console::Log(kFilter, "LevelSelectLayerLevel MenuLayout.Type " + LayoutTypeName(type) + " duration " + Number(duration) +
                              " currentLayout " + (currentLayout ? currentLayout->ToString() : std::string("null")));
    const LevelSelectLayout& layout = LayoutFromType(type);
    // Nothing is animated and done does not run when the layer already has this layout.
    if (currentLayout && currentLayout->layoutType == layout.layoutType) return;
    // The completion rides on the headline's fade; without a headline it comes at once.
    if (headline)
        FadeText(*this, headline.Get(), layout.fadeIn, duration, std::move(done));
    else if (done)
        done();
    // These two fades carry no callback, so done runs once and not once per text.
    FadeText(*this, description.Get(), layout.fadeIn, duration, {});
    FadeText(*this, chapter.Get(), layout.fadeIn, duration, {});
    if (LevelSelectScrollController* scroll = ScrollManager()) scroll->StartButtonTransitions(layout, duration);
    currentLayout = layout;
}

void LevelSelectLayerLevel::StartAndSetLayoutOnTransition(LevelSelectLayout::Type from, LevelSelectLayout::Type to,
                                                          float duration, Callback done)
{
    // Equal ends mean no move at all, and done does not run.
    if (from == to) return;
    SetLayout(from);
    StartTransition(to, duration, std::move(done));
}

// ---- texts ----

void LevelSelectLayerLevel::SetUpLayer()
{
    GameManager* manager = GameManager::Instance();
    LevelSelectScrollController* scroll = ScrollManager();
    if (!manager || !scroll) return;
    // Level i belongs to button i, so the scroller's buttons must be in the order of the game
    // manager's levels. A missing level or a button of another kind is passed over and the rest
    // are still filled.
    for (int i = 0; i < manager->NumberOfLevels(); ++i) {
        LevelData* level = manager->GetLevelDataFromIndex(i);
        if (auto* button = dynamic_cast<LevelSelectButtonLevel*>(scroll->ButtonFromIndex(i)); button && level)
            button->SetupButton(level->levelTag);
    }
    // Comes last because it copies the texts that the loop has just stored in the focused button.
    UpdateText(scroll->FocusIndex());
}

void LevelSelectLayerLevel::UpdateText(int index)
{
    LevelSelectScrollController* scroll = ScrollManager();
    auto* button = scroll ? dynamic_cast<LevelSelectButtonLevel*>(scroll->ButtonFromIndex(index)) : nullptr;
    // The labels are switched on even when the index has no level button; in that case they keep
    // their earlier text.
    for (Text* text : {chapter.Get(), headline.Get(), description.Get()})
        if (text) text->gameObject()->SetActive(true);
    if (!button) return;
    if (Text* text = chapter.Get()) text->text = button->Chapter();
    if (Text* text = headline.Get()) text->text = button->Headline();
    if (Text* text = description.Get()) text->text = button->Description();
}

// ---- levels ----

void LevelSelectLayerLevel::InitialLevelSetup(LevelData* level)
{
    GameManager* manager = GameManager::Instance();
    LevelSelectScrollController* scroll = ScrollManager();
    if (manager && scroll)
        for (int i = 0; i < manager->NumberOfLevels(); ++i) {
            LevelData* data = manager->GetLevelDataFromIndex(i);
            // Locked and Skip share the locked look; buttons of levels in other states are left as
            // they are.
            if (!data || (data->playState != LevelData::PlayState::Locked && data->playState != LevelData::PlayState::Skip))
                continue;
            if (auto* button = dynamic_cast<LevelSelectButtonLevel*>(scroll->ButtonFromIndex(i))) button->SetToLocked();
        }
    // The locked looks above are applied even without a starting level. From here on, levelNum
    // serves as the button's index in the scroller.
    if (!level || !scroll) return;
    if (LevelSelectPointer* pointer = levelPointer.Get())
        scroll->AddObjectToButton(level->levelNum, pointer->gameObject(), pointer->WorldDistFromButton());
    scroll->StartOnIndex(level->levelNum, LayoutFromType(LevelSelectLayout::Type::Normal));
    // Records Normal as the current layout on the layer's side too, so that a later move compares
    // against what the scroller was given.
    SetLayout(LevelSelectLayout::Type::Normal);
}

const SpriteAsset* LevelSelectLayerLevel::GetPlaySprite()
{
    LevelSelectScrollController* scroll = ScrollManager();
    LevelSelectButton* focus = scroll ? scroll->GetButtonInFocus() : nullptr;
    // Points to the sprite stored in the focused button, so it has to be used before that button
    // changes its sprite or is destroyed.
    return focus ? &focus->CurrentSprite() : nullptr;
}

void LevelSelectLayerLevel::LevelButtonClicked(int index)
{
    LevelSelectScrollController* scroll = ScrollManager();
    ::LevelSelectManager* manager = LevelSelectManager();
    GameManager* game = GameManager::Instance();
    // The release that ends a drag over a button is not a click on it.
    if (!scroll || !manager || !game || scroll->IsDragging()) return;
    // A click on a button out of focus only scrolls to it; it takes another click, once the button
    // is in focus, to act on the level.
    if (!scroll->IsInFocus(index)) {
        scroll->SnapToIndex(index);
        return;
    }
    LevelData* level = game->GetLevelDataFromIndex(index);
    if (!level) return;
    SettingsLevelSelectAll* shared = manager->SharedSettings();
    const float pulse = shared ? shared->layerChangeDuration : 0.2f;
    auto openPlayLayer = [&] {
        // The sprite is optional: with no button in focus the play layer gets an empty one.
        const SpriteAsset* sprite = GetPlaySprite();
        manager->GoFromLevelLayerToPlayLayer(level, sprite ? *sprite : SpriteAsset());
    };
    using State = LevelData::PlayState;
    // Comes before the check for the first level, so a locked or skipped level only pulses,
    // whatever its index.
    if (level->playState == State::Locked || level->playState == State::Skip) {
        scroll->ShowClickedReaction(pulse);
        return;
    }
    // The first level never reaches the switch below. It restarts directly when no other level is
    // in progress, whatever its own progress, and opens the play layer otherwise.
    if (index == 0) {
        if (!game->OtherLevelsInProgress(level))
            manager->GoFromLevelLayerToGame(level, PlayOptions::Restart);
        else
            openPlayLayer();
        return;
    }
    switch (level->playState) {
    case State::Unplayed:
        // An unplayed level starts at once only if nothing is in progress. With level 1 under way,
        // a click on unplayed level 2 opens the play layer instead.
        if (!game->AnyLevelsInProgress())
            manager->GoFromLevelLayerToGame(level, PlayOptions::Play);
        else
            openPlayLayer();
        break;
    case State::InProgress:
    case State::ReadyToPlayAgain: openPlayLayer(); break;
    // A level in any other state ignores the click.
    default: break;
    }
}

// ---- layout ----

float LevelSelectLayerLevel::GetPreferedHeightForText(Text* text)
{
    auto* rect = text ? text->GetComponent<RectTransform>() : nullptr;
    if (!rect) {
        Debug::LogError("LevelSelectLayerLevel cannot measure a text without its rectangle");
        return 0.0f;
    }
    // Measured at the rectangle's present width, since wrapping decides the height; the width and
    // font size must be set before this call.
    return text->GetPreferredHeight(rect->rect().width);
}

void LevelSelectLayerLevel::SetMargin(RectTransform* rect, RectTransform::Edge edge, float margin, float size)
{
    if (!rect) return;
    // Only the left and top edges are handled; for the others the rectangle stays unchanged and an
    // error is logged.
    if (edge != RectTransform::Edge::Left && edge != RectTransform::Edge::Top) {
        Debug::LogError("Edge not implemented " + std::string(edge == RectTransform::Edge::Right ? "Right" : "Bottom"));
        return;
    }
    rect->SetInsetAndSizeFromParentEdge(edge, margin, size);
}

void LevelSelectLayerLevel::UpdateDeviceUISettings(SettingsLevelSelectSpecific* preset)
{
    if (!preset) return;
    LevelSelectScrollController* scroll = ScrollManager();
    // The scroller takes the preset before the texts are placed, because its bottom edge is read
    // further down as their starting height.
    if (scroll) scroll->UpdateDeviceUISettings(preset);
    if (LevelSelectPointer* pointer = levelPointer.Get()) pointer->UpdateDeviceUISettings(preset);
    Text* top = chapter.Get();
    Text* centre = headline.Get();
    Text* bottom = description.Get();
    if (top) top->fontSize = preset->fontSizeTop;
    if (centre) centre->fontSize = preset->fontSizeCenter;
    if (bottom) bottom->fontSize = preset->fontSizeBottom;
    float left = preset->margins.left;
    // The safe area's left inset is in screen units, so it is converted to the layer's own units
    // before the two are compared. The larger one wins: a margin of 40 with an inset of 60 gives
    // 60.
    if (auto* own = GetComponent<RectTransform>())
        left = Mathf::Max(left, own->ScreenToLocalVector({Screen::safeArea().x, 0.0f}).x);
    for (Text* text : {top, centre, bottom})
        if (auto* rect = text ? text->GetComponent<RectTransform>() : nullptr)
            SetMargin(rect, RectTransform::Edge::Left, left, rect->rect().width);
    // An empty chapter still takes one line.
    const bool emptyChapter = top && top->text.empty();
    // A single digit stands in while the height is measured and is cleared right after. The flag
    // is needed because the text is no longer empty by then.
    if (emptyChapter) top->text = "0";
    const float h1 = GetPreferedHeightForText(top);
    if (emptyChapter) top->text.clear();
    const float h2 = GetPreferedHeightForText(centre);
    const float h3 = GetPreferedHeightForText(bottom);
    // Each text starts below the one before it. With the scroller ending at 500, gaps of 20, 10
    // and 15, and heights of 30 and 60 for the first two, the tops are 520, 560 and 635. A missing
    // text counts as height 0, but its gap remains.
    const float y = preset->buttonsToTopText + (scroll ? scroll->ScreenTopToScrollBottom() : 0.0f);
    if (top) SetMargin(top->GetComponent<RectTransform>(), RectTransform::Edge::Top, y, h1);
    if (centre) SetMargin(centre->GetComponent<RectTransform>(), RectTransform::Edge::Top, y + h1 + preset->topTextToCenterText, h2);
    if (bottom)
        SetMargin(bottom->GetComponent<RectTransform>(), RectTransform::Edge::Top,
                  y + h1 + preset->topTextToCenterText + h2 + preset->centerTextToBottomText, h3);
}

void LevelSelectLayerLevel::UpdateDeviceUISettings(SettingsTopButtons* preset)
{
    if (ILevelSelectTopButtons* top = TopButtonGroup()) top->UpdateDeviceUISettings(preset);
}

void LevelSelectLayerLevel::AddCancelButton(bool active)
{
    if (GameObject* cancel = CancelButton.Get()) cancel->SetActive(active);
}

void LevelSelectLayerLevel::Describe(FieldTable<LevelSelectLayerLevel>& t)
{
    t.Field("levelPointer", &LevelSelectLayerLevel::levelPointer);
    t.Field("chapter", &LevelSelectLayerLevel::chapter);
    t.Field("headline", &LevelSelectLayerLevel::headline);
    t.Field("description", &LevelSelectLayerLevel::description);
    t.Field("AudioTopButtonForMobile", &LevelSelectLayerLevel::AudioTopButtonForMobile);
    t.Field("SettingsButtonForPC", &LevelSelectLayerLevel::SettingsButtonForPC);
    t.Field("CancelButton", &LevelSelectLayerLevel::CancelButton);
    t.Method("LevelButtonClicked", &LevelSelectLayerLevel::LevelButtonClicked);
}
