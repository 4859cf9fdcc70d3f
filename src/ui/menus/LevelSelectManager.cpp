/*
 * Runs the menu's moves as chains of callbacks. A move typically checks that the transition is
 * idle, records the leaving side with ChangeOut, starts a layer animation or a cover fade, and
 * lets the completion callback open the next layer, menu or level. state says what is shown and
 * changes through ChangeMenuState, while transition blocks a second move during the first.
 * Callbacks hold handles in place of raw pointers, since the manager or the level may be gone when
 * an animation ends. SetupBeforeDeviceData opens the first layer, and DeviceDatasHasChanged feeds
 * layout presets to the layers.
 */
#include "ui/menus/LevelSelectManager.h"

#include "core/device/ResolutionManager.h"
#include "core/fade/FadeTool.h"
#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "core/input/InputHandler.h"
#include "core/services/AchievementManager.h"
#include "core/text/TextManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/log/Console.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "ui/level/FeedbackManager.h"
#include "ui/menus/LevelSelectLayerLevel.h"
#include "ui/menus/LevelSelectLayerPlay.h"
#include "ui/menus/LevelSelectTopButtons.h"
#include "ui/menus/MenuManager.h"
#include "ui/settings/MenuUISettings.h"
#include "ui/settings/SettingsLevelSelectAll.h"

HUSH_REGISTER_COMPONENT(LevelSelectManager);

namespace {

constexpr const char* kFilter = "Menu";

::MenuManager* Menus()
{
    // Looked up anew on each call and null when there is no game manager, so callers test the
    // result.
    GameManager* manager = GameManager::Instance();
    return manager ? manager->GetComponent<::MenuManager>() : nullptr;
}

template <class T>
T* FindSettingsForDevice(const DeviceManager::DeviceData* deviceData, GameObject* settingsParent)
{
    return DeviceManager::FirstFittingSettings<T>(deviceData, settingsParent);
}

std::string LevelLine(LevelData* level)
{
    // The moves log their level before anything has checked it, so null must give a text here.
    if (!level) return "none";
    return level->GetCurrentSceneName() + " " + PlayStateName(level->playState);
}

} // namespace

// ---- lookups ----

::GameManager* LevelSelectManager::GameManager()
{
    // The object named "GameManager" is preferred and the singleton is the fallback. The leading
    // :: is needed because this method's name hides the class inside the manager's scope.
    if (!_gameManager) {
        if (Engine* engine = Engine::Current()) _gameManager = engine->FindFirst<::GameManager>({.name = "GameManager"});
        if (!_gameManager) _gameManager = ::GameManager::Instance();
    }
    return _gameManager.Get();
}

LevelSelectLayerLevel* LevelSelectManager::LevelLayer()
{
    if (!_selectionLayer) _selectionLayer = gameObject()->GetComponentInChildren<LevelSelectLayerLevel>(true);
    return _selectionLayer.Get();
}

LevelSelectLayerPlay* LevelSelectManager::PlayLayer()
{
    if (!_playLayer) _playLayer = gameObject()->GetComponentInChildren<LevelSelectLayerPlay>(true);
    return _playLayer.Get();
}

::TextManager* LevelSelectManager::TextManager()
{
    if (!_textManager) _textManager = GetComponent<::TextManager>();
    return _textManager.Get();
}

FadeTool* LevelSelectManager::Cover()
{
    if (FadeTool* authored = cover.Get()) return authored;
    // The child found by name is kept in _cover and not written to the authored field, so a cover
    // assigned later still takes precedence on the next call.
    if (!_cover)
        if (GameObject* child = gameObject()->FindChild("Cover")) _cover = child->GetComponent<FadeTool>();
    return _cover.Get();
}

FeedbackManager* LevelSelectManager::Feedback()
{
    if (!_fm) _fm = gameObject()->GetComponentInChildren<FeedbackManager>();
    return _fm.Get();
}

