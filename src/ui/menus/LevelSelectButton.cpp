/*
 * Implements the level select's buttons: their texts and sprites, and their scale and alpha
 * changes, made at once or through tweens. Scale is stored on the transform and turned into a
 * rectangle size in LateUpdate, which does nothing until SetSize has given a base size. Running
 * fades are kept in fades_, and a new fade or a direct alpha write stops them first, so an older
 * tween does not keep writing to the same image. Level buttons take texts and lock colours from
 * the manager above them; the play button gives its overlay image an alpha limit and a size of its
 * own.
 */
#include "ui/menus/LevelSelectButton.h"

#include "core/game/GameManager.h"
#include "core/text/TextManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Application.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/menus/LevelSelectManager.h"
#include "ui/menus/LevelSelectTween.h"
#include "ui/settings/SettingsLevelSelectAll.h"

HUSH_REGISTER_COMPONENT(LevelSelectButton);
HUSH_REGISTER_COMPONENT(LevelSelectButtonLevel);
HUSH_REGISTER_COMPONENT(LevelSelectButtonPlay);
HUSH_REGISTER_COMPONENT(LevelSelectCheatMenu);

// ---- LevelSelectButton ----

void LevelSelectButton::SetCurrentSprite(const SpriteAsset& sprite)
{
    // An empty sprite is ignored, so the picture shown before stays in place.
    if (sprite.empty() || sprite == _currentSprite) return;
    _currentSprite = sprite;
    if (Image* image = LevelImage()) image->sprite = sprite;
}

Image* LevelSelectButton::LevelImage() const { return GetComponent<Image>(); }

void LevelSelectButton::Start() { OnStart(); }

void LevelSelectButton::OnStart()
{
    if (Image* image = LevelImage()) image->alphaHitTestMinimumThreshold = 0.5f;
}

void LevelSelectButton::LateUpdate()
{
    if (baseSize_ <= 0.0f) return;
    const float size = baseSize_ * transform().localScale().x;
    // Writes the rectangle only when the result changes. A base size of 200 at scale 1.5 gives
    // 300; the next frame computes 300 again and stops here.
    if (size == drawnSize_) return;
    if (auto* rect = GetComponent<RectTransform>()) rect->sizeDelta = {size, size};
    drawnSize_ = size;
}

void LevelSelectButton::SetButton(float scale, bool fadeIn)
{
    if (transform().localScale().x != scale) transform().SetLocalScale({scale, scale, 1.0f});
    if (fadeIn)
        SetToMaxAlpha();
    else
        SetAlpha(0.0f);
}

void LevelSelectButton::StartTransition(float scale, bool fadeIn, float duration, Callback done)
{
    // The completion belongs to the scale tween alone; the fades started below carry no callback.
    if (scale != transform().localScale().x)
        LevelSelectTween::Scale(*this, transform(), scale, duration, std::move(done), &scaleTween_);
    if (fadeIn)
        FadeIn(duration);
    else
        FadeOut(duration);
}

std::vector<Image*> LevelSelectButton::FadingImages() const { return gameObject()->GetComponentsInChildren<Image>(); }

void LevelSelectButton::FadeOut(float duration)
{
    for (RoutineHandle& fade : fades_) StopRoutine(fade);
    fades_.clear();
    for (Image* image : FadingImages())
        if (image->color.a != 0.0f) fades_.push_back(LevelSelectTween::Alpha(*this, *image, 0.0f, duration));
}

void LevelSelectButton::FadeIn(float duration)
{
    for (RoutineHandle& fade : fades_) StopRoutine(fade);
    fades_.clear();
    for (Image* image : FadingImages())
        if (image->color.a != 1.0f) fades_.push_back(LevelSelectTween::Alpha(*this, *image, 1.0f, duration));
}

void LevelSelectButton::SetAlpha(float alpha)
{
    for (RoutineHandle& fade : fades_) StopRoutine(fade);
    fades_.clear();
    for (Image* image : FadingImages())
        if (image->color.a != alpha) image->color.a = alpha;
}

void LevelSelectButton::AddObject(GameObject* go, Vector2 distFromCenterWorld)
{
    // An object that is already a child keeps its current place: the new offset is not applied to
    // it.
    if (!go || go->parent() == gameObject()) return;
    go->SetParent(gameObject(), false);
    // On the interface the offset is the rectangle's anchored position; its authored anchors stay
    // (centre anchors for a marker, stretched ones for a ring that follows the button's size).
    if (auto* rect = go->GetComponent<RectTransform>()) {
        rect->anchoredPosition = distFromCenterWorld;
    } else {
        go->transform().SetLocalPosition({distFromCenterWorld.x, distFromCenterWorld.y, 0.0f});
    }
}

void LevelSelectButton::SetSize(float size)
{
    baseSize_ = size;
    // The rectangle gets the bare size below, without the scale. Resetting drawnSize_ to -1 makes
    // the next LateUpdate write it again with the scale applied, even if the product equals the
    // size drawn before.
    drawnSize_ = -1.0f;
    if (auto* rect = GetComponent<RectTransform>()) rect->sizeDelta = {size, size};
}

