/*
 * Runs a level from its covered start to its end: it chooses how the level opens, hands control
 * between the player and the timelines, pauses, and leaves for the menu or the next scene. Awake
 * builds the level context and covers the game; Start then reads the save data and opens with the
 * intro, a saved timeline or plain play. StartTimelineControl and EndTimelineControl pass each
 * change on to the heroine, the inventory and the layers. The ways out fade the sound first and
 * use flags so that repeated calls do nothing. Collaborators are looked up when needed, and a step
 * whose collaborator is absent is skipped.
 */
#include "core/level/LevelManager.h"

#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/game/GameSettings.h"
#include "core/game/IGameMenus.h"
#include "core/game/LevelData.h"
#include "core/game/LogText.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/DiscoverySeams.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelSaveHandler.h"
#include "core/level/LevelSeams.h"
#include "core/level/SaveFinderGameObject.h"
#include "core/timeline/DialogTimelineManager.h"
#include "core/timeline/TimelineManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/StateDump.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

// InputStateName takes its text from this table, for the log lines and the "inputState" dump, so a
// new state needs an entry here too.
HUSH_REGISTER_ENUM(LevelManager::InputState, {{"GameUserInput", LevelManager::InputState::GameUserInput},
                                              {"TimelineInput", LevelManager::InputState::TimelineInput},
                                              {"DialogTimelineInput", LevelManager::InputState::DialogTimelineInput}});
HUSH_REGISTER_COMPONENT(LevelManager);

namespace {

// The sound fades end a little before the waits and covers that go with them.
constexpr float kSoundLead = 0.1f;

// The level manager on the first active object tagged "MainGameObject" that has one, or null.
LevelManager* CurrentLevelManager()
{
    Engine* engine = Engine::Current();
    return engine ? engine->FindFirst<LevelManager>(ObjectQuery{.tag = "MainGameObject"}) : nullptr;
}

void RegisterLevelManagerDump()
{
    // The providers look the manager up at each dump instead of capturing it, so they hold no
    // pointer to a level that has gone. Without a level manager "covered" reads false and
    // "inputState" is an empty string.
    StateDump::SetProvider("covered", [] {
        LevelManager* level = CurrentLevelManager();
        ILevelCover* cover = level ? level->GameCover() : nullptr;
        return nlohmann::ordered_json(cover && cover->IsCovered());
    });
    StateDump::SetProvider("inputState", [] {
        LevelManager* level = CurrentLevelManager();
        return nlohmann::ordered_json(level ? InputStateName(level->GameState()) : std::string());
    });
}

} // namespace

std::string InputStateName(LevelManager::InputState state) { return EnumToString(state); }

// Defined here, where LevelSaveHandler is a complete type, because the unique_ptr that owns it
// needs that to delete it.
LevelManager::LevelManager() = default;
LevelManager::~LevelManager() = default;

void LevelManager::Describe(FieldTable<LevelManager>& t)
{
    t.Field("useIntroTimeline", &LevelManager::useIntroTimeline);
    t.Field("introStartPosition", &LevelManager::introStartPosition);
    t.Field("introTimeline", &LevelManager::introTimeline);
    t.Field("introRoomAfterTimeline", &LevelManager::introRoomAfterTimeline);
    t.Field("introAmbienceFadeInTime", &LevelManager::introAmbienceFadeInTime, ContentRanges::kSeconds);
    t.Field("demoEndScene", &LevelManager::demoEndScene);
    t.Field("goToNextScene", &LevelManager::goToNextScene);
    t.Field("deactivateOnRelease", &LevelManager::deactivateOnRelease);
    t.Method("ToggleUIForVideo", &LevelManager::ToggleUIForVideo);
    t.Method("InsertMCAfterTimeline", &LevelManager::InsertMCAfterTimeline);
    t.Method("PauseGame", &LevelManager::PauseGame);
    t.Method("UnPauseGame", &LevelManager::UnPauseGame);
    t.Method("TestTweenWithName", &LevelManager::TestTweenWithName);
    t.Method("ResetScene", &LevelManager::ResetScene);
}

void LevelManager::TestTweenWithName(const std::string& tweenName) { Debug::Log("TestTweenWithName " + tweenName); }