bool LevelSelectManager::IsLevelSelectScene()
{
    ::MenuManager* menus = Menus();
    LoadedScene* scene = gameObject()->scene();
    return menus && scene && scene->name() == menus->MenuNameFromType(MenuType::LevelSelect);
}

SettingsLevelSelectAll* LevelSelectManager::SharedSettings()
{
    // A search that finds nothing is not remembered, so the next call tries again. Outside the
    // level select scene the answer is null, and the moves that read a duration from here then use
    // 0.2 seconds.
    if (SettingsLevelSelectAll* live = _settings.Get()) return live;
    if (!IsLevelSelectScene()) return nullptr;
    _settings = gameObject()->GetComponentInChildren<SettingsLevelSelectAll>();
    return _settings.Get();
}

// ---- lifecycle ----

void LevelSelectManager::Awake()
{
    if (testState) {
        Debug::LogWarning("LevelSelectManagerTesting is on");
    } else {
        // SetupBeforeDeviceData reads both fields, so clearing them here keeps authored test
        // values from taking effect. With testState off, an authored levelToTest of 4 becomes -1
        // and a current level that is already set is kept.
        levelToTest = -1;
        startOnPlayLayer = false;
    }
    transition.Reset();
}

void LevelSelectManager::Start()
{
    ::GameManager* manager = GameManager();
    BuildSettings* build = manager ? manager->ChosenBuildSettings() : nullptr;
    // A second loaded scene is enough to remove the feedback button, even when the build asks for
    // it. Without build settings the button is left as it is.
    if (build && (!build->showFeedbackButton || SceneManager::sceneCount() > 1))
        if (FeedbackManager* feedback = Feedback()) feedback->DeactivateAll();
    if (Application::isMobilePlatform() && manager && manager->CurrentLevel())
        if (LevelSelectLayerLevel* layer = LevelLayer()) layer->AddCancelButton(manager->CurrentLevel()->IsLoaded());
}

void LevelSelectManager::Update()
{
    ::MenuManager* menus = Menus();
    if (!menus || !menus->IsActiveScene(MenuType::LevelSelect) || Screen::deviceType() != DeviceType::Desktop) return;
    // Escape is ignored while a move runs, but the screen-switch keys are still tested then,
    // because the failed first condition falls through to the second.
    if (!transition.IsInProgress() && InputHandler::EscapeKeyPressed()) {
        EscapePressed();
    } else if (::MenuManager::ScreenSwitchKeysPressed() && menus->CanSwitchScreen()) {
        if (ResolutionManager* resolution = ResolutionManager::Instance()) resolution->SwitchBetweenFullScreenAndWindowed();
    }
}

// ---- called by the menu manager ----

void LevelSelectManager::SetupBeforeDeviceData()
{
    ::MenuManager* menus = Menus();
    // The authored duration is replaced here, so the cover fades and the opening of a layer follow
    // the menu manager's fade time, or 0.2 seconds without one.
    layerChangeDuration = menus ? menus->menuFadeTime : 0.2f;
    setupDone = true;
    // Going back to None first makes the opening below start from None, since both GoTo methods
    // pass the old state to the layer's transition.
    ChangeMenuState(LevelSelectState::None);
    ::GameManager* manager = GameManager();
    if (manager && (levelToTest >= 0 || !manager->CurrentLevel())) {
        // A level to test outside the list, or a list shorter than two levels, falls back to the
        // nearest level there is.
        const int count = manager->NumberOfLevels();
        // With three levels, a levelToTest of 7 gives index 2. Without a test level the wish is
        // index 1, which becomes 0 when the list holds a single level. An empty list gives -1.
        const int index = count > 0 ? Mathf::Clamp(levelToTest >= 0 ? levelToTest : 1, 0, count - 1) : -1;
        if (LevelData* level = manager->GetLevelDataFromIndex(index)) {
            manager->SetCurrentLevel(level);
            // Remembered apart from the current level because the direct start on the play layer
            // below depends on it. A current level that was already set, with levelToTest at -1,
            // does not pass through here.
            testLevel_ = level;
        }
    }
    LevelData* current = manager ? manager->CurrentLevel() : nullptr;
    if (LevelSelectLayerLevel* layer = LevelLayer()) layer->InitialLevelSetup(current);
    if (LevelSelectLayerPlay* play = PlayLayer()) play->InitialSetup();
    if (startOnPlayLayer && testLevel_) {
        LevelSelectLayerLevel* layer = LevelLayer();
        // This start skips the level layer's leaving animation, so its ZoomOut look is set
        // directly before the play layer opens.
        if (layer) layer->SetLayout(LevelSelectLayout::Type::ZoomOut);
        const SpriteAsset* sprite = layer ? layer->GetPlaySprite() : nullptr;
        GoToPlayLayer(testLevel_.Get(), sprite ? *sprite : SpriteAsset());
    } else {
        GoToLevelLayer();
    }
}

