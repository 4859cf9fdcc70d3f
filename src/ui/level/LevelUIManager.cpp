/*
 * Coordinates the interface of one level: it finds the parts below its object on first use and
 * passes the level's requests on to them. Dialogue lines that arrive while the item screen is up
 * are parked in the dialogue box; the tap that hides the screen starts a routine that shows them
 * after timeScreenToDialog seconds. A device change picks a preset and hands it to the parts, the
 * camera lift and the corner buttons. Parts may be missing, so callers test each lookup for null.
 * Start hands the achievement toast to a manager that outlives the level, and OnDestroy takes it
 * back.
 */
#include "ui/level/LevelUIManager.h"

#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/input/UserInput.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "core/services/AchievementManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/StateDump.h"
#include "platform/graphics/Camera.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectTransform.h"
#include "ui/level/AchievementToast.h"
#include "ui/level/CheatMenu.h"
#include "ui/level/FeedbackForm.h"
#include "ui/level/FeedbackManager.h"
#include "ui/level/GameCover.h"
#include "ui/level/ItemScreen.h"
#include "ui/level/LevelUIParts.h"
#include "ui/level/SafeAreaManager.h"
#include "ui/level/SkipButton.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>

HUSH_REGISTER_COMPONENT(LevelUIManager);

namespace {

// Compares exactly, without a tolerance, so the smallest change of the safe area counts as a new
// one and triggers a layout.
bool SameRect(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Null without a game manager or chosen settings. Callers then hide nothing: the menu and feedback
// buttons stay as content left them.
BuildSettings* Build()
{
    GameManager* gm = GameManager::Instance();
    return gm ? gm->ChosenBuildSettings() : nullptr;
}

// The level interface of the loaded level; null outside a level.
LevelUIManager* CurrentInterface()
{
    LevelContext* level = LevelContext::Current();
    return level ? level->Interface<LevelUIManager>() : nullptr;
}

// The dump has its own words for the states: VisibleCannotHide is written as "Showing". The last
// return covers a value outside the enum.
const char* DialogStateName(DialogBox::State state)
{
    switch (state) {
    case DialogBox::State::VisibleCannotHide: return "Showing";
    case DialogBox::State::Visible: return "Visible";
    case DialogBox::State::Hiding: return "Hiding";
    case DialogBox::State::Hidden: return "Hidden";
    }
    return "Hidden";
}

// The button the box shows: "Continue", "Cancel", or "" when neither is on.
std::string ShownButton(const DialogBox& box)
{
    auto on = [](const Handle<Button>& b) { return b && b->gameObject()->activeInHierarchy(); };
    if (on(box.continueButton)) return "Continue";
    if (on(box.cancelButton)) return "Cancel";
    return "";
}

// The providers capture nothing and look the current interface up at each dump, so they hold no
// pointer to a level that has ended and answer null outside a level.
void RegisterInterfaceDump()
{
    StateDump::SetProvider("dialog", [] {
        LevelUIManager* ui = CurrentInterface();
        DialogBox* box = ui ? ui->Dialog() : nullptr;
        if (!box) return nlohmann::ordered_json(nullptr);
        nlohmann::ordered_json out;
        out["state"] = DialogStateName(box->state);
        const Text* text = box->DialogText();
        const Image* head = box->HeadImage();
        out["text"] = text ? text->text : std::string();
        // The head is judged by its own switch, not by its parents, so its sprite name is still
        // written while a parent object is off. ShownButton, in contrast, needs the whole chain of
        // parents active.
        out["head"] = head && head->gameObject()->activeSelf() ? head->sprite.name() : std::string();
        out["button"] = ShownButton(*box);
        return out;
    });
    StateDump::SetProvider("itemScreen", [] {
        LevelUIManager* ui = CurrentInterface();
        ItemScreen* screen = ui ? ui->ItemScreenPart() : nullptr;
        if (!screen) return nlohmann::ordered_json(nullptr);
        nlohmann::ordered_json out;
        out["visible"] = screen->ScreenVisible();
        // The headline keeps its last string after the screen is hidden, so this names the object
        // on show only while "visible" is true.
        out["object"] = screen->headlineText ? screen->headlineText->text : std::string();
        return out;
    });
}

} // namespace

void LevelUIManager::Describe(FieldTable<LevelUIManager>& t)
{
    t.Field("settingsParent", &LevelUIManager::settingsParent);
    t.Field("menuButton", &LevelUIManager::menuButton);
    t.Field("timeScreenToDialog", &LevelUIManager::timeScreenToDialog, ContentRanges::kSeconds);
    t.Method("MenuButtonPressed", &LevelUIManager::MenuButtonPressed);
    t.Method("FeedbackFormOpened", &LevelUIManager::FeedbackFormOpened);
    t.Method("FeedbackFormClosed", &LevelUIManager::FeedbackFormClosed);
    t.Method("HideDialog", &LevelUIManager::HideDialog);
    t.Method("HideAndReset", &LevelUIManager::HideAndReset);
    t.Method("DialogHideTextAndHead", &LevelUIManager::DialogHideTextAndHead);
}

void LevelUIManager::Start()
{
    BuildSettings* build = Build();
    // Buttons are switched off only when build settings exist and say so.
    if (build && !build->showMenuButton)
        if (Button* button = MenuButton()) button->gameObject()->SetActive(false);
    if (build && !build->showFeedbackButton)
        if (::FeedbackManager* feedback = FeedbackManager()) feedback->DeactivateAll();
    if (GameManager* gm = GameManager::Instance())
        if (::AchievementManager* achievements = gm->AchievementManager()) achievements->SetAchievementToast(AchievementToast());
    RegisterInterfaceDump();
}

void LevelUIManager::OnDestroy()
{
    // The achievement manager outlives the level; it must not keep the level's toast.
    if (!achievementToast_) return;
    // The test above reads the cached handle instead of calling AchievementToast(), so no search
    // through the children starts while the object is being destroyed.
    if (GameManager* gm = GameManager::Instance())
        if (::AchievementManager* achievements = gm->AchievementManager()) achievements->SetAchievementToast(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Lookups

::DialogBox* LevelUIManager::Dialog()
{
    // The search repeats while the handle is empty, so a box that becomes active later is still
    // found. The false argument leaves inactive objects out of the search, but a box once cached
    // is returned even when it is switched off afterwards. The item screen, cover and feedback
    // manager follow the same pattern.
    if (!dialogBox_) dialogBox_ = gameObject()->GetComponentInChildren<::DialogBox>(false);
    return dialogBox_.Get();
}

ILevelDialogBox* LevelUIManager::DialogBox() { return Dialog(); }

::ItemScreen* LevelUIManager::ItemScreenPart()
{
    if (!itemScreen_) itemScreen_ = gameObject()->GetComponentInChildren<::ItemScreen>(false);
    return itemScreen_.Get();
}

ILevelItemScreen* LevelUIManager::ItemScreen() { return ItemScreenPart(); }

::GameCover* LevelUIManager::GameCoverPart()
{
    if (!gameCover_) gameCover_ = gameObject()->GetComponentInChildren<::GameCover>(false);
    return gameCover_.Get();
}

ILevelCover* LevelUIManager::GameCover() { return GameCoverPart(); }

ILevelInventoryBar* LevelUIManager::InventoryUI()
{
    // The true argument finds the bar even while it is switched off, as with the skip button and
    // the toast.
    if (!inventoryUI_) inventoryUI_ = gameObject()->GetComponentInChildren<ILevelInventoryBar>(true);
    return inventoryUI_.Get();
}

Button* LevelUIManager::MenuButton()
{
    // A button assigned in content wins. Otherwise the child is searched for once; the flag keeps
    // a level without a menu button from repeating the search at each call, such as each walking
    // check.
    if (!menuButton && !menuButtonLooked_) {
        menuButtonLooked_ = true;
        if (GameObject* child = gameObject()->FindChild("MenuButton")) menuButton = child->GetComponentInChildren<Button>(true);
    }
    return menuButton.Get();
}

::FeedbackManager* LevelUIManager::FeedbackManager()
{
    if (!feedbackManager_) feedbackManager_ = gameObject()->GetComponentInChildren<::FeedbackManager>(false);
    return feedbackManager_.Get();
}

::SkipButton* LevelUIManager::SkipButton()
{
    if (!skipButton_) skipButton_ = gameObject()->GetComponentInChildren<::SkipButton>(true);
    return skipButton_.Get();
}

::AchievementToast* LevelUIManager::AchievementToast()
{
    if (!achievementToast_) achievementToast_ = gameObject()->GetComponentInChildren<::AchievementToast>(true);
    return achievementToast_.Get();
}

// The canvas of the dialogue box stands for the whole interface, so without a box there is no
// canvas, and with it no camera lift and no first lookup of the cheat menu.
Canvas* LevelUIManager::ReferenceCanvas()
{
    ::DialogBox* box = Dialog();
    return box ? RectTransform::CanvasOf(*box->gameObject()) : nullptr;
}

::CheatMenu* LevelUIManager::CheatMenu()
{
    // The search starts at the canvas rather than at this object, so the cheat menu may sit beside
    // the manager in the hierarchy.
    if (!cheatMenu_)
        if (Canvas* canvas = ReferenceCanvas()) cheatMenu_ = canvas->gameObject()->GetComponentInChildren<::CheatMenu>(true);
    return cheatMenu_.Get();
}

::LevelManager* LevelUIManager::LevelManager()
{
    // The level manager is not below the interface, so it is looked up across the engine by its
    // tag and then cached.
    if (!levelManager_)
        if (Engine* engine = Engine::Current()) levelManager_ = engine->FindFirst<::LevelManager>(ObjectQuery{.tag = "MainGameObject"});
    return levelManager_.Get();
}

// ---------------------------------------------------------------------------------------------
// Dialogue and the item screen

void LevelUIManager::ShowDialogWhenReady(const std::string& text, DialogButtonType buttonType, const SpriteAsset& talkHead)
{
    ::ItemScreen* screen = ItemScreenPart();
    ::DialogBox* box = Dialog();
    if (!box) return;
    // Both questions are needed. Just after ShowScreen the picture's alpha is at most 0.1 and
    // ScreenVisible is false, but WillBeShown is true; late in a fade out both are false and the
    // line may show at once.
    if (!screen || (!screen->ScreenVisible() && !screen->WillBeShown())) {
        box->ShowDialog(text, talkHead, buttonType);
        return;
    }
    // There is one waiting slot: a second line that arrives before the screen closes replaces the
    // first.
    box->waitingText = text;
    box->waitingDialogImage = talkHead;
    box->waitingButton = buttonType;
}

void LevelUIManager::DialogChangeTextAndHead(const std::string& text, const SpriteAsset& dialogHead, DialogButtonType buttonType)
{
    ::DialogBox* box = Dialog();
    if (!box) return;
    ::ItemScreen* screen = ItemScreenPart();
    // Here a screen that is already fading out does not hold the line back, whereas
    // ShowDialogWhenReady still waits until its picture has nearly faded.
    if (!screen || !screen->ScreenVisible() || screen->IsHidingInProgress()) {
        // A box that is hiding or hidden has to be opened again with the line; one that stays up
        // just swaps its content.
        if (box->IsHiding()) box->ShowDialog(text, dialogHead, buttonType);
        else box->ChangeTextAndHead(text, dialogHead, buttonType);
        return;
    }
    // The line waits for the item screen with its own head and button, so that it shows as sent.
    box->waitingText = text;
    box->waitingDialogImage = dialogHead;
    box->waitingButton = buttonType;
}

void LevelUIManager::DialogHideAndShow(const std::string& text, const SpriteAsset& imageHead, DialogButtonType buttonType, float delay)
{
    if (::DialogBox* box = Dialog()) box->HideOldAndShowNew(text, imageHead, buttonType, delay);
}

void LevelUIManager::DialogHideTextAndHead()
{
    if (::DialogBox* box = Dialog()) box->HideTextAndHead();
}

void LevelUIManager::HideDialog()
{
    ::DialogBox* box = Dialog();
    // Only the fully hidden state is filtered out; a box that is already hiding gets the call
    // again.
    if (box && box->state != ::DialogBox::State::Hidden) box->StartHideAnimation();
}

void LevelUIManager::ShowItemScreen(const ItemScreenContent* content)
{
    if (::ItemScreen* screen = ItemScreenPart()) screen->ShowScreen(content);
}

// ---------------------------------------------------------------------------------------------
// Taps

bool LevelUIManager::HandleUserTapped(UserInput* /*input*/)
{
    // True means the tap is used up. An open feedback form takes each tap without touching the
    // item screen or the dialogue below it.
    if (feedbackFormVisible) return true;
    ::DialogBox* box = Dialog();
    // The item screen comes before the dialogue, so one tap closes the screen and leaves a
    // dialogue box that is also up for the next tap.
    if (::ItemScreen* screen = ItemScreenPart(); screen && screen->ScreenVisible()) {
        screen->StartHideAnimation();
        // The waiting line is tested at the moment of the tap; with no line parked by then, this
        // tap starts no routine.
        if (box && !box->waitingText.empty()) StartRoutine(ShowWaitingTextLater());
        return true;
    }
    // The only way to return false: no form, no item screen and no dialogue took the tap.
    if (!box || box->state == ::DialogBox::State::Hidden) return false;
    box->StartHideAnimation();
    return true;
}

Routine LevelUIManager::ShowWaitingTextLater()
{
    // The wait counts from the tap, not from the end of the fade: with a fade of 0.2 seconds and a
    // wait of 0.5, the line follows 0.3 seconds after the screen is gone. The box is looked up
    // after the wait, because it may have changed meanwhile.
    co_await Wait::Seconds{timeScreenToDialog};
    if (::DialogBox* box = Dialog()) box->ShowWaitingText();
}

// True keeps a tap from becoming a walk target. The menu button is recognised by the selected
// object, the inventory bar by the pointer's position, so the bar blocks even when nothing is
// selected.
bool LevelUIManager::UIBlockForWalking(GameObject* selected)
{
    Button* button = MenuButton();
    if (selected && button && selected == button->gameObject()) return true;
    ILevelInventoryBar* bar = InventoryUI();
    const Vector3 pointer = Input::mousePosition();
    return bar && bar->ContainsPoint(Vector2(pointer.x, pointer.y));
}

// ---------------------------------------------------------------------------------------------
// Buttons and notices

void LevelUIManager::MenuButtonPressed()
{
    BuildSettings* build = Build();
    // Without cheats the button leaves for the menu; with any other setting, or with no build
    // settings at all, it toggles the cheat menu.
    if (build && build->ingameCheatMenu == GameManager::CheatMenu::NoCheat) {
        if (::LevelManager* level = LevelManager()) level->GoToMenu();
        return;
    }
    if (::CheatMenu* cheat = CheatMenu()) cheat->ToggleShowMenu();
}

void LevelUIManager::FeedbackFormOpened()
{
    Debug::Log("FeedbackFormOpened");
    if (::CheatMenu* cheat = CheatMenu()) cheat->HideMenu();
    // From here HandleUserTapped uses up each tap until FeedbackFormClosed clears the flag, so the
    // two calls must come in pairs.
    feedbackFormVisible = true;
}

bool LevelUIManager::SubmitFeedbackForm()
{
    ::FeedbackManager* feedback = FeedbackManager();
    ::FeedbackForm* form = feedback ? feedback->FeedbackForm() : nullptr;
    // False tells the caller that nothing was submitted because the manager or its form is
    // missing.
    if (!form) return false;
    form->Submit();
    return true;
}

void LevelUIManager::FeedbackFormClosed()
{
    feedbackFormVisible = false;
    Debug::Log("FeedbackFormClosed");
}

// ---------------------------------------------------------------------------------------------
// Video

bool LevelUIManager::ReadyToHideUIForVideo()
{
    ::DialogBox* box = Dialog();
    // Without a dialogue box the answer is false, here and in ReadyToShowUIAfterVideo.
    return box && box->ReadyToHideUIForVideo();
}

bool LevelUIManager::ReadyToShowUIAfterVideo()
{
    ::DialogBox* box = Dialog();
    return box && box->ReadyToShowUIAfterVideo();
}

void LevelUIManager::HideUIForVideo()
{
    if (::DialogBox* box = Dialog()) box->HideForVideo();
    // Only the alpha of the button's image goes to 0. The object stays active, so a layout during
    // the video still places it in UpdateMenuAndSkipButton.
    if (Button* button = MenuButton())
        if (Image* image = button->gameObject()->GetComponent<Image>()) image->color.a = 0.0f;
    if (::FeedbackManager* feedback = FeedbackManager()) feedback->HideFeedbackButtonForVideo();
}

void LevelUIManager::ShowUIAfterVideo()
{
    if (::DialogBox* box = Dialog()) box->ShowUIAfterVideo();
    // The image returns to full alpha 1, not to the value it had before the video.
    if (Button* button = MenuButton())
        if (Image* image = button->gameObject()->GetComponent<Image>()) image->color.a = 1.0f;
    if (::FeedbackManager* feedback = FeedbackManager()) feedback->ShowFeedbackButtonAfterVideo();
}

// ---------------------------------------------------------------------------------------------
// Layout

IngameUISettings* LevelUIManager::FindSettings(const DeviceManager::DeviceData& deviceData)
{
    return DeviceManager::FirstFittingSettings<IngameUISettings>(&deviceData, settingsParent.Get());
}

void LevelUIManager::DeviceDatasHasChanged(const DeviceManager::DeviceData& newDeviceData, bool forceUpdate)
{
    IngameUISettings* settings = FindSettings(newDeviceData);
    if (!settings) {
        Debug::LogWarning(TypeName() + " DeviceDatasHasChanged UI Settings are null");
        return;
    }
    Console::Log("Screen", TypeName() + " DeviceDatasHasChanged " + settings->settingsName + " " + settings->gameObject()->name());
    IngameUISettings* current = currentSettings.Get();
    // Presets are compared by name, so two with the same name count as one. The same name, an
    // unchanged safe area and no force skip the layout; a rotation that keeps the preset but moves
    // the safe area still runs it.
    const bool relayout = !current || current->settingsName != settings->settingsName || forceUpdate ||
                          !SameRect(newDeviceData.safeArea, safeArea);
    if (relayout) {
        if (SafeAreaManager* safeAreas = GetComponent<SafeAreaManager>()) safeAreas->UpdateSafeAreas();
        safeArea = Screen::safeArea();
        // Stored before the layout runs. UpdateDeviceUISettings catches its own failures, so a
        // failed layout is not tried again until the preset or safe area changes or an update is
        // forced.
        currentSettings = settings;
        UpdateDeviceUISettings(settings);
    }
    // Runs on each notice, even when the layout above was skipped.
    BuildSettings* build = Build();
    if (build && build->showFeedbackButton)
        if (::FeedbackManager* feedback = FeedbackManager()) feedback->UpdateSettings();
}

void LevelUIManager::UpdateDeviceUISettings(IngameUISettings* ingameUISettings)
{
    if (!ingameUISettings) return;
    try {
        // Counts attempts: a layout that fails further down is included.
        ++layoutCount_;
        GameManager::BetaDebug(TypeName() + " UpdateDeviceUISettings " + ingameUISettings->settingsName);
        ::LevelManager* level = LevelManager();
        // Three cases follow. A tutorial with its own screen receives the preset alone, a tutorial
        // without one gets nothing here, and a level without a tutorial has its parts laid out one
        // by one. The menu and skip buttons are placed in all three.
        ITutorialScene* tutorial = level ? level->GetComponent<ITutorialScene>() : nullptr;
        if (auto* tutorialScreen = dynamic_cast<ILevelTutorialScreen*>(tutorial)) {
            tutorialScreen->UpdateDeviceUISettings(ingameUISettings);
        } else if (!tutorial) {
            if (::DialogBox* box = Dialog()) box->UpdateDeviceUISettings(ingameUISettings);
            if (::ItemScreen* screen = ItemScreenPart()) screen->UpdateDeviceUISettings(ingameUISettings);
            if (::GameCover* cover = GameCoverPart()) cover->UpdateDeviceUISettings(ingameUISettings);
            if (ILevelInventoryBar* bar = InventoryUI()) bar->UpdateDeviceUISettings(ingameUISettings);
            if (::CheatMenu* cheat = CheatMenu()) cheat->UpdateDeviceUISettings(ingameUISettings);
            // The icon interface is found by casting each component on this object, and a second
            // cast asks whether the same component also accepts a preset; one that does not is
            // passed over.
            for (Component* c : gameObject()->GetComponents<Component>())
                if (auto* icons = dynamic_cast<ILevelIcons*>(c))
                    if (auto* settings = dynamic_cast<IUISettings<IngameUISettings>*>(icons)) settings->UpdateDeviceUISettings(ingameUISettings);
            UpdateCameraLift(ingameUISettings);
        }
        UpdateMenuAndSkipButton(ingameUISettings);
    } catch (const std::exception& e) {
        Debug::LogError(TypeName() + " UpdateDeviceUISettings " + gameObject()->name() + " failed: " + e.what());
    }
}

void LevelUIManager::UpdateCameraLift(IngameUISettings* settings)
{
    LevelContext* level = LevelContext::Current();
    ILevelCameraLift* rig = level ? level->Camera<ILevelCameraLift>() : nullptr;
    Camera* camera = Camera::main();
    Canvas* canvas = ReferenceCanvas();
    if (!rig || !camera || !canvas) return;
    // Turns canvas units into screen pixels: a lift of 30 at scale factor 2 is 60 pixels. A
    // world-space canvas counts one unit as one pixel.
    const float perUnit = canvas->renderMode == RenderMode::WorldSpace ? 1.0f : canvas->scaleFactor();
    const Vector2 screenLift(0.0f, settings->cameraLiftY * perUnit);
    const Vector3 a = camera->ScreenToWorldPoint(Vector3(screenLift.x, screenLift.y, 0.0f));
    const Vector3 b = camera->ScreenToWorldPoint(Vector3(0.0f, 0.0f, 0.0f));
    // Subtracting the projected screen origin removes the camera's position and leaves the pure
    // distance in world units.
    const Vector3 worldLift = a - b;
    Console::Log("Camera", "UpdateDeviceUISettings screenLift " + PointText(screenLift) + " worldLift camera calculated " +
                               PointText(Vector2(worldLift.x, worldLift.y)));
    // The rig gets the lift as a share of the orthographic size: 1 world unit at size 5 gives 0.2.
    // The test also prevents a division by zero.
    if (camera->orthographicSize > 0.0f) rig->UpdateLift(worldLift.y / camera->orthographicSize);
}

void LevelUIManager::UpdateMenuAndSkipButton(IngameUISettings* ingameUISettings)
{
    if (!ingameUISettings) return;
    const Rect safe = Screen::safeArea();
    // The strips right of and above the safe area, in pixels. On a screen 2000 wide with a safe
    // area from 100 to 1900, the right strip is 100.
    const Vector2 insetPixels(static_cast<float>(Screen::width()) - (safe.x + safe.width),
                              static_cast<float>(Screen::height()) - (safe.y + safe.height));
    auto place = [&](GameObject& object) {
        RectTransform* rect = object.GetComponent<RectTransform>();
        if (!rect) return;
        // Converts the pixels into the button's local units, so that they can be compared with the
        // preset's margins.
        const Vector2 inset = rect->ScreenToLocalVector(insetPixels);
        Margins margins;
        margins.Copy(ingameUISettings->dialogueMargins);
        // The larger value wins: a preset margin of 20 with an inset of 35 gives 35, while an
        // inset of 0 keeps the 20. The work is done on a copy, so the shared preset stays
        // unchanged for the next layout.
        margins.top = std::max(margins.top, inset.y);
        margins.right = std::max(margins.right, inset.x);
        rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, margins.right, ingameUISettings->buttonSize);
        rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, margins.top, ingameUISettings->buttonSize);
    };
    // The menu button is placed only while active. The skip button is placed even when switched
    // off, so it already sits in its corner when it appears.
    if (Button* button = MenuButton(); button && button->gameObject()->activeInHierarchy()) place(*button->gameObject());
    if (::SkipButton* skip = SkipButton()) place(*skip->gameObject());
}
