#pragma once

// The hub of one level scene, on the scene's object tagged "MainGameObject": it reaches the game
// manager and the level's managers, covers the screen when the scene is created and starts the
// level (through its intro timeline, a timeline named in the level save, or by uncovering the
// screen and fading the sound in), holds the input state (player or timeline input) and hands
// control to timelines and back, pauses, goes to the main menu and ends the scene. It owns the
// level save handler. Lives as long as its scene.

#include "core/level/LevelContext.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/LookupStamp.h"
#include "platform/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BuildSettings;
class Button;
class DialogTimelineManager;
class GameManager;
class GameObject;
class ILevelCover;
class ILevelDiscovery;
class ILevelInterface;
class ILevelLayers;
class ILevelSound;
class InventoryHandler;
class LevelSaveHandler;
class SaveFinderGameObject;
class SaveFinderMusicObject;
class SaveDataInventory;
class SaveDataMainCharacter;
class TimelineManager;
class TimelinePlayer;

class LevelManager : public Behaviour {
public:
    enum class InputState { GameUserInput = 0, TimelineInput = 1, DialogTimelineInput = 2 };

    LevelManager();
    ~LevelManager() override;

    // Authored.
    bool useIntroTimeline = false;
    // Where she stands when the intro begins; optional.
    Handle<GameObject> introStartPosition;
    Handle<TimelinePlayer> introTimeline;
    // The room she is in after the intro (an object carrying the room); its layer starts the level.
    Handle<GameObject> introRoomAfterTimeline;
    // Seconds over which the room after the intro fades its ambience in.
    float introAmbienceFadeInTime = 3.0f;
    bool demoEndScene = false;
    bool goToNextScene = true;
    std::vector<Handle<GameObject>> deactivateOnRelease;

    InputState state = InputState::GameUserInput;
    float savedTimeScale = 1.0f;

    // The GameManager on the active object named "GameManager" (cached).
    ::GameManager* GameManager();
    // Created on first use.
    LevelSaveHandler* LevelSave();
    // The game manager's chosen build settings; not cached.
    BuildSettings* Settings();
    // The level interface on the object tagged "GameUI" (cached); null when none.
    ILevelInterface* UIManager();
    // The level interface's game cover; null when none.
    ILevelCover* GameCover();
    // The game layers on the object named "GameLayers" (cached); null when none.
    ILevelLayers* GameLayers();
    // The inventory on the level's object tagged "Inventory"; null when the level has none (T is
    // the inventory handler's class, known to the floors that use it).
    template <class T = ::InventoryHandler>
    T* Inventory()
    {
        LevelContext* context = LevelContext::Current();
        return context ? context->Inventory<T>() : nullptr;
    }
    // Companions on this object; not cached.
    ::TimelineManager* TimelineManager();
    ::DialogTimelineManager* DialogTimelineManager();
    ILevelSound* Sound();
    // The discovered handler on this object; none when there is none. Not cached.
    ILevelDiscovery* DiscoveredHandler();
    InputState GameState() const { return state; }

    // The save-finder markers outside the game layers (every marker below a root object other than
    // "GameLayers" and "Music") and the music markers below the root "Music", inactive included,
    // hierarchy order; gathered from the level scene on first use and kept.
    const std::vector<Handle<SaveFinderGameObject>>& SaveableOutsideLayer();
    const std::vector<Handle<SaveFinderMusicObject>>& SaveableMusic();

    // The marker pass over the level scene (an authoring step; no running game calls it): the
    // markers of both lists are destroyed and the lists emptied, then RemoveAllSaveableGameObjects,
    // the layer controller's pass on every layer (GameLayer::MakeGameObjectsSavable) and
    // AddSavablesOutsideLayer.
    void UpdateSaveObjects();
    // Destroys at once every save-finder marker below the level manager, the game manager, the
    // layer controller, the heroine, the main camera, the inventory and the root "Music" (inactive
    // objects included), each source's count and each marker logged; then every layer forgets its
    // hand-placed markers.
    void RemoveAllSaveableGameObjects();
    // Empties saveableOutsideLayer and fills it from every root of the scene but "GameLayers" and
    // "Music"; the music markers below "Music" are added to saveableMusic.
    void AddSavablesOutsideLayer();

    // A current level is known and its current scene may be saved.
    bool IsLevelSaveable();
    // Whether the current level marks this level scene as one of its cutscenes (false outside a level).
    bool IsCutsceneScene();
    // A menu scene is active.
    bool IsMenuLoaded();

    // Builds the level's context, covers the screen at once, sets the listener volume to 1,
    // switches off deactivateOnRelease in release builds, and publishes "covered" and "inputState"
    // in the state dump.
    void Awake() override;
    // The level's context goes with its hub.
    void OnDestroy() override;
    // Level start: builds the level save record, then the intro timeline, the saved start
    // timeline or the plain start (uncovering the screen), and fades the sound in.
    void Start() override;

    // A timeline takes control: timeline input; outside cutscenes the current layer hides its icons.
    void StartTimelineControl();
    // Control goes back to the player; nothing while a timeline still controls the game.
    void EndTimelineControl();
    // Bound to a timeline's signal: puts the heroine back into the world after a timeline. Her
    // tile layer is found again, she stands on the nearest ground below her, the current layer's
    // room that holds her is entered with the room fade time (its colour boxes read again, its
    // camera used), the layer's items look at her tile and she takes her room's tint at once.
    // Nothing without a heroine; the steps of a missing layer, room manager or item manager are
    // skipped.
    void InsertMCAfterTimeline();
    // Sets the input state and tells the heroine; nothing (no log, no call) when it is the
    // current one.
    void ChangeGameState(InputState newState);
    // The room after the intro becomes hers (with introAmbienceFadeInTime), she is placed at
    // introStartPosition when there is one and her tile is updated, then the intro timeline plays.
    void StartOnIntroTimeline();
    // Plays the timeline player on the object of that name; nothing when there is none.
    void StartOnTimelineAfterSave(const std::string& timelineName);