void LevelSelectManager::DeviceDatasHasChanged(const DeviceManager::DeviceData* deviceData, bool safeAreaNeedsUpdate)
{
    // The level select preset and the top button preset are handled one after the other, and
    // either can change without the other. Both are handed out again when the safe area has
    // changed, even if the preset is the same.
    ++deviceDataUpdates;
    lastSafeAreaNeedsUpdate = safeAreaNeedsUpdate;
    if (auto* preset = FindSettingsForDevice<SettingsLevelSelectSpecific>(deviceData, levelSelectSettingsParent.Get())) {
        // This preset is compared by content, so a different settings object with equal values
        // causes no update. The top button preset further down is compared by identity.
        if (!preset->Equals(currentLevelSelectSettings.Get()) || safeAreaNeedsUpdate) {
            Console::Log(kFilter, "<color=blue>" + preset->ToString() + "</color> " + name());
            currentLevelSelectSettings = preset;
            LevelSelectLayerLevel* layer = LevelLayer();
            // A layer that is switched off is skipped here. It gets the stored preset when
            // GoToLevelLayer or GoToPlayLayer switches it on, which is why the preset is stored
            // first.
            if (layer && layer->gameObject()->activeInHierarchy()) layer->UpdateDeviceUISettings(preset);
            LevelSelectLayerPlay* play = PlayLayer();
            if (play && play->gameObject()->activeInHierarchy()) play->UpdateDeviceUISettings(preset);
        }
        // The version button and the feedback button are refreshed whenever a preset fits the
        // device, even one equal to the current preset.
        if (GameObject* version = buildVersionButton.Get())
            if (auto* button = version->GetComponent<ILevelSelectBuildVersion>()) button->UpdateDeviceUISettings();
        ::GameManager* manager = GameManager();
        BuildSettings* build = manager ? manager->fullGameBuild.Get() : nullptr;
        if (build && build->showFeedbackButton)
            if (FeedbackManager* feedback = Feedback()) feedback->UpdateDeviceUISettings(preset);
    }
    auto* top = FindSettingsForDevice<SettingsTopButtons>(deviceData, menuButtonsSettingsParent.Get());
    if (!top || (top == currentMenuButtonsSettings.Get() && !safeAreaNeedsUpdate)) return;
    if (Application::isEditor()) Console::Log(kFilter, "<color=green>" + top->ToString() + "</color>");
    currentMenuButtonsSettings = top;
    // Unlike the level select preset, this one goes to both layers whether they are active or not,
    // as neither GoTo method hands it over later.
    if (LevelSelectLayerLevel* layer = LevelLayer()) layer->UpdateDeviceUISettings(top);
    if (LevelSelectLayerPlay* play = PlayLayer()) play->UpdateDeviceUISettings(top);
}

