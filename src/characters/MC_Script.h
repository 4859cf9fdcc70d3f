#pragma once

// The heroine's central component, on her object (named and tagged "MainCharacter"), and the one
// facade through which the rest of the game moves, stops, places, turns, tints, queries and commands
// her. It keeps what every state shares: her tile and the tile layer she is drawn in, her facing
// (the sign of her object's x scale: negative faces left), her reference position (the world
// position of her child "CameraTarget", 1.1 above her feet at rest), her path manager (owned here,
// made on first use) and the requests that start states. It has no loop of its own: the state
// controller on the same object drives her each frame. Lookups of scene parts are caches that are
// looked up again once their target is gone (the current layer's parts also when the layer
// changes). Lives as long as the level scene.

#include "characters/MC_StateParameters.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/DiscoverySeams.h"
#include "core/level/LevelManager.h"
#include "core/shared/MC_StateType.h"
#include "core/shared/MoveDirection.h"
#include "items/actions/GameLayerChanger.h"
#include "items/actions/SceneAction.h"
#include "items/actions/SceneActionTileGroup.h"
#include "items/security/GuardSeams.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <memory>

class AnimationCustom;
class FootstepController;
class GameLayer;
class GameManager;
class GameObject;
class LevelUIManager;
class MC_AnimationFinder;
class MC_CameraTarget;
class MC_PathManager;
class MC_ShaderColorController;
class MC_SkeletonController;
class MC_State;
class MC_StateController;
class RoomManager;
class SceneAction;
class SceneItemManager;
class SoundSwitch;
class TileMapGuide;
class TileScript;
class Transform;
class UserInput;