// ---- LevelSelectButtonLevel ----

void LevelSelectButtonLevel::Awake() { SetCurrentSprite(normalImage); }

LevelSelectManager* LevelSelectButtonLevel::Manager()
{
    // Searched for on first use and again whenever the handle no longer resolves.
    if (!_mainMenuManager) _mainMenuManager = gameObject()->GetComponentInParent<LevelSelectManager>(true);
    return _mainMenuManager.Get();
}

void LevelSelectButtonLevel::SetupButton(const std::string& levelTag)
{
    LevelSelectManager* manager = Manager();
    ::TextManager* texts = manager ? manager->TextManager() : nullptr;
    // On this path the texts and textIsReady keep the values they had, so TextIsReady stays false
    // on a button that was never filled.
    if (!texts) {
        Debug::LogWarning(name() + " has no text manager for the level " + levelTag);
        return;
    }
    _chapter = texts->SimpleTextFromTag(levelTag + "Chapter");
    _headline = texts->SimpleTextFromTag(levelTag + "Headline");
    _description = texts->SimpleTextFromTag(levelTag + "Description");
    textIsReady = true;
}

void LevelSelectButtonLevel::SetToLocked()
{
    LevelSelectManager* manager = Manager();
    // Stands in when there is no manager or no shared settings, so a locked button is coloured
    // either way. It must live as long as shared, which may point to it.
    const SettingsLevelSelectAll defaults;
    const SettingsLevelSelectAll* shared = manager && manager->SharedSettings() ? manager->SharedSettings() : &defaults;
    if (Image* image = LevelImage()) image->color = shared->buttonLockedColor;
    textColorTop = shared->fontTopLockedColor;
    textColorCenter = shared->fontCenterLockedColor;
    textColorBottom = shared->fontBottomLockedColor;
    isLocked = true;
    if (GameObject* lock = lockImage.Get()) lock->SetActive(true);
}

// Touches only the three text colours; isLocked, the image tint and the lock picture keep their
// state.
void LevelSelectButtonLevel::SetToSelectable()
{
    LevelSelectManager* manager = Manager();
    SettingsLevelSelectAll* shared = manager ? manager->SharedSettings() : nullptr;
    const Color color = shared ? shared->fontColor : Color::white();
    textColorTop = textColorCenter = textColorBottom = color;
}

void LevelSelectButtonLevel::Describe(FieldTable<LevelSelectButtonLevel>& t)
{
    // Adds the fields inherited from the base button, which are not listed below.
    DescribeBase(t);
    t.Field("normalImage", &LevelSelectButtonLevel::normalImage);
    t.Field("isLocked", &LevelSelectButtonLevel::isLocked);
    t.Field("lockImage", &LevelSelectButtonLevel::lockImage);
}

// ---- LevelSelectButtonPlay ----

Image* LevelSelectButtonPlay::OverlayImage()
{
    // The child is looked up by name only while the handle is empty, so the per-frame call from
    // LateUpdate normally ends here.
    if (Image* live = _overlay.Get()) return live;
    GameObject* child = gameObject()->FindChild("OverLayImage");
    _overlay = child ? child->GetComponent<Image>() : nullptr;
    return _overlay.Get();
}

::TextManager* LevelSelectButtonPlay::Texts()
{
    GameManager* manager = GameManager::Instance();
    return manager ? manager->TextManager() : nullptr;
}

void LevelSelectButtonPlay::OnStart()
{
    LevelSelectButton::OnStart();
    if (::TextManager* texts = Texts()) {
        // Play has no branch, so a button with that option keeps the texts it already has, such as
        // those from SetupButton. Without a text manager the same holds for the other options.
        if (playOption == LevelSelectPlayOptions::Restart) {
            _headline = texts->SimpleTextFromTag("ReplayHeadline");
            _description = texts->SimpleTextFromTag("ReplayDescription");
        } else if (playOption == LevelSelectPlayOptions::Continue) {
            _headline = texts->SimpleTextFromTag("ContinueHeadline");
            _description = texts->SimpleTextFromTag("ContinueDescription");
        }
    }
    const float scale = sharedSettings ? sharedSettings->playButtonOverlayScale : 0.8f;
    if (Image* overlay = OverlayImage()) overlay->transform().SetLocalScale({scale, scale, scale});
}