void LevelSelectManager::FadeCoverOut()
{
    if (transition.IsInProgress()) return;
    // Before setup the state is None and there is no layer to record as coming in, so the fade
    // then runs without marking the transition.
    if (state != LevelSelectState::None) transition.ChangeIn(state);
    FadeTool* tool = Cover();
    Handle<LevelSelectManager> self(this);
    // Switching the cover's object off pairs with CoverAndThen, which takes an inactive object as
    // the sign that the alpha must be brought to its minimum first.
    auto done = [self] {
        LevelSelectManager* me = self.Get();
        if (!me) return;
        me->transition.Reset();
        if (FadeTool* c = me->Cover()) c->gameObject()->SetActive(false);
    };
    // Without a cover the completion runs at once, otherwise the ChangeIn above would stay
    // recorded and block later moves.
    if (tool)
        tool->StartFadeOut(done, layerChangeDuration);
    else
        done();
    LevelSelectLayerLevel* layer = LevelLayer();
    if (layer && layer->gameObject()->activeInHierarchy())
        if (ILevelSelectTopButtons* top = layer->TopButtonGroup()) top->RemoveInteractionsForTime(topButtonInactiveForTime);
}

void LevelSelectManager::LevelsUnloaded()
{
    levelsUnloaded = true;
    if (GameObject* camera = menuCamera.Get()) camera->SetActive(true);
    if (GameObject* events = eventSystem.Get()) events->SetActive(true);
}

void LevelSelectManager::CoverAndThen(std::function<void()> then)
{
    // Without a cover, then runs before this method returns. Callers therefore record their
    // ChangeOut before the call, because the callback may already reset it.
    FadeTool* tool = Cover();
    if (!tool) {
        then();
        return;
    }
    // The alpha is set before the object is switched on, so the cover does not appear for a moment
    // with the alpha of its last use. A cover that is already active is not reset here.
    if (!tool->gameObject()->activeSelf()) {
        tool->SetToMinAlpha();
        tool->gameObject()->SetActive(true);
    }
    tool->StartFadeIn(false, std::move(then), layerChangeDuration);
}

void LevelSelectManager::GoToGameWithCoverFade()
{
    if (transition.IsInProgress()) return;
    // Recorded before the fade starts, so a second press during the fade is refused by the guard
    // above.
    transition.ChangeOut(LevelSelectState::Level);
    Handle<LevelSelectManager> self(this);
    CoverAndThen([self] {
        LevelSelectManager* me = self.Get();
        if (!me) return;
        me->transition.Reset();
        ::GameManager* manager = me->GameManager();
        // Back to a level still loaded under the menu: it is taken up where it was left. Going
        // through GoToGame would restart level 0 and lose her place.
        if (manager && manager->AnyLevelsLoaded()) {
            me->ChangeMenuState(LevelSelectState::Game);
            // UnloadMenus comes last on this path, and nothing of this manager is touched after
            // it.
            if (IGameMenus* menus = manager->MenuManager()) menus->UnloadMenus();
            return;
        }
        me->GoToGame(manager ? manager->CurrentLevel() : nullptr, PlayOptions::Play);
    });
}

// ---- bound to buttons ----

void LevelSelectManager::CancelPressed()
{
    // One button has three meanings: on the play layer it goes back to the level layer, elsewhere
    // on mobile it returns to the game, and elsewhere on other platforms it opens the exit menu.
    if (state == LevelSelectState::Play) {
        PlayLayerCancelClicked();
        return;
    }
    if (Application::isMobilePlatform()) {
        GoToGameWithCoverFade();
        return;
    }
    Console::Log(kFilter, "CancelPressed");
    Exit();
}

void LevelSelectManager::PlayLayerCancelClicked()
{
    if (state != LevelSelectState::Play || transition.IsInProgress()) return;
    LevelSelectLayerPlay* play = PlayLayer();
    if (!play) return;
    Handle<LevelSelectManager> self(this);
    // The play layer animates away while it is still active, and GoToLevelLayer switches it off
    // only in the callback. state stays Play until then.
    play->StartAndChooseTransition(LevelSelectState::Play, LevelSelectState::Level, layerChangeDuration, [self] {
        if (LevelSelectManager* me = self.Get()) me->GoToLevelLayer();
    });
}