::GameManager* LevelManager::GameManager()
{
    // A failed search is noted in gameManagerMiss_, and while that note holds the answer is null
    // without another search. Callers must therefore accept null.
    if (gameManager || gameManagerMiss_.Holds()) return gameManager.Get();
    if (Engine* engine = Engine::Current()) gameManager = engine->FindFirst<::GameManager>(ObjectQuery{.name = "GameManager"});
    if (!gameManager) gameManagerMiss_.Take();
    return gameManager.Get();
}

LevelSaveHandler* LevelManager::LevelSave()
{
    // Made at the first ask, and IsLevelSaveable is read only at that moment: a later change of
    // the current level does not reach the handler.
    if (!_levelSaveManager) _levelSaveManager = std::make_unique<LevelSaveHandler>(this, IsLevelSaveable());
    return _levelSaveManager.get();
}

void LevelManager::FindSaveables()
{
    if (saveablesFound_) return;
    // Set before the gathering, so that an ask made while it runs returns at once instead of
    // starting a second one.
    saveablesFound_ = true;
    GatherSaveables();
}

const std::vector<Handle<SaveFinderGameObject>>& LevelManager::SaveableOutsideLayer()
{
    FindSaveables();
    return saveableOutsideLayer;
}

const std::vector<Handle<SaveFinderMusicObject>>& LevelManager::SaveableMusic()
{
    FindSaveables();
    return saveableMusic;
}

BuildSettings* LevelManager::Settings()
{
    ::GameManager* gm = GameManager();
    return gm ? gm->ChosenBuildSettings() : nullptr;
}

ILevelInterface* LevelManager::UIManager()
{
    // The handle is kept between calls and searched for again only while it is empty, so an
    // interface that appears later is still found.
    if (!uiManager)
        if (Engine* engine = Engine::Current()) uiManager = engine->FindFirst<ILevelInterface>(ObjectQuery{.tag = "GameUI"});
    return uiManager.Get();
}

ILevelCover* LevelManager::GameCover()
{
    ILevelInterface* ui = UIManager();
    return ui ? ui->GameCover() : nullptr;
}

ILevelDiscovery* LevelManager::DiscoveredHandler() { return GetComponent<ILevelDiscovery>(); }

ILevelLayers* LevelManager::GameLayers()
{
    if (!gameLayers_)
        if (Engine* engine = Engine::Current()) gameLayers_ = engine->FindFirst<ILevelLayers>(ObjectQuery{.name = "GameLayers"});
    return gameLayers_.Get();
}

::TimelineManager* LevelManager::TimelineManager() { return GetComponent<::TimelineManager>(); }
::DialogTimelineManager* LevelManager::DialogTimelineManager() { return GetComponent<::DialogTimelineManager>(); }
ILevelSound* LevelManager::Sound() { return GetComponent<ILevelSound>(); }

LevelManager::FadeTimes LevelManager::Times()
{
    FadeTimes times;
    ::GameManager* gm = GameManager();
    // Without a game manager or its settings the times stay as FadeTimes sets them up, so callers
    // need no test of their own.
    if (const ::GameSettings* settings = gm ? gm->GameSettings() : nullptr) {
        times.levelStartCover = settings->levelStartCoverFadeTime;
        times.levelStartAudio = settings->levelStartAudioFadeInTime;
        times.gotoMenu = settings->GotoMenuFadeTime;
        times.room = settings->roomFadeTime;
    }
    return times;
}

bool LevelManager::IsLevelSaveable()
{
    ::GameManager* gm = GameManager();
    LevelData* level = gm ? gm->CurrentLevel() : nullptr;
    return level && level->CurrentSceneSaveable();
}

bool LevelManager::IsMenuLoaded()
{
    ::GameManager* gm = GameManager();
    return gm && gm->IsMenuActive();
}