    // Saves the time scale, sets it to 0 and pauses all sound; nothing while already paused.
    void PauseGame();
    // Restores the saved time scale and resumes sound; nothing while not paused.
    void UnPauseGame();
    // A test binding of the authored data: logs "TestTweenWithName <name>".
    void TestTweenWithName(const std::string& tweenName);
    bool IsPaused() const { return paused_; }

    // Fades all level sound out and the cover in, then adds the main menu and runs fadeOutDone
    // (may be empty). Nothing while an earlier call's menu is still to come.
    void GoToMenu(std::function<void()> fadeOutDone = {});
    // A menu closed over the level: sound fades in, the cover fades out.
    void MenuUnloaded();
    // The level's sound hub fades the game volume out or in; nothing without one.
    void FadeAllSoundsOut(float duration);
    void FadeAllSoundsIn(float duration);

    // Ends the scene: the due tutorials are inserted after it (once per game), the sound fades out
    // over fadeSoundsOut - 0.2 s and, fadeSoundsOut - 0.1 s later, the next scene loads (or, with demoEndScene, the level completes). Once per scene:
    // a later call only logs. With goToNextScene off: EndSceneWithOutNext.
    void EndScene(float fadeSoundsOut);
    // Sound out over fadeSoundsOut - 0.1 s, cover in over fadeSoundsOut, then the main menu.
    // Nothing while an earlier call's (or GoToMenu's) menu is still to come or shown.
    void EndSceneWithOutNext(float fadeSoundsOut);
    // The cheat panel's "Remove UI" / "Show UI" button: removes the level interface (and keeps the
    // item icons hidden) or brings it back, when the interface is ready for it; the button's child
    // text tells which way and then reads the other way round.
    void ToggleUIForVideo(Button* button);

    // The scene has ended: the game manager moves on (the argument is not used).
    void LoadNextScene(bool shouldFadeOut);
    // Reloads the active scene by its build index, as a single scene.
    void ResetScene();

    static void Describe(FieldTable<LevelManager>& t);

private:
    Scene levelScene_; // the scene whose context this manager built
    // The game settings' fade times; their defaults without a game manager.
    struct FadeTimes {
        float levelStartCover = 3.0f;
        float levelStartAudio = 2.0f;
        float gotoMenu = 0.2f;
        float room = 0.5f;
    };
    FadeTimes Times();
    void AddMainMenu();
    // Once per game (while the tutorial has not played): the tutorials due on this object, in
    // their order; the flag is set when there was at least one.
    void AddDueTutorials();
    Routine SceneEndRoutine(float fadeTime);

    Handle<::GameManager> gameManager;
    LookupStamp gameManagerMiss_; // no game manager found, until the scenes change
    Handle<ILevelInterface> uiManager;
    Handle<ILevelLayers> gameLayers_;
    std::unique_ptr<LevelSaveHandler> _levelSaveManager;
    void FindSaveables();
    // Appends the markers of the scene's roots to the two lists (see SaveableOutsideLayer).
    void GatherSaveables();
    std::vector<Handle<SaveFinderGameObject>> saveableOutsideLayer;
    std::vector<Handle<SaveFinderMusicObject>> saveableMusic;
    bool saveablesFound_ = false;
    bool paused_ = false;
    bool menuPending_ = false;
    bool sceneEnding_ = false;
};

// "GameUserInput", "TimelineInput", "DialogTimelineInput".
std::string InputStateName(LevelManager::InputState state);

// What the level manager tells the heroine (on the level's object tagged "MainCharacter").
class ILevelHeroine {
public:
    virtual ~ILevelHeroine() = default;
    // The input state has changed to gameState.
    virtual void ChangeGameState(LevelManager::InputState gameState) = 0;
    // A timeline takes control of her, and gives it back.
    virtual void StartTimelineControl() = 0;
    virtual void EndTimelineControl() = 0;
    // Putting her back into the world after a timeline: her tile layer is forgotten, so that her
    // next tile finds it again; her tile; her feet on the first ground below her.
    virtual void ResetTileLayer() {}
    virtual void SetPosition(Vector3 /*position*/) {}
    virtual void UpdateCurrentTile() {}
    virtual bool SetOnNearestGround() { return false; }
    // -1 while her cell is unknown.
    virtual int GetCurrentTileIndex() { return -1; }
    // The level save: her world position, facing and skin into record, and back onto her.
    virtual void Save(SaveDataMainCharacter& /*record*/) {}
    virtual void Restore(const SaveDataMainCharacter& /*record*/) {}
};

// What the level manager asks of the level's inventory while a timeline has control.
class ILevelInventory {
public:
    virtual ~ILevelInventory() = default;
    virtual bool IsEmpty() = 0;
    // Drops the selected object.
    virtual void Unselect() = 0;
    // The bar answers clicks again.
    virtual void EnableInteractivity() = 0;
    // The level save: the state of every inventory object into record, and back onto them.
    virtual void Save(SaveDataInventory& /*record*/) {}
    virtual void Restore(const SaveDataInventory& /*record*/) {}
};