void LevelSelectManager::GoToDisplayMenu()
{
    if (transition.IsInProgress()) return;
    transition.ChangeOut(LevelSelectState::Display);
    HideFeedbackForm();
    Handle<LevelSelectManager> self(this);
    // The menu is added before the reset, so the transition still counts as busy while that
    // happens. state is not changed, which lets a later FadeCoverOut record the same layer as
    // coming in.
    CoverAndThen([self] {
        if (::MenuManager* menus = Menus()) menus->AddDisplayMenu();
        if (LevelSelectManager* me = self.Get()) me->transition.Reset();
    });
}

void LevelSelectManager::Exit()
{
    // Logged ahead of the guard, so presses refused during a move also show in the log.
    Console::Log(kFilter, "LevelSelectManager Exit");
    if (transition.IsInProgress()) return;
    transition.ChangeOut(LevelSelectState::Display);
    HideFeedbackForm();
    Handle<LevelSelectManager> self(this);
    CoverAndThen([self] {
        if (::MenuManager* menus = Menus()) menus->AddExitMenu();
        if (LevelSelectManager* me = self.Get()) me->transition.Reset();
    });
}

void LevelSelectManager::ShowAchivements()
{
    ::GameManager* manager = GameManager();
    if (::AchievementManager* achievements = manager ? manager->AchievementManager() : nullptr)
        achievements->ShowAchievementsPage();
}

void LevelSelectManager::ToggleAudio(GameObject* audioToggle)
{
    auto* toggle = audioToggle ? audioToggle->GetComponent<ILevelSelectAudioToggle>() : nullptr;
    ::GameManager* manager = GameManager();
    // A toggle that is not ready stops the call before the flag is flipped, which keeps the flag
    // and the button in step.
    if (!toggle || !manager || !toggle->ButtonReady()) return;
    // The game manager holds the setting and the button is only told the new value. Flipping after
    // the MuteAudio call would show the old one.
    manager->audioIsMuted = !manager->audioIsMuted;
    toggle->MuteAudio(manager->audioIsMuted);
}

// ---- moves of the layers ----

void LevelSelectManager::GoFromLevelLayerToPlayLayer(LevelData* level, const SpriteAsset& levelImage)
{
    if (transition.IsInProgress()) return;
    ::GameManager::BetaDebug("GoFromLevelLayerToPlayLayer " + LevelLine(level));
    transition.ChangeOut(LevelSelectState::Level);
    SettingsLevelSelectAll* shared = SharedSettings();
    Handle<LevelSelectManager> self(this);
    // The callback can run long after this call returns, so it holds a handle to the level and its
    // own copy of the image, not the reference parameter.
    Handle<LevelData> chosen(level);
    SpriteAsset image = levelImage;
    auto done = [self, chosen, image] {
        if (LevelSelectManager* me = self.Get()) me->GoToPlayLayer(chosen.Get(), image);
    };
    // The leaving animation takes its length from the shared settings, not from this manager's
    // layerChangeDuration, which times the opening that follows. Without a level layer the play
    // layer opens at once.
    if (LevelSelectLayerLevel* layer = LevelLayer())
        layer->StartAndChooseTransition(LevelSelectState::Level, LevelSelectState::Play,
                                        shared ? shared->layerChangeDuration : 0.2f, done);
    else
        done();
}

void LevelSelectManager::GoFromLevelLayerToGame(LevelData* selectedLevel, PlayOptions options)
{
    if (transition.IsInProgress()) return;
    ::GameManager::BetaDebug("GoFromLevelLayerToGame " + LevelLine(selectedLevel));
    transition.ChangeOut(LevelSelectState::Level);
    SettingsLevelSelectAll* shared = SharedSettings();
    Handle<LevelSelectManager> self(this);
    Handle<LevelData> chosen(selectedLevel);
    // options is captured by value and reaches GoToGame unchanged, where it decides between
    // loading and restarting the level.
    auto done = [self, chosen, options] {
        if (LevelSelectManager* me = self.Get()) me->GoToGame(chosen.Get(), options);
    };
    if (LevelSelectLayerLevel* layer = LevelLayer())
        layer->StartAndChooseTransition(LevelSelectState::Level, LevelSelectState::Game,
                                        shared ? shared->layerChangeDuration : 0.2f, done);
    else
        done();
}