void LevelManager::Awake()
{
    // Stored first, because IsCutsceneScene compares its name on the next line and OnDestroy later
    // drops the context by it.
    levelScene_ = Scene(gameObject()->scene());
    LevelContext::Build(levelScene_, IsCutsceneScene());
    RegisterLevelManagerDump();
    // Covered at once, so that the level is not seen before Start has chosen the opening. Of
    // Start's three branches only the last, plain play, lifts the cover itself.
    if (ILevelCover* cover = GameCover()) cover->CoverGameImmidiately();
    // The sound button's mute holds for the whole level: nothing of it is heard while muted.
    ::GameManager* game = ::GameManager::Instance();
    AudioListener::SetVolume(game && game->IsAudioMuted() ? 0.0f : 1.0f);
    if (BuildSettings* build = Settings(); build && build->ReleaseBuild)
        for (const Handle<GameObject>& object : deactivateOnRelease) {
            if (object) object->SetActive(false);
            else Debug::LogWarning("Remove null from deactivateOnRelease");
        }
}

void LevelManager::OnDestroy() { LevelContext::Drop(levelScene_); }

bool LevelManager::IsCutsceneScene()
{
    ::GameManager* gm = GameManager();
    const LevelData* level = gm ? gm->CurrentLevel() : nullptr;
    if (!level) return false;
    // The first scene entry with this scene's name decides; with no level, or a scene the level
    // does not list, the answer is false and a lacking heroine is reported.
    for (const LevelData::SceneData& scene : level->scenes)
        if (scene.name == levelScene_.name()) return scene.cutscene;
    return false;
}

void LevelManager::Start()
{
    LevelSaveHandler* save = LevelSave();
    // Must come before the branches below, which depend on whether save data was inserted.
    save->InitilizeSaveData();
    // The build setting forces the intro only on a fresh start: with inserted save data,
    // useIntroTimeline keeps the value it has.
    if (BuildSettings* build = Settings(); !save->HasInsertedData() && build && build->alwaysUseIntroTimeline) useIntroTimeline = true;
    GameManager::BetaDebug(std::string("LevelManager Start hasInsertedData ") + BoolText(save->HasInsertedData()) +
                           " useIntroTimeline " + BoolText(useIntroTimeline));
    ::GameManager* gm = GameManager();
    GameManager::BetaDebug(std::string("AudioMuted ") + BoolText(gm && gm->IsAudioMuted()));

    ILevelLayers* layers = GameLayers();
    // The intro is tested first, so when both are possible it wins over a timeline named by the
    // save.
    if (useIntroTimeline && introTimeline) {
        LevelData* level = gm ? gm->CurrentLevel() : nullptr;
        // A cutscene's intro brings its own layers; the cover stays for the timeline to lift.
        if (layers && (!level || !level->CurrentSceneCutscene())) {
            if (GameObject* room = introRoomAfterTimeline.Get()) layers->StartLevelOnLayerOf(room);
            else layers->StartLevelOnActiveLayer();
        }
        StartOnIntroTimeline();
    } else if (save->HasInsertedData() && save->HasStartTimeline()) {
        if (layers) layers->StartLevelOnActiveLayer();
        StartOnTimelineAfterSave(save->TimelineNameToStartAfterSave());
    } else {
        // An intro asked for (authored, or by alwaysUseIntroTimeline) with no intro timeline to
        // play: nothing would give control back, and she would wait in her timeline state for good.
        useIntroTimeline = false;
        if (layers) layers->StartLevelOnActiveLayer();
        if (ILevelCover* cover = GameCover()) cover->UncoverGame(Times().levelStartCover);
    }
    if (ILevelSound* sound = Sound()) sound->ResetAndThenFadeIn(Times().levelStartAudio);
    // The seed is the time cut to whole seconds, so 12.2 and 12.7 both seed with 12.
    Random::InitState(static_cast<int>(std::trunc(Time::time())));
}

void LevelManager::StartOnIntroTimeline()
{
    if (GameObject* room = introRoomAfterTimeline.Get())
        if (ILevelLayers* layers = GameLayers()) layers->SetRoomAfterIntro(room, introAmbienceFadeInTime);
    LevelContext* context = LevelContext::Current();
    if (ILevelHeroine* heroine = context ? context->Heroine<ILevelHeroine>() : nullptr) {
        GameObject* start = introStartPosition.Get();
        // She is placed twice: the first time so that UpdateCurrentTile works from the start
        // point, the second so that she stands exactly there even if that update moved her. The
        // timeline plays last, with her place and the room to follow already set.
        if (start) heroine->SetPosition(start->transform().position());
        heroine->UpdateCurrentTile();
        if (start) heroine->SetPosition(start->transform().position());
    }
    if (TimelinePlayer* player = introTimeline.Get()) player->Play();
}

