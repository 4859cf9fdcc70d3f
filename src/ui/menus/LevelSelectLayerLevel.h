#pragma once

// The level layer of the level select: a snap scroll with one button per level (button i belongs
// to the game manager's level i), the chapter, headline and description of the focused level below
// it, the pointer over the current level's button, the top button row and a cancel button. A click
// on a level button snaps to it, refuses it with a pulse, starts the level at once or opens the
// play layer. Lives with the menu scene; its object is active while the level layer shows.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/ui/RectTransform.h"
#include "ui/menus/LevelSelectLayer.h"
#include "ui/menus/LevelSelectTopButtons.h"
#include "ui/settings/DeviceUISettings.h"
#include "ui/settings/MenuUISettings.h"

#include <optional>

class LevelData;
class LevelSelectPointer;
class LevelSelectScrollController;
class SpriteAsset;
class Text;

class LevelSelectLayerLevel : public LevelSelectLayer,
                              public IUISettings<SettingsLevelSelectSpecific>,
                              public IUISettings<SettingsTopButtons> {
public:
    // Authored.
    Handle<LevelSelectPointer> levelPointer;
    Handle<Text> chapter;
    Handle<Text> headline;
    Handle<Text> description;
    Handle<GameObject> AudioTopButtonForMobile;
    Handle<GameObject> SettingsButtonForPC;
    Handle<GameObject> CancelButton;

    std::optional<LevelSelectLayout> currentLayout;

    void OnEnable() override;
    void OnDisable() override;
    // Desktop builds show the settings button, phone builds the sound button (muted when the game is).
    void OnStart() override;

    // Level (leaving): Normal at once, animated to ZoomOut, the top row fading out; Play, Game or
    // None (coming in): ZoomOut at once, animated to Normal, the top row fading in; other states:
    // nothing, and done never runs.
    void StartAndChooseTransition(LevelSelectState fromState, LevelSelectState toState, float duration,
                                  Callback done) override;
    // The layout of that type for every button at once when it is not the current one.
    void SetLayout(LevelSelectLayout::Type type);
    // The texts fade to the layout's look over duration (done on the headline's fade) and the
    // buttons follow; nothing, and done never runs, when the layout is current.
    void StartTransition(LevelSelectLayout::Type type, float duration, Callback done);
    void StartAndSetLayoutOnTransition(LevelSelectLayout::Type from, LevelSelectLayout::Type to, float duration, Callback done);
    // Every level button loads its texts; then the focused one's texts show.
    void SetUpLayer();
    void UpdateText(int index);
    void SelectionChanged(int index) { UpdateText(index); }
    // The locks, the pointer on the level's button and the scroll on it with the Normal layout.
    void InitialLevelSetup(LevelData* level);
    const SpriteAsset* GetPlaySprite();
    void LevelButtonClicked(int index);
    void UpdateDeviceUISettings(SettingsLevelSelectSpecific* preset) override;
    void UpdateDeviceUISettings(SettingsTopButtons* preset) override;
    void AddCancelButton(bool active);
    ILevelSelectTopButtons* TopButtonGroup();
    LevelSelectScrollController* ScrollManager();

    static void Describe(FieldTable<LevelSelectLayerLevel>& t);

private:
    float GetPreferedHeightForText(Text* text);
    // Places rect margin from that edge of its parent with that size; only the left and top edges.
    void SetMargin(RectTransform* rect, RectTransform::Edge edge, float margin, float size);

    Handle<LevelSelectScrollController> _scrollManager;
    Handle<ILevelSelectTopButtons> _topButtonGroup;
    Subscription textSubscription_;
};