void LevelSelectManager::GoFromPlayLayerToGame(LevelData* selectedLevel, PlayOptions options)
{
    if (transition.IsInProgress()) return;
    ::GameManager::BetaDebug("GoFromPlayLayerToGame " + LevelLine(selectedLevel));
    transition.ChangeOut(LevelSelectState::Play);
    SettingsLevelSelectAll* shared = SharedSettings();
    Handle<LevelSelectManager> self(this);
    Handle<LevelData> chosen(selectedLevel);
    auto done = [self, chosen, options] {
        if (LevelSelectManager* me = self.Get()) me->GoToGame(chosen.Get(), options);
    };
    // The counterpart of GoFromLevelLayerToGame: here the play layer is the one showing, so it is
    // the one that animates away before the level starts.
    if (LevelSelectLayerPlay* play = PlayLayer())
        play->StartAndChooseTransition(LevelSelectState::Play, LevelSelectState::Game,
                                       shared ? shared->layerChangeDuration : 0.2f, done);
    else
        done();
}

// ---- internal ----

void LevelSelectManager::EscapePressed()
{
    ::GameManager* manager = GameManager();
    // A loaded level takes precedence over the shown layer, so Escape on the play layer then
    // returns to the game and not to the level layer.
    if (manager && manager->AnyLevelsLoaded())
        GoToGameWithCoverFade();
    else
        CancelPressed();
}

void LevelSelectManager::GoToLevelLayer()
{
    // Only a running fade-in refuses the call. A test for any transition would be too strict for a
    // method that also runs as the completion of a move.
    if (transition.FadeInInProgress()) return;
    transition.ChangeIn(LevelSelectState::Level);
    if (LevelSelectLayerPlay* play = PlayLayer()) play->gameObject()->SetActive(false);
    LevelSelectLayerLevel* layer = LevelLayer();
    // With no layer to animate, no callback would come to end the fade-in recorded above, so it is
    // reset here and the state is still set.
    if (!layer) {
        transition.Reset();
        ChangeMenuState(LevelSelectState::Level);
        return;
    }
    layer->gameObject()->SetActive(true);
    layer->SetUpLayer();
    if (ILevelSelectTopButtons* top = layer->TopButtonGroup()) top->RemoveInteractionsForTime(topButtonInactiveForTime);
    // The layer may have been inactive when the preset last changed, so it is handed over on each
    // opening. It can still be null before the first device data arrives.
    if (SettingsLevelSelectSpecific* preset = currentLevelSelectSettings.Get()) layer->UpdateDeviceUISettings(preset);
    Handle<LevelSelectManager> self(this);
    // state is read here as the side being left, so ChangeMenuState has to follow this call. It is
    // None on the first opening and Play on the way back from the play layer.
    layer->StartAndChooseTransition(state, LevelSelectState::Level, layerChangeDuration, [self] {
        if (LevelSelectManager* me = self.Get()) me->transition.Reset();
    });
    ChangeMenuState(LevelSelectState::Level);
}