void LevelManager::StartOnTimelineAfterSave(const std::string& timelineName)
{
    Debug::Log("StartOnTimelineAfterSave " + timelineName);
    Engine* engine = Engine::Current();
    // An empty name would match any object.
    TimelinePlayer* player =
        engine && !timelineName.empty() ? engine->FindFirst<TimelinePlayer>(ObjectQuery{.name = timelineName}) : nullptr;
    if (player) player->Play();
}

void LevelManager::ChangeGameState(InputState newState)
{
    // Asking for the state already held does nothing, so the heroine hears only real changes. The
    // new state is stored before she is told, so whatever she reads back from here is already the
    // new one.
    if (newState == state) return;
    Console::Log("Layer", "GameController ChangeGameState new " + InputStateName(newState) + " old state " + InputStateName(state));
    GameManager::BetaDebug("ChangeGameState new " + InputStateName(newState) + " old state " + InputStateName(state));
    state = newState;
    LevelContext* level = LevelContext::Current();
    if (ILevelHeroine* heroine = level ? level->Heroine<ILevelHeroine>() : nullptr) heroine->ChangeGameState(newState);
}

void LevelManager::StartTimelineControl()
{
    ChangeGameState(InputState::TimelineInput);
    ::GameManager* gm = GameManager();
    LevelData* level = gm ? gm->CurrentLevel() : nullptr;
    // In a cutscene only the input state changes; inventory, heroine and layers are left alone.
    if (level && level->CurrentSceneCutscene()) return;
    if (ILevelInventory* inventory = Inventory<ILevelInventory>()) inventory->Unselect();
    LevelContext* context = LevelContext::Current();
    if (ILevelHeroine* heroine = context ? context->Heroine<ILevelHeroine>() : nullptr) heroine->StartTimelineControl();
    if (ILevelLayers* layers = GameLayers()) layers->TimelineControlStarted();
}

void LevelManager::EndTimelineControl()
{
    // Ends control only if there is some to end and no timeline still holds it. With two timelines
    // overlapping, a call made while the count is 1 does nothing, and the one made at 0 gives
    // control back.
    if (state == InputState::GameUserInput) return;
    if (::TimelineManager* timelines = TimelineManager(); timelines && timelines->NumberOfTimelinesControllingGame() > 0) return;
    if (::DialogTimelineManager* dialog = DialogTimelineManager()) dialog->ChangeState(DialogTimelineManager::DialogState::Done);
    LevelContext* context = LevelContext::Current();
    if (ILevelHeroine* heroine = context ? context->Heroine<ILevelHeroine>() : nullptr) {
        // The intro may end with her where it left her, in the air at her start point with no
        // tile or room; she is put back into the world before she stands, so that she can walk.
        if (useIntroTimeline) InsertMCAfterTimeline();
        heroine->EndTimelineControl();
    }
    // Cleared only after the heroine's step, which reads it, so that the end of a later timeline
    // does not put her back into the world again.
    useIntroTimeline = false;
    if (ILevelInventory* inventory = Inventory<ILevelInventory>(); inventory && !inventory->IsEmpty())
        inventory->EnableInteractivity();
    // The state changes before the layers are told, so that they find the player in control when
    // they react.
    ChangeGameState(InputState::GameUserInput);
    if (ILevelLayers* layers = GameLayers()) layers->TimelineControlEnded();
}

