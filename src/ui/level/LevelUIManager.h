#pragma once

// The facade of a level scene's interface, on the scene object tagged "GameUI". It owns, as
// children, the dialogue box, the item screen, the game cover, the inventory bar, the menu and
// skip buttons, the cheat menu, the feedback button and the achievement toast. Scene actions,
// triggers, the item manager, the dialogue timelines and the level manager talk to these parts
// through it: they show and hide dialogue lines, show the item screen and ask whether a tap belongs
// to the interface. It picks the device layout preset of the level screen, hands it to every part,
// and computes the camera lift that keeps the play area clear of the dialogue box. Lives as long
// as its scene.

#include "core/level/LevelSeams.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Rect.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "ui/level/DialogBox.h"
#include "ui/settings/IngameUISettings.h"

#include <string>

class AchievementToast;
class Button;
class Canvas;
class CheatMenu;
class FeedbackManager;
class GameCover;
class GameManager;
class GameObject;
class ILevelInventoryBar;
class ItemScreen;
class LevelManager;
class SkipButton;
struct ItemScreenContent;

class LevelUIManager : public Behaviour, public ILevelInterface, public IUISettings<IngameUISettings> {
public:
    // Authored.
    Handle<GameObject> settingsParent;   // the presets lie below it
    Handle<Button> menuButton;           // when empty: the button under the child "MenuButton"
    float timeScreenToDialog = 0.2f;     // closing the item screen to showing the waiting line

    bool feedbackFormVisible = false;
    // The preset last applied (none at first) and the screen's safe area at that layout.
    Handle<IngameUISettings> currentSettings;
    Rect safeArea;

    // Hands the achievement manager its toast; hides the menu and feedback buttons in builds that
    // do not show them; publishes "dialog" and "itemScreen" in the state dump.
    void Start() override;
    void OnDestroy() override;

    // Dialogue (texts already resolved). Shows the line now, or keeps it waiting while the item
    // screen is up or about to come (note: the button before the head).
    void ShowDialogWhenReady(const std::string& text, DialogButtonType buttonType, const SpriteAsset& talkHead);
    // For each dialogue clip of a timeline: shows the line, or replaces the shown one in place; while
    // the item screen is up the text, head and button wait for it.
    void DialogChangeTextAndHead(const std::string& text, const SpriteAsset& dialogHead, DialogButtonType buttonType) override;
    void DialogHideAndShow(const std::string& text, const SpriteAsset& imageHead, DialogButtonType buttonType, float delay);
    void DialogHideTextAndHead() override;
    // Starts hiding the box unless it is hidden.
    void HideDialog() override;
    void HideAndReset() { HideDialog(); }
    void UpdateAfterDiscoveredState() override {}

    void ShowItemScreen(const ItemScreenContent* content);

    // True when the interface consumes the tap: the feedback form is open; the item screen shows
    // (it starts hiding, and a waiting line follows timeScreenToDialog later); a line shows (it
    // starts hiding). False when the box is hidden.
    bool HandleUserTapped(UserInput* input = nullptr) override;
    // The selected control is the menu button, or the pointer lies on the inventory bar.
    bool UIBlockForWalking(GameObject* selected) override;
    bool FeedbackFormVisible() const override { return feedbackFormVisible; }
    bool SubmitFeedbackForm() override;

    // Bound to the menu button: the main menu in builds without a cheat menu, else the cheat menu.
    void MenuButtonPressed();
    // The feedback form's open and close notices.
    void FeedbackFormOpened();
    void FeedbackFormClosed();

    // Video recording without the interface.
    bool ReadyToHideUIForVideo() override;
    void HideUIForVideo() override;
    bool ReadyToShowUIAfterVideo() override;
    void ShowUIAfterVideo() override;

    // Layout: picks the first fitting preset below settingsParent and lays everything out when it
    // is new (by name), forced, or the safe area changed.
    void DeviceDatasHasChanged(const DeviceManager::DeviceData& newDeviceData, bool forceUpdate) override;
    void UpdateDeviceUISettings(IngameUISettings* ingameUISettings) override;
    void UpdateMenuAndSkipButton(IngameUISettings* ingameUISettings);
    // The number of layouts made so far (for tests and the dump).
    int layoutCount() const { return layoutCount_; }

    // Accessors; null when the part is missing.
    ::DialogBox* Dialog();
    ILevelDialogBox* DialogBox() override;
    ::ItemScreen* ItemScreenPart();
    ILevelItemScreen* ItemScreen() override;
    ::GameCover* GameCoverPart();
    ILevelCover* GameCover() override;
    ILevelInventoryBar* InventoryUI();
    Button* MenuButton();
    ::FeedbackManager* FeedbackManager();
    ::CheatMenu* CheatMenu();
    ::SkipButton* SkipButton();
    ::AchievementToast* AchievementToast();
    // The canvas that holds the dialogue box.
    Canvas* ReferenceCanvas();
    ::LevelManager* LevelManager();

    static void Describe(FieldTable<LevelUIManager>& t);

private:
    IngameUISettings* FindSettings(const DeviceManager::DeviceData& deviceData);
    void UpdateCameraLift(IngameUISettings* settings);
    Routine ShowWaitingTextLater();

    Handle<::DialogBox> dialogBox_;
    Handle<::ItemScreen> itemScreen_;
    Handle<::GameCover> gameCover_;
    Handle<::FeedbackManager> feedbackManager_;
    Handle<::SkipButton> skipButton_;
    Handle<::AchievementToast> achievementToast_;
    Handle<::CheatMenu> cheatMenu_;
    Handle<::LevelManager> levelManager_;
    Handle<ILevelInventoryBar> inventoryUI_;
    bool menuButtonLooked_ = false;
    int layoutCount_ = 0;
};
