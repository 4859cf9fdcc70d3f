#pragma once

// The play layer of the level select: it opens when the player picks a level that cannot simply
// start, and shows the level's image as one large play button (play, continue or restart) or, for
// a level in progress, two buttons in a small snap scroll (continue and restart), with a headline
// and a description under them. Pressing the focused button starts the level with that button's
// option; cancel goes back to the level layer. LevelSelectLayerPlay is the layer and delegates to
// one of two sub-layers through IMenuPlayButtonLayer: LevelSelectLayerPlaySingle (one button) and
// LevelSelectLayerPlayMultiple (two buttons). Live with the menu scene; the layer's object is
// active only while the play layer shows, and exactly one sub-layer object then.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/AssetRef.h"
#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "ui/menus/LevelSelectLayer.h"
#include "ui/menus/LevelSelectTopButtons.h"
#include "ui/settings/DeviceUISettings.h"
#include "ui/settings/MenuUISettings.h"

#include <optional>

class LevelData;
class LevelSelectButton;
class LevelSelectButtonPlay;
class LevelSelectScrollController;
class Text;

class IMenuPlayButtonLayer {
public:
    using Callback = std::function<void()>;
    virtual ~IMenuPlayButtonLayer() = default;
    virtual void InitialSetup(const LevelSelectLayout* layout) = 0;
    virtual void SetUpLayerForLevel(LevelData* level, const SpriteAsset& buttonSprite) = 0;
    virtual void SetCurrentLayout(const LevelSelectLayout& layout) = 0;
    virtual void StartTransition(const LevelSelectLayout& layout, float duration, Callback layerReady) = 0;
    virtual bool IsInFocus(LevelSelectButton* button) = 0;
    virtual void ClickReaction(LevelSelectButton* button) = 0;
};

class LevelSelectLayerPlaySingle : public Behaviour, public IMenuPlayButtonLayer, public IUISettings<SettingsLevelSelectSpecific> {
public:
    Handle<GameObject> ChapterPlaceHolder;
    Handle<Text> headline;
    Handle<Text> description;
    SpriteAsset playOverlay;
    SpriteAsset continueOverlay;
    SpriteAsset restartOverlay;
    LevelData* Level() const { return level_.Get(); }
    std::optional<LevelSelectLayout> currentLayout;

    void InitialSetup(const LevelSelectLayout* layout) override;
    // Texts and the button at the layout's look at once; currentLayout is set only by StartTransition.
    void SetCurrentLayout(const LevelSelectLayout& layout) override;
    // The button by the level's play state (Locked and Skip keep its set-up), then its texts.
    void SetUpLayerForLevel(LevelData* level, const SpriteAsset& buttonSprite) override;
    void StartTransition(const LevelSelectLayout& layout, float duration, Callback layerReady) override;
    bool IsInFocus(LevelSelectButton*) override { return true; }
    // Warns "ClickReaction nothing happens <name>".
    void ClickReaction(LevelSelectButton* button) override;
    void UpdateDeviceUISettings(SettingsLevelSelectSpecific* preset) override;
    LevelSelectButtonPlay* Button();

    static void Describe(FieldTable<LevelSelectLayerPlaySingle>& t);

private:
    Handle<LevelData> level_;
    Handle<LevelSelectButtonPlay> _button;
    RoutineHandle headlineFade_, descriptionFade_;
};

class LevelSelectLayerPlayMultiple : public Behaviour, public IMenuPlayButtonLayer, public IUISettings<SettingsLevelSelectSpecific> {
public:
    Handle<GameObject> ChapterPlaceHolder;
    Handle<GameObject> Headline;
    Handle<GameObject> Description;
    SpriteAsset playOverlay;
    SpriteAsset continueOverlay;
    SpriteAsset restartOverlay;
    std::optional<LevelSelectLayout> currentLayout;

    void OnEnable() override;
    void OnDisable() override;

    void InitialSetup(const LevelSelectLayout* layout) override;
    // Continue on scroll button 0, Restart on button 1 (with the warning when another level is in
    // progress); the scroll back on the continue button.
    void SetUpLayerForLevel(LevelData* level, const SpriteAsset& buttonSprite) override;
    void SetCurrentLayout(const LevelSelectLayout& layout) override;
    void StartTransition(const LevelSelectLayout& layout, float duration, Callback layerReady) override;
    void UpdateText(int index);
    void UpdateAlpha();
    bool IsInFocus(LevelSelectButton* button) override;
    // Snaps the scroll to that button.
    void ClickReaction(LevelSelectButton* button) override;
    void UpdateDeviceUISettings(SettingsLevelSelectSpecific* preset) override;
    LevelSelectScrollController* ScrollManager();
    LevelData* CurrentLevel() const { return currentLevel_.Get(); }

    static void Describe(FieldTable<LevelSelectLayerPlayMultiple>& t);

private:
    Text* HeadlineText() const;
    Text* DescriptionText() const;

    Handle<LevelData> currentLevel_;
    Handle<LevelSelectScrollController> _scrollManager;
    Subscription textSubscription_;
    RoutineHandle headlineFade_, descriptionFade_;
};

class LevelSelectLayerPlay : public LevelSelectLayer,
                             public IUISettings<SettingsLevelSelectSpecific>,
                             public IUISettings<SettingsTopButtons> {
public:
    LevelData* ChosenLevel() const { return chosenLevel_.Get(); }
    SpriteAsset chosenButtonSprite;

    // Both sub-layers at the Normal layout.
    void InitialSetup();
    // The two-button sub-layer for a level in progress other than number 0, else the one-button one.
    void ChooseLayerAndSetLevel(LevelData* level, const SpriteAsset& buttonSprite);
    // (Level, Play) opens: ZoomIn to Normal, top row in; (Play, Level) cancels: Normal to ZoomIn and
    // (Play, Game) starts: Normal to ZoomOut, top row out; any other pair: nothing, no done.
    void StartAndChooseTransition(LevelSelectState fromState, LevelSelectState toState, float duration,
                                  Callback done) override;
    // Bound to each play button: the focused one starts the level with its option.
    void ButtonClicked(LevelSelectButton* button);
    void UpdateDeviceUISettings(SettingsLevelSelectSpecific* preset) override;
    void UpdateDeviceUISettings(SettingsTopButtons* preset) override;
    IMenuPlayButtonLayer* CurrentLayer() const { return currentLayer_; }
    LevelSelectLayerPlaySingle* OneButtonLayer();
    LevelSelectLayerPlayMultiple* MultiButtonLayer();
    ILevelSelectTopButtons* TopButtonGroup();

    static void Describe(FieldTable<LevelSelectLayerPlay>& t);

private:
    Handle<ILevelSelectTopButtons> _topButtonGroup;
    Handle<LevelData> chosenLevel_;
    Handle<LevelSelectLayerPlaySingle> _oneButtonLayer;
    Handle<LevelSelectLayerPlayMultiple> _multiButtonLayer;
    IMenuPlayButtonLayer* currentLayer_ = nullptr; // one of the two sub-layers above, which live with this layer
};