// Puts her back in an order where each step builds on the one before: tile layer, tile, ground,
// then the room and its camera, then the items for the tile she stands on. The tile is updated
// again at the end, since she may have moved since the first update. Without a current layer the
// room and item steps are skipped, but she is still grounded.
void LevelManager::InsertMCAfterTimeline()
{
    LevelContext* context = LevelContext::Current();
    ILevelHeroine* heroine = context ? context->Heroine<ILevelHeroine>() : nullptr;
    if (!heroine) return;
    // The context cannot be null here, as the heroine was reached through it.
    ILayerController* layers = context->Layers<ILayerController>();
    GameLayer* layer = layers ? layers->CurrentGameLayer() : nullptr;
    ILayerRoomManager* rooms = layer ? layer->RoomManager() : nullptr;
    heroine->ResetTileLayer();
    heroine->UpdateCurrentTile();
    heroine->SetOnNearestGround();
    if (rooms) {
        const float f = Times().room;
        rooms->EnterHeroineRoom(f, f, f);
        rooms->UpdateHeroineRoomColorBoxes();
        rooms->StartUsingRoomCamera();
    }
    if (ILayerItems* items = layer ? layer->Items() : nullptr) items->UpdateCurrentIndexBeginSelected(heroine->GetCurrentTileIndex(), false);
    heroine->UpdateCurrentTile();
    if (rooms) rooms->UpdateHeroineColor(0.0f);
}

void LevelManager::PauseGame()
{
    // A second pause would save the 0 scale and leave the game stopped after the resume.
    if (paused_) return;
    paused_ = true;
    // The scale in force is saved rather than assumed to be 1: a game running at 0.5 resumes at
    // 0.5. Pauses do not nest, so one UnPauseGame ends them however often PauseGame was called.
    savedTimeScale = Time::timeScale();
    Time::SetTimeScale(0.0f);
    AudioListener::SetPause(true);
}

void LevelManager::UnPauseGame()
{
    if (!paused_) return;
    paused_ = false;
    Time::SetTimeScale(savedTimeScale);
    AudioListener::SetPause(false);
}

void LevelManager::AddMainMenu()
{
    if (::GameManager* gm = GameManager())
        if (IGameMenus* menus = gm->MenuManager()) menus->AddMainMenu();
}

void LevelManager::GoToMenu(std::function<void()> fadeOutDone)
{
    // A second call while the first one's menu is still to come would add the menu twice.
    if (menuPending_) return;
    menuPending_ = true;
    const float fadeTime = Times().gotoMenu;
    // The sound ends 0.1 seconds before the cover is complete: with a fade of 1 second it takes
    // 0.9.
    FadeAllSoundsOut(fadeTime - kSoundLead);
    // The cover calls back later, when this level may already be destroyed; the handle then reads
    // empty, and neither the menu nor fadeOutDone follows.
    Handle<LevelManager> self(this);
    auto covered = [self, done = std::move(fadeOutDone)] {
        if (!self) return;
        self->AddMainMenu();
        if (done) done();
    };
    if (ILevelCover* cover = GameCover()) cover->CoverGameCurrentToBlack(fadeTime, std::move(covered));
    else covered();
}

void LevelManager::MenuUnloaded()
{
    // Clears the flag set by GoToMenu or EndSceneWithOutNext, so the menu can be opened again from
    // this level.
    menuPending_ = false;
    const float fadeTime = Times().gotoMenu;
    FadeAllSoundsIn(fadeTime - kSoundLead);
    if (ILevelCover* cover = GameCover()) cover->UncoverGame(fadeTime);
}

void LevelManager::FadeAllSoundsOut(float duration)
{
    if (ILevelSound* sound = Sound()) sound->FadeOut(duration);
}

void LevelManager::FadeAllSoundsIn(float duration)
{
    if (ILevelSound* sound = Sound()) sound->FadeIn(duration);
}

void LevelManager::EndScene(float fadeSoundsOut)
{
    const std::string sceneName = SceneManager::GetActiveScene().name();
    GameManager::BetaDebug("EndScene " + sceneName + " fadeSoundsTime " + std::to_string(fadeSoundsOut));
    Debug::Log("EndScene " + sceneName + " goToNextScene " + BoolText(goToNextScene));
    // This way out comes before the sceneEnding_ test because it is guarded by menuPending_
    // instead, which MenuUnloaded clears; sceneEnding_ is not cleared again in this file.
    if (!goToNextScene) {
        EndSceneWithOutNext(fadeSoundsOut);
        return;
    }
    // A scene ends once: a second end would move the game on again, past the next scene.
    if (sceneEnding_) {
        Debug::Log("EndScene " + sceneName + " is already ending");
        return;
    }
    sceneEnding_ = true;
    // Done before the routine starts, so the tutorials are already added when it asks for the next
    // scene.
    AddDueTutorials();
    // The lead is taken off here and once more for the sound inside the routine: with
    // fadeSoundsOut at 2 the routine waits 1.9 seconds and the sound fades over 1.8.
    StartRoutine(SceneEndRoutine(fadeSoundsOut - kSoundLead));
}