void LevelSelectButtonPlay::SetupButton(LevelSelectPlayOptions type, const SpriteAsset& overlay,
                                        const SpriteAsset& levelSprite, bool warnText)
{
    playOption = type;
    ::TextManager* texts = Texts();
    // Without a text manager the tag itself becomes the text, so the button then reads
    // "PlayHeadline" instead of staying blank.
    auto text = [texts](const char* tag) { return texts ? texts->SimpleTextFromTag(tag) : std::string(tag); };
    switch (type) {
    case LevelSelectPlayOptions::Play:
        _headline = text("PlayHeadline");
        _description = text("PlayDescription");
        break;
    case LevelSelectPlayOptions::Continue:
        _headline = text("ContinueHeadline");
        _description = text("ContinueDescription");
        break;
    case LevelSelectPlayOptions::Restart:
        _headline = text("ReplayHeadline");
        _description = text(warnText ? "ReplayWarnDescription" : "ReplayDescription");
        break;
    }
    // The overlay sprite is assigned even when empty, whereas SetCurrentSprite ignores an empty
    // level sprite.
    if (Image* image = OverlayImage()) image->sprite = overlay;
    SetCurrentSprite(levelSprite);
}

void LevelSelectButtonPlay::UpdateDeviceUISettings(SettingsLevelSelectSpecific* preset)
{
    if (!preset) return;
    // Kept for LateUpdate, which multiplies it by the scales; the plain size written below holds
    // only until then.
    overlayBaseSize_ = preset->buttonSize;
    if (Image* overlay = OverlayImage())
        if (auto* rect = overlay->GetComponent<RectTransform>()) rect->sizeDelta = {preset->buttonSize, preset->buttonSize};
}

float LevelSelectButtonPlay::OverlayAlpha() const { return sharedSettings ? sharedSettings->playButtonOverlayColor.a : 1.0f; }

// Replaces the base version, which would bring every image to alpha 1. With an overlay colour
// alpha of 0.6, the level image ends at 1 and the overlay at 0.6. FadeOut needs no such split,
// since both images go to 0.
void LevelSelectButtonPlay::FadeIn(float duration)
{
    for (RoutineHandle& fade : fades_) StopRoutine(fade);
    fades_.clear();
    if (Image* image = LevelImage()) fades_.push_back(LevelSelectTween::Alpha(*this, *image, 1.0f, duration));
    if (Image* overlay = OverlayImage()) fades_.push_back(LevelSelectTween::Alpha(*this, *overlay, OverlayAlpha(), duration));
}

void LevelSelectButtonPlay::SetAlpha(float alpha)
{
    for (RoutineHandle& fade : fades_) StopRoutine(fade);
    fades_.clear();
    if (Image* image = LevelImage()) image->color.a = alpha;
    // The overlay follows alpha up to its limit: with a limit of 0.6, an alpha of 1 gives 0.6 and
    // an alpha of 0.3 gives 0.3.
    if (Image* overlay = OverlayImage()) overlay->color.a = std::min(alpha, OverlayAlpha());
}

float LevelSelectButtonPlay::ScreenTopToButtonBottom() const
{
    auto* rect = GetComponent<RectTransform>();
    // Fits a rectangle placed from its parent's top edge, where y grows upwards and a lower button
    // has a negative y: height 300 at y -50 gives 350.
    return rect ? rect->rect().height - rect->anchoredPosition.y : 0.0f;
}

void LevelSelectButtonPlay::LateUpdate()
{
    LevelSelectButton::LateUpdate();
    if (overlayBaseSize_ <= 0.0f) return;
    Image* overlay = OverlayImage();
    auto* rect = overlay ? overlay->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    // The overlay shrinks or grows with its own scale and the button's together: base 200, overlay
    // scale 0.8 and button scale 1.5 give 240. It is a child, but the button's scale does not
    // reach its drawn size unless it is multiplied in here.
    const float size = overlayBaseSize_ * overlay->transform().localScale().x * transform().localScale().x;
    rect->sizeDelta = {size, size};
}

void LevelSelectButtonPlay::Describe(FieldTable<LevelSelectButtonPlay>& t)
{
    DescribeBase(t);
    t.Field("playOption", &LevelSelectButtonPlay::playOption);
    t.Field("sharedSettings", &LevelSelectButtonPlay::sharedSettings);
}

// ---- LevelSelectCheatMenu ----

void LevelSelectCheatMenu::Start()
{
    if (Text* text = buildVersion.Get()) text->text = Application::version();
}

void LevelSelectCheatMenu::ToggleShowMenu()
{
    // Reads the panel's own switch, not whether its parents are active, so each call flips it even
    // under a hidden parent.
    if (GameObject* panel = menuPanel.Get()) panel->SetActive(!panel->activeSelf());
}

void LevelSelectCheatMenu::HideMenu()
{
    if (GameObject* panel = menuPanel.Get(); panel && panel->activeSelf()) panel->SetActive(false);
}

void LevelSelectCheatMenu::Describe(FieldTable<LevelSelectCheatMenu>& t)
{
    t.Field("buildVersion", &LevelSelectCheatMenu::buildVersion);
    t.Field("menuPanel", &LevelSelectCheatMenu::menuPanel);
    t.Method("ToggleShowMenu", &LevelSelectCheatMenu::ToggleShowMenu);
    t.Method("MenuButtonPressed", &LevelSelectCheatMenu::MenuButtonPressed);
    t.Method("HideMenu", &LevelSelectCheatMenu::HideMenu);
}