void LevelSelectManager::GoToPlayLayer(LevelData* level, const SpriteAsset& playImage)
{
    if (transition.FadeInInProgress()) return;
    LevelSelectLayerPlay* play = PlayLayer();
    // The move that led here may have recorded a ChangeOut, and the reset lets the menu accept
    // further moves.
    if (!play) {
        transition.Reset();
        return;
    }
    play->gameObject()->SetActive(true);
    // The level and the preset are applied before the transition starts, so the animation works on
    // the layer that was chosen for this level.
    play->ChooseLayerAndSetLevel(level, playImage);
    play->UpdateDeviceUISettings(currentLevelSelectSettings.Get());
    Handle<LevelSelectManager> self(this);
    // As in GoToLevelLayer, the old state is passed before it is replaced. It is Level after a
    // move from the level layer and None on a direct start.
    play->StartAndChooseTransition(state, LevelSelectState::Play, layerChangeDuration, [self] {
        if (LevelSelectManager* me = self.Get()) me->transition.Reset();
    });
    ChangeMenuState(LevelSelectState::Play);
    // The level layer goes off only after the play layer is on, and the feedback form closes along
    // with it.
    if (LevelSelectLayerLevel* layer = LevelLayer()) layer->gameObject()->SetActive(false);
    HideFeedbackForm();
}

void LevelSelectManager::HideFeedbackForm()
{
    if (FeedbackManager* feedback = Feedback()) feedback->FeedbackFormHide();
}

void LevelSelectManager::GoToGame(LevelData* level, PlayOptions buttonType)
{
    ChangeMenuState(LevelSelectState::Game);
    ::GameManager* manager = GameManager();
    if (!manager || !level) {
        Debug::LogError("LevelSelectManager has no level to go to");
        return;
    }
    // Level number 0 is restarted whatever the button says. Play or Continue on level 3 goes to
    // LoadLevelFromMenu, while Restart on level 3, or Play on level 0, goes to RestartLevel.
    if (buttonType != PlayOptions::Restart && level->levelNum != 0)
        manager->LoadLevelFromMenu(level);
    else
        manager->RestartLevel(level, true);
}

void LevelSelectManager::ChangeMenuState(LevelSelectState newState)
{
    // Setting the current state again does nothing, so the log shows real changes only. The line
    // is written before the assignment because it needs the old value.
    if (newState == state) return;
    Console::Log(kFilter, "LevelSelectManager ChangeMenuState new " + LevelSelectStateName(newState) + " old " +
                              LevelSelectStateName(state) + " " + name());
    state = newState;
}

void LevelSelectManager::Describe(FieldTable<LevelSelectManager>& t)
{
    // Registers the authored fields and the operations that can be called by name. Run-time values
    // such as state, transition and testLevel_ are left out, so a new authored field or button
    // operation has to be added here as well.
    t.Field("layerChangeDuration", &LevelSelectManager::layerChangeDuration, ContentRanges::kSeconds);
    t.Field("topButtonInactiveForTime", &LevelSelectManager::topButtonInactiveForTime, ContentRanges::kSeconds);
    t.Field("testState", &LevelSelectManager::testState);
    t.Field("startOnPlayLayer", &LevelSelectManager::startOnPlayLayer);
    t.Field("levelToTest", &LevelSelectManager::levelToTest);
    t.Field("levelSelectSettingsParent", &LevelSelectManager::levelSelectSettingsParent);
    t.Field("menuButtonsSettingsParent", &LevelSelectManager::menuButtonsSettingsParent);
    t.Field("buildVersionButton", &LevelSelectManager::buildVersionButton);
    t.Field("cover", &LevelSelectManager::cover);
    t.Field("menuCamera", &LevelSelectManager::menuCamera);
    t.Field("eventSystem", &LevelSelectManager::eventSystem);
    t.Method("FadeCoverOut", &LevelSelectManager::FadeCoverOut);
    t.Method("GoToGameWithCoverFade", &LevelSelectManager::GoToGameWithCoverFade);
    t.Method("CancelPressed", &LevelSelectManager::CancelPressed);
    t.Method("PlayLayerCancelClicked", &LevelSelectManager::PlayLayerCancelClicked);
    t.Method("GoToDisplayMenu", &LevelSelectManager::GoToDisplayMenu);
    t.Method("Exit", &LevelSelectManager::Exit);
    t.Method("ShowAchivements", &LevelSelectManager::ShowAchivements);
    t.Method("ToggleAudio", &LevelSelectManager::ToggleAudio);
}