void LevelManager::AddDueTutorials()
{
    ::GameManager* gm = GameManager();
    if (!gm || gm->TutorialHasPlayed()) return;
    std::vector<ILevelTutorialGoTo*> controllers;
    // The tutorials are reached through an interface, so every component of the object is tried
    // with a cast.
    for (Component* c : gameObject()->GetComponents<Component>())
        if (auto* controller = dynamic_cast<ILevelTutorialGoTo*>(c)) controllers.push_back(controller);
    if (controllers.empty()) return;
    // Added in ascending number, so 3, 1, 2 are added as 1, 2, 3; the stable sort keeps equal
    // numbers in component order.
    std::stable_sort(controllers.begin(), controllers.end(),
                     [](const ILevelTutorialGoTo* a, const ILevelTutorialGoTo* b) { return a->TutorialNumber() < b->TutorialNumber(); });
    for (ILevelTutorialGoTo* controller : controllers) controller->AddTutorial();
    // Reached only when something was added: a level without tutorial controllers leaves the flag
    // unset, so a later level can still add its own.
    gm->SetTutorialHasPlayed(true);
}

Routine LevelManager::SceneEndRoutine(float fadeTime)
{
    FadeAllSoundsOut(fadeTime - kSoundLead);
    float countdown = fadeTime;
    // Counts down frame by frame, so the wait runs over by up to one frame: 1.9 seconds at 0.5 a
    // frame ends after four frames. A time of 0 or less does not wait at all.
    while (countdown > 0.0f) {
        co_await Wait::NextFrame{};
        countdown -= Time::deltaTime();
    }
    // A demo's last scene completes the level instead of loading the next scene.
    if (demoEndScene) {
        ::GameManager* gm = GameManager();
        if (LevelData* level = gm ? gm->CurrentLevel() : nullptr) level->LevelCompleted();
    } else {
        LoadNextScene(false);
    }
}

void LevelManager::EndSceneWithOutNext(float fadeSoundsOut)
{
    Debug::Log("EndSceneWithOutNext");
    // As GoToMenu: a second call while the first one's menu is to come or shown would add another.
    if (menuPending_) return;
    menuPending_ = true;
    FadeAllSoundsOut(fadeSoundsOut - kSoundLead);
    Handle<LevelManager> self(this);
    // Holds a handle for the same reason as in GoToMenu: the level may be gone when the cover is
    // done.
    auto covered = [self] {
        if (self) self->AddMainMenu();
    };
    if (ILevelCover* cover = GameCover()) cover->CoverGameCurrentToBlack(fadeSoundsOut, covered);
    else covered();
}

void LevelManager::LoadNextScene(bool /*shouldFadeOut*/)
{
    if (::GameManager* gm = GameManager()) gm->SceneCompletedLoadNext();
}

// Single mode replaces the loaded scenes, so this manager goes too and a new one starts from
// Awake.
void LevelManager::ResetScene() { SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex(), LoadSceneMode::Single); }

void LevelManager::ToggleUIForVideo(Button* button)
{
    Text* caption = button ? button->gameObject()->GetComponentInChildren<Text>(true) : nullptr;
    ILevelInterface* ui = UIManager();
    if (!caption || !ui) return;
    LevelContext* level = LevelContext::Current();
    ILevelIcons* icons = level ? level->Interface<ILevelIcons>() : nullptr;
    // The button's caption is what records whether the interface is hidden, so changing either
    // text means changing it in both the test and the assignments. If the interface is not ready
    // for the switch, caption and icons stay as they are, which keeps the three in step.
    if (caption->text == "Remove UI" && ui->ReadyToHideUIForVideo()) {
        caption->text = "Show UI";
        if (icons) icons->SetHideIconsForVideo(true);
        ui->HideUIForVideo();
    } else if (ui->ReadyToShowUIAfterVideo()) {
        caption->text = "Remove UI";
        if (icons) icons->SetHideIconsForVideo(false);
        ui->ShowUIAfterVideo();
    }
}
