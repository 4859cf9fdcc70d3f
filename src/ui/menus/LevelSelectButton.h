#pragma once

// The buttons of the level select. LevelSelectButton is the base: it knows the sprite it shows,
// the three text colours the level select's texts take while it is in focus, and its scale and
// fade transitions. LevelSelectButtonLevel is one level's button on the level layer, with the
// level's chapter, headline and description and a locked look; LevelSelectButtonPlay is the play,
// continue or restart button of the play layer, an overlay symbol over the level's image.
// LevelSelectCheatMenu is the level select's small developer panel. The snap scroller scales,
// fades and marks the buttons; the layers fill them. They live with the menu scene.
//
// The interface toolkit places rectangles by size, not by the transform's scale, so a button
// keeps its scale on its transform (as the transitions read and write it) and draws it by sizing
// its rectangle: the base size times the x scale, every frame after the updates.

#include "platform/base/Handle.h"
#include "platform/content/AssetRef.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "ui/menus/LevelSelectLayout.h"
#include "ui/settings/DeviceUISettings.h"
#include "ui/settings/MenuUISettings.h"

#include <functional>
#include <string>
#include <vector>

class Image;
class LevelSelectManager;
class RectTransform;
class SettingsLevelSelectAll;
class Text;
class TextManager;

class LevelSelectButton : public Behaviour, public IUISettings<SettingsLevelSelectSpecific> {
public:
    using Callback = std::function<void()>;

    Color textColorTop = Color::white();
    Color textColorCenter = Color::white();
    Color textColorBottom = Color::white();

    // The stored sprite. Setting one that is not none and differs stores it and shows it on the
    // button's own image.
    const SpriteAsset& CurrentSprite() const { return _currentSprite; }
    void SetCurrentSprite(const SpriteAsset& sprite);
    // The image on the button's own object.
    Image* LevelImage() const;
    const std::string& Headline() const { return _headline; }
    void SetHeadline(const std::string& text) { _headline = text; }
    const std::string& Description() const { return _description; }
    void SetDescription(const std::string& text) { _description = text; }

    void Start() override;
    void LateUpdate() override;

    // Applies a layout at once: the scale (when it differs), then full alpha or none.
    virtual void SetButton(float scale, bool fadeIn);
    // A scale tween to scale over duration with done at its end (none, and done never runs, when
    // the scale is already that); then a fade in or out over the same time.
    void StartTransition(float scale, bool fadeIn, float duration, Callback done);
    // Every image on the button and its active descendants whose alpha is not 0 (or 1) tweens there.
    void FadeOut(float duration);
    virtual void FadeIn(float duration);
    virtual void SetToMaxAlpha() { SetAlpha(1.0f); }
    virtual void SetAlpha(float alpha);
    virtual bool HasOutline() { return true; }
    void UpdateDeviceUISettings(SettingsLevelSelectSpecific* /*preset*/) override {}

    // Makes go a child of the button (unless it is one already) placed at that offset from the
    // button's centre, in canvas units.
    void AddObject(GameObject* go, Vector2 distFromCenterWorld);
    // The button's base size becomes size by size.
    void SetSize(float size);
    float BaseSize() const { return baseSize_; }

    static void Describe(FieldTable<LevelSelectButton>& t) { DescribeBase(t); }
    template <class D>
    static void DescribeBase(FieldTable<D>& t)
    {
        t.Field("textColorTop", &LevelSelectButton::textColorTop);
        t.Field("textColorCenter", &LevelSelectButton::textColorCenter);
        t.Field("textColorBottom", &LevelSelectButton::textColorBottom);
        t.Field("currentSprite", &LevelSelectButton::_currentSprite);
    }

protected:
    // The start step of the kind (the base's: the image takes presses only where it is opaque).
    virtual void OnStart();
    std::vector<Image*> FadingImages() const;

    SpriteAsset _currentSprite;
    std::string _headline;
    std::string _description;
    float baseSize_ = 0.0f; // 0 until laid out: the authored rectangle is kept
    float drawnSize_ = -1.0f; // the rectangle's size last written from the scale
    std::vector<RoutineHandle> fades_;
    RoutineHandle scaleTween_;
};

class LevelSelectButtonLevel : public LevelSelectButton {
public:
    SpriteAsset normalImage;
    bool isLocked = false;
    // Shown while the level is locked (a lock picture over the button); optional.
    Handle<GameObject> lockImage;

    void Awake() override;

    // The level's chapter, headline and description: the simple texts of levelTag + "Chapter",
    // "Headline" and "Description" of the level select's text manager.
    void SetupButton(const std::string& levelTag);
    // The locked tint and text colours of the shared settings; the focus ring stays off it.
    void SetToLocked();
    // The shared text colour for all three texts.
    void SetToSelectable();
    bool HasOutline() override { return !isLocked; }
    bool TextIsReady() const { return textIsReady; }
    const std::string& Chapter() const { return _chapter; }
    void SetChapter(const std::string& text) { _chapter = text; }

    static void Describe(FieldTable<LevelSelectButtonLevel>& t);

private:
    LevelSelectManager* Manager();

    std::string _chapter;
    Handle<LevelSelectManager> _mainMenuManager;
    bool textIsReady = false;
};

class LevelSelectButtonPlay : public LevelSelectButton {
public:
    LevelSelectPlayOptions playOption = LevelSelectPlayOptions::Continue;
    Handle<SettingsLevelSelectAll> sharedSettings;

    // The image of the child "OverLayImage"; null without one.
    Image* OverlayImage();
    // The option, its texts (Restart warns with "ReplayWarnDescription" when warnText), the overlay
    // symbol and the level's sprite.
    void SetupButton(LevelSelectPlayOptions type, const SpriteAsset& overlay, const SpriteAsset& levelSprite, bool warnText);
    void ChangeLevelSprite(const SpriteAsset& levelSprite) { SetCurrentSprite(levelSprite); }
    void UpdateDeviceUISettings(SettingsLevelSelectSpecific* preset) override;
    void FadeIn(float duration) override;
    // The level image takes alpha; the overlay never more than the overlay colour's alpha.
    void SetAlpha(float alpha) override;
    // How far below its parent's top edge the button ends.
    float ScreenTopToButtonBottom() const;
    void LateUpdate() override;

    static void Describe(FieldTable<LevelSelectButtonPlay>& t);

protected:
    void OnStart() override;

private:
    float OverlayAlpha() const;
    ::TextManager* Texts();

    Handle<Image> _overlay;
    float overlayBaseSize_ = 0.0f;
};

// The level select's developer panel: the build version and a panel shown and hidden by controls.
class LevelSelectCheatMenu : public Behaviour {
public:
    Handle<Text> buildVersion;
    Handle<GameObject> menuPanel;

    void Start() override;
    void ToggleShowMenu();
    void MenuButtonPressed() { ToggleShowMenu(); }
    void HideMenu();

    static void Describe(FieldTable<LevelSelectCheatMenu>& t);
};