class MC_Script : public Behaviour,
                  public ILayerHeroine,
                  public IRoomHeroine,
                  public IActionHeroine,
                  public IMoveOnLayerHeroine,
                  public ITileGroupHeroine,
                  public ILevelHeroine,
                  public IDiscoveredHeroine,
                  public IGuardedHeroine {
public:
    using OnMoveGoalReachedDelegate = Event<>;

    MC_Script();
    ~MC_Script() override;

    // Raised when she stands on the tile of her move goal (HasReachedGoal).
    OnMoveGoalReachedDelegate onMoveGoalReached;
    Handle<GameObject> currentTileGO;
    Handle<TileScript> currentTile;
    Handle<MC_AnimationFinder> tileMapAnalyser;
    Handle<MC_CameraTarget> _cameraTarget;
    Handle<MC_StateController> _stateController;
    Handle<MC_SkeletonController> skeleton;
    // Owned here alone; shared only so that the owner need not see the path manager's definition.
    std::shared_ptr<MC_PathManager> tabToMoveAnalyser;
    Handle<::TileMapGuide> tileMapGuide;
    Handle<SceneItemManager> itemManager;
    Handle<ILayerTriggers> triggerManager;
    Handle<::FootstepController> _footStepController;
    Handle<SoundSwitch> _clothSounds;
    // The tile layer (0..2) she is drawn at; -1 before the first move.
    int zLayer = -1;
    // World units a point must lie behind her before TurnTowardsPoint turns her.
    float turnSensitivity = 0.2f;
    Handle<ILayerController> gameLayerCtrl;
    Handle<::LevelManager> gameController;
    Handle<::GameManager> _gm;
    Handle<MC_ShaderColorController> shaderController;
    Handle<::LevelUIManager> uiManager;
    // False while a move of hers skipped the visual updates the next timeline hand-over makes up.
    bool shouldUpdateVisuals = true;

    // A second heroine renames itself "playerOld", switches off and becomes the level context's
    // originalMC; then the layer controller (object "GameLayers"), the analyser and the level
    // interface are found.
    void Awake() override;
    // Analysis for the current state, tint white, start state Timeline (intro timeline) or Falling.
    void Start() override;
    // Subscribes to, and leaves, the level's layer-change start.
    void OnEnable() override;
    void OnDisable() override;

    // Accessors; each looks up when its cache is empty.
    MC_CameraTarget* CameraTarget();
    MC_StateController* StateController();
    // The component on the child "Skeleton"; none while that child is missing.
    MC_SkeletonController* Skeleton();
    // Made on first use with this component and the level's user input.
    MC_PathManager* TabToMoveAnalyser();
    // The level's record of the player's taps (the user input manager's); none without one.
    ::UserInput* LevelUserInput();
    // The game settings' roomFadeTime; its default without a game manager.
    float RoomFadeTime();
    ::LevelManager* LevelManager();
    // The current layer's; the cached one while there is no current layer.
    ::TileMapGuide* TileMapGuide();
    SceneItemManager* ItemManager();
    ILayerTriggers* TriggerManager();
    ::FootstepController* FootstepController();
    // The first cloth sound switch among her children; each lookup logs "Found Cloth Sounds
    // <the switch>".
    SoundSwitch* ClothSounds();
    ::GameManager* GameManager();
    ILayerController* GameLayerController();
    MC_AnimationFinder* TileMapAnalyser();
    MC_ShaderColorController* ShaderController();
    // A layer's tile map guide: on its "Tilemap" child, else anywhere below it; none for none.
    static ::TileMapGuide* TileMapGuideOf(::GameLayer* layer);
    // The current layer's room manager; none without a layer or rooms.
    RoomManager* CurrentRoomManager();

    // Position and placement (world positions).
    Vector3 CameraTargetPos() override;
    // Her local point (0.2, 1.9, 0) in world space.
    Vector3 EyePosition();
    void SetPosition(Vector3 v) override;
    void SetXYPosition(Vector2 v) override;
    Vector3 Position() override;
    void SetShouldUpdateVisuals(bool update) override { shouldUpdateVisuals = update; }
    void TranslateMC(Vector2 v);
    // Feet on top of that ground cell: x, z kept; y = centre y of the cell above it - 0.6.
    void SetOnGround(GameObject* groundObject);
    // Drops her onto the first standable tile below her tile; false with a warning when none.
    bool SetOnNearestGround() override;
    // x = the cell's x, y = its centre y - 0.6, z kept; nothing when the cell has no object.
    void snapToTileIndex(int tileIndex);
    // Makes her object a child of obj (nothing for none); MoveToRoot detaches it.
    void FollowObject(GameObject* obj);
    void MoveToRoot();

    // Tiles and tile layers.
    TileScript* GetCurrentTile();
    // -1 while her cell is unknown.
    int GetCurrentTileIndex() override;
    // The level save: her world position, facing (exactly -1 or 1) and skin.
    void Save(SaveDataMainCharacter& record) override;
    void Restore(const SaveDataMainCharacter& record) override;
    // Finds the cell under her reference position; a new tile moves her to its tile layer.
    void UpdateCurrentTile() override;
    // The same without touching the tile layer; off the map nothing changes.
    void UpdateCurrentTileButNotAdjustPos() override;
    // The tile she stands on: on stairs the stairs tile itself, while climbing the climb's ground
    // tile, otherwise the tile one row below her tile; none without a tile.
    TileScript* GetCurrentGoundTile();
    // The tile layer for the current state and tile, applied even when unchanged.
    void ForceUpdateTileLayer() override;
    // Depth key MainCharacter (14) of that tile layer; a layer outside 0..2 logs a warning and
    // keeps zLayer.
    void MoveToTileLayer(int newTileLayer);
    // The tile layer a heroine in stateType on tile is drawn at.
    int FindTileLayer(MC_StateType stateType, TileScript* tile, int desiredLayer);
    ::GameLayer* GetGameLayer();

    // Facing and motion.
    int GazeXDirection() override;
    MoveDirection MoveDirForGazeDir();
    void ChangeGazeXDirection() override;
    // Facing right and x + delta < her x, or facing left and her x < x - delta.
    bool IsXBehind(float x, float delta);
    // Turns her when the point lies more than turnSensitivity behind her, then re-analyses.
    void TurnTowardsPoint(Vector2 point) override;
    bool IsMoving() override;
    bool ShouldCameraMoveFast();
    // Her last frame's motion points at the goal within 90 degrees (true when not moving).
    bool IsMovingTowardsPos(Vector3 goal) override;
    Vector3 GetMoveDirection();
    float GetWalkSpeed();
    float GetRunSpeed();

    // Move goal and taps.
    // A point inside the current tile map goes to the current state; off the map it is ignored.
    void TapPointFromUser(Vector2 tabPoint, bool doubleTap, bool tileCenter) override;
    void SetMoveGoal(Vector2 point);
    void SetMoveGoalToCurrentPos();
    // Raises onMoveGoalReached when her tile is the goal's tile and it has handlers.
    void HasReachedGoal();
    // ITileGroupHeroine: her path manager's goal, onMoveGoalReached, StandMove unless she walks.
    void UpdateMoveGoal(Vector2 goal, bool tileCenter) override;
    Subscription SubscribeMoveGoalReached(std::function<void()> handler) override;
    void ChangeToWalkingState() override;

    // State requests; the controller may refuse them silently.
    void StartAction(SceneAction* itemAction, ActionAnim action, float animationDelay) override;
    // IActionHeroine: StartStopState with a request that carries the action.
    void StopAtAction(SceneAction* itemAction) override;
    // Her state controller's MC_OnStateChanged; an empty subscription without a controller.
    Subscription SubscribeStateChanged(std::function<void(MC_StateType, MC_StateType)> handler) override;
    void TouchItem(SceneAction* itemAction);
    void LookAtItem(SceneAction* itemAction);
    void OperateItem(SceneAction* oprateItem);
    void StartCustomAnimation(SceneAction* itemAction, const AnimationCustom* custom);
    void StartHideState(SceneAction* itemAction) override;
    void StartClimbing(SceneAction* itemAction);
    // While in StopAtPoint the running stop takes p; otherwise StopAtPoint is requested with p.
    void StartStopState(MC_StateParametersPtr p);
    // IGuardedHeroine: StartStopState with a stop request at the point.
    void StopAtPoint(Vector3 point, bool canLeave, std::function<void()> onStopped) override;
    void Discovered() override;
    // Falling, then the move goal, path and the user's tap point are cleared.
    void RespawnWhenDiscovered() override;
    // Her skeleton's playback speed; nothing without a skeleton.
    void AnimationSpeed(float speed) override;
    void StartTimelineControl() override;
    // A timeline gave control back: tile, idle, deferred visual updates.
    void EndTimelineControl() override;
    // ILevelHeroine: zLayer -1, found again with her next tile.
    void ResetTileLayer() override { zLayer = -1; }
    void SetToManualState() {}
    // The cheat panel's teleport toggle: her Manual state's GoToManualState; nothing without one.
    void GoToManualState();
    void EnterInnerRoom() {}

    // Hiding and guards.
    bool IsHidden() override;
    bool CanBeSensedByGuard() override { return !IsHidden(); }
    void StayHidden(bool stayHidden) override;
    void StartToUnhide() override;
    bool ReadyForSceneAction() override;
    // True in StandIdle; in Stairs requests StandIdle and gives true.
    bool readyForNewLevel();

    // Tint and clothes.
    // White without a tint controller.
    Color GetColor() override;
    void SetShaderColor(Color color) override;
    void ChangeColor(Color toColor, float duration) override;
    void ChangeClothes() override;
    void ChangeClothesButton() { ChangeClothes(); }
    bool HasChangedToOtherClothes() override;

    // Layer changes, timelines and game state.
    void InsertIntoNewLayer() override;
    // Drops the move goal (a timeline-driven layer change).
    void ResetMoveGoal() override;
    void OnChangeGameLayerStart(float duration, bool moveIn);
    // The level's input state changed: her tap analyser drops its goal and path.
    void ChangeGameState(::LevelManager::InputState gameState) override;
    void UpdateRoomColorFromTimeline(float fadeTime);
    void UpdateGameFromTimeline(float fadeTime);
    void UpdateRoomCamera();
    void ForceUpdateDirectionsAndOutlines() override;
    // ILayerHeroine: a tile group came on; analysed as for standing idle.
    void RefreshDirectionsForNewTiles() override;

    // Sets the render layer of every descendant of parentTransform.
    void setLayerOnAllChildren(Transform* parentTransform, int layerNum);
    // With the level context's originalMC: moves her to its position and enters the start state
    // again next frame.
    void Reset();

    static void Describe(FieldTable<MC_Script>& t);

private:
    void UpdateTileLayer();
    void AnalyseForCurrentState();
    MC_State* CurrentState();
    MC_StateType CurrentStateType();
    void RequestState(MC_StateType type, MC_StateParametersPtr parameters = nullptr);

    Subscription layerChangeStart_;
    // The layers the layer-bound caches were last looked up for; each cache is searched again only
    // when the current layer changes or its target is gone.
    Handle<::GameLayer> guideLayer_;
    Handle<::GameLayer> itemLayer_;
    Handle<::GameLayer> triggerLayer_;
};
