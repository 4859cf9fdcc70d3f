/*
 * Turns calls on the heroine into work on the components around her, found through accessors that
 * keep a handle and search again while it is empty. State requests run through RequestState to the
 * state controller, and placement writes straight to her transform without refreshing her tile.
 * Her drawing depth follows from her tile: UpdateCurrentTile finds the cell at her reference
 * point, FindTileLayer picks a layer from state and tile, and MoveToTileLayer applies it and
 * records it in zLayer. Code that moves her must therefore update the tile before it relies on the
 * layer. Timeline hand-overs share the shouldUpdateVisuals flag, so that skipped room and depth
 * updates are made up once.
 */
#include "characters/MC_Script.h"

#include "characters/MC_CameraTarget.h"
#include "characters/MC_State.h"
#include "characters/MC_StateController.h"
#include "characters/MC_StateHooks.h"
#include "characters/skeleton/MC_ShaderColorController.h"
#include "characters/skeleton/MC_SkeletonController.h"
#include "characters/states/MC_StateManual.h"
#include "core/audio/FootstepController.h"
#include "core/audio/SoundSwitch.h"
#include "core/game/GameManager.h"
#include "core/game/GameSettings.h"
#include "core/layer/GameLayer.h"
#include "core/level/LevelContext.h"
#include "core/shared/Shared.h"
#include "items/scene/SceneItemManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "save/SaveDataLevelManager.h"
#include "save/SaveRecordValues.h"
#include "space/rooms/RoomManager.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"
#include "ui/level/LevelUIManager.h"

#include <cmath>

HUSH_REGISTER_COMPONENT(MC_Script);

namespace {

// Fallback speeds for the time when no walking state can be asked.
constexpr float kDefaultWalkSpeed = 2.0f;
constexpr float kDefaultRunSpeed = 6.5f;

bool IsOutsideTile(::TileMapGuide* guide, TileScript* tile)
{
    // The guide keeps the outside tile as a game object, so objects are compared here; a missing
    // guide or tile counts as not outside.
    return guide && tile && guide->outSideMapTile.Get() == tile->gameObject();
}

// The component T on her child "Skeleton"; none while that child is missing.
template <class T>
T* OnSkeletonChild(GameObject& heroine)
{
    GameObject* child = heroine.FindChild("Skeleton");
    return child ? child->GetComponent<T>() : nullptr;
}

// The walking state's speeds; none without a controller or a walking state.
MC_MoveSpeeds* MoveSpeedsOf(MC_StateController* controller)
{
    // The cast also gives null when the StandMove component is missing or does not offer speeds,
    // so the callers need one null test for their default.
    return controller ? dynamic_cast<MC_MoveSpeeds*>(controller->StateComponent(MC_StateType::StandMove)) : nullptr;
}

} // namespace

MC_Script::MC_Script() = default;

MC_Script::~MC_Script() = default;

::TileMapGuide* MC_Script::TileMapGuideOf(::GameLayer* layer)
{
    if (!layer) return nullptr;
    if (GameObject* tilemap = layer->gameObject()->Find("Tilemap"))
        if (auto* guide = tilemap->GetComponent<::TileMapGuide>()) return guide;
    // Reached both when there is no "Tilemap" object and when that object carries no guide.
    return layer->gameObject()->GetComponentInChildren<::TileMapGuide>(true);
}

// --- Life cycle ------------------------------------------------------------------------------

void MC_Script::Awake()
{
    Engine* engine = Engine::Current();
    // Without an engine the count is 0, so this object keeps its name and stays active.
    const size_t heroines = engine ? engine->FindAll<MC_Script>(ObjectQuery{.tag = "MainCharacter"}).size() : 0;
    if (heroines > 1) {
        gameObject()->SetName("playerOld");
        gameObject()->SetActive(false);
        // Reset later reads this object's position to put the remaining heroine there.
        if (LevelContext* context = LevelContext::Current()) context->originalMC = gameObject();
    }
    // Called for its side effect: it fills gameLayerCtrl early, and the result is not needed here.
    GameLayerController();
    TileMapAnalyser();
    LevelContext* context = LevelContext::Current();
    uiManager = context ? context->Interface<LevelUIManager>() : nullptr;
}

void MC_Script::Start()
{
    AnalyseForCurrentState();
    if (MC_ShaderColorController* tint = ShaderController()) tint->SetColor(Color::white());
    ::LevelManager* level = LevelManager();
    // Without a level manager the intro timeline counts as unused, and she starts in Falling.
    if (MC_StateController* controller = StateController())
        controller->SetStartState(level && level->useIntroTimeline ? MC_StateType::Timeline : MC_StateType::Falling);
}

// --- Accessors --------------------------------------------------------------------------------

MC_CameraTarget* MC_Script::CameraTarget()
{
    if (!_cameraTarget) _cameraTarget = gameObject()->GetComponentInChildren<MC_CameraTarget>(true);
    return _cameraTarget.Get();
}

MC_StateController* MC_Script::StateController()
{
    if (!_stateController) _stateController = GetComponent<MC_StateController>();
    return _stateController.Get();
}

MC_SkeletonController* MC_Script::Skeleton()
{
    if (!skeleton) skeleton = OnSkeletonChild<MC_SkeletonController>(*gameObject());
    return skeleton.Get();
}

::LevelManager* MC_Script::LevelManager()
{
    if (!gameController)
        if (LevelContext* context = LevelContext::Current()) gameController = context->Level<::LevelManager>();
    return gameController.Get();
}

ILayerController* MC_Script::GameLayerController()
{
    if (!gameLayerCtrl)
        if (LevelContext* context = LevelContext::Current()) gameLayerCtrl = context->Layers<ILayerController>();
    return gameLayerCtrl.Get();
}

::GameLayer* MC_Script::GetGameLayer()
{
    ILayerController* controller = GameLayerController();
    return controller ? controller->CurrentGameLayer() : nullptr;
}

::TileMapGuide* MC_Script::TileMapGuide()
{
    ::GameLayer* layer = GetGameLayer();
    // Asked several times a frame: the search below the layer runs again only for a new layer.
    if (layer && (layer != guideLayer_.Get() || !tileMapGuide)) {
        // The layer is recorded below even if this search finds nothing; the empty handle alone
        // then makes the next call search again.
        tileMapGuide = TileMapGuideOf(layer);
        guideLayer_ = layer;
    }
    return tileMapGuide.Get();
}

ILayerTriggers* MC_Script::TriggerManager()
{
    ::GameLayer* layer = GetGameLayer();
    // Same rule as for the tile map guide: a new layer or a lost target renews the cache, and
    // without a current layer the last one is returned.
    if (layer && (layer != triggerLayer_.Get() || !triggerManager)) {
        triggerManager = layer->Triggers();
        triggerLayer_ = layer;
    }
    return triggerManager.Get();
}

RoomManager* MC_Script::CurrentRoomManager()
{
    ::GameLayer* layer = GetGameLayer();
    return layer ? dynamic_cast<RoomManager*>(layer->RoomManager()) : nullptr;
}

::FootstepController* MC_Script::FootstepController()
{
    if (!_footStepController) _footStepController = OnSkeletonChild<::FootstepController>(*gameObject());
    return _footStepController.Get();
}

SoundSwitch* MC_Script::ClothSounds()
{
    if (!_clothSounds) {
        _clothSounds = gameObject()->GetComponentInChildren<SoundSwitch>(true);
        // A search that finds nothing logs nothing and is repeated on the next call.
        if (SoundSwitch* found = _clothSounds.Get()) Debug::Log("Found Cloth Sounds " + found->gameObject()->name() + " (SoundSwitch)");
    }
    return _clothSounds.Get();
}

::GameManager* MC_Script::GameManager()
{
    if (!_gm) _gm = GameManager::Instance();
    return _gm.Get();
}

MC_ShaderColorController* MC_Script::ShaderController()
{
    if (!shaderController) shaderController = OnSkeletonChild<MC_ShaderColorController>(*gameObject());
    return shaderController.Get();
}

MC_State* MC_Script::CurrentState()
{
    MC_StateController* controller = StateController();
    return controller ? controller->GetCurrentState() : nullptr;
}

MC_StateType MC_Script::CurrentStateType()
{
    MC_StateController* controller = StateController();
    // The count value stands for "no controller"; it equals none of the states that this class
    // compares against, so those tests fail without a separate check.
    return controller ? controller->CurrentStateType() : MC_StateType::_stateCount;
}

void MC_Script::RequestState(MC_StateType type, MC_StateParametersPtr parameters)
{
    // Without a controller the request is dropped and its parameters are released; the caller is
    // not told.
    if (MC_StateController* controller = StateController()) controller->ChangeStateTo(type, std::move(parameters));
}

// --- Position and placement -------------------------------------------------------------------

Vector3 MC_Script::CameraTargetPos()
{
    MC_CameraTarget* target = CameraTarget();
    // Without a camera point her reference is where it would stand at rest.
    return target ? target->transform().position()
                  : transform().TransformPoint({0.0f, MC_CameraTarget::kRestHeight, 0.0f});
}

// The x scale carries her facing, so the eye offset flips with it: unrotated at x 5 the eye is at
// 5.2 facing right with scale 1, and at 4.8 with scale -1.
Vector3 MC_Script::EyePosition() { return transform().TransformPoint({0.2f, 1.9f, 0.0f}); }

void MC_Script::SetPosition(Vector3 v) { transform().SetPosition(v); }

// Stores the sign of her facing instead of the scale itself. Tile and tile layer are left out,
// since both can be derived again from the position.
void MC_Script::Save(SaveDataMainCharacter& record)
{
    const Vector3 position = transform().position();
    record.position.savedName = gameObject()->name();
    record.position.x = SaveRecordValues::Finite(position.x, "heroine position.x");
    record.position.y = SaveRecordValues::Finite(position.y, "heroine position.y");
    record.position.z = SaveRecordValues::Finite(position.z, "heroine position.z");
    record.xDir = GazeXDirection();
    MC_SkeletonController* body = Skeleton();
    // An empty name records that there was no skeleton; Restore then leaves the skin as it is.
    record.skinName = body ? body->GetSkinName() : std::string();
}

// Sets position, facing and skin but leaves currentTile and zLayer as they were, so the tile has
// to be updated afterwards before anything relies on it.
void MC_Script::Restore(const SaveDataMainCharacter& record)
{
    transform().SetPosition(Vector3(record.position.x, record.position.y, record.position.z));
    Vector3 scale = transform().localScale();
    // Replaces the whole x scale and not just its sign, so its former size is lost; y and z keep
    // theirs.
    scale.x = static_cast<float>(SaveRecordValues::Facing(record.xDir));
    transform().SetLocalScale(scale);
    MC_SkeletonController* body = Skeleton();
    // Equips only on a real difference, which spares the skeleton a change to the skin it already
    // wears.
    if (body && !record.skinName.empty() && body->GetSkinName() != record.skinName) body->EquipFromSkin(record.skinName);
}

Vector3 MC_Script::Position() { return transform().position(); }

void MC_Script::SetXYPosition(Vector2 v)
{
    const Vector3 p = transform().position();
    // z is her drawing depth, set through the tile layers, so a move in the plane must hand it
    // back unchanged.
    transform().SetPosition({v.x, v.y, p.z});
}

void MC_Script::TranslateMC(Vector2 v) { transform().SetPosition(transform().position() + Vector3(v.x, v.y, 0.0f)); }

void MC_Script::SetOnGround(GameObject* groundObject)
{
    if (!groundObject) return;
    const Vector3 p = transform().position();
    ::TileMapGuide* guide = TileMapGuide();
    const Vector3 ground = groundObject->transform().position();
    // The cell above the ground cell is the one she stands in; its centre is one tile up.
    const float aboveCentreY = guide ? guide->GetTilePositionAt(ground, {0.0f, 1.0f}).y : ground.y + Shared::tileSize;
    // Half a tile below the centre of the upper cell is the edge both cells share. With a half
    // tile of 0.6 and a ground centre at y 3.0, the upper centre is 4.2 and her feet go to 3.6.
    transform().SetPosition({p.x, aboveCentreY - Shared::halfTileSize, p.z});
}

// Searches straight down from the cell recorded in currentTile, not from her present position, so
// that cell must be up to date. Her position changes only on success.
bool MC_Script::SetOnNearestGround()
{
    ::TileMapGuide* guide = TileMapGuide();
    TileScript* tile = nullptr;
    const int index = GetCurrentTileIndex();
    // A negative index means her tile is unknown; the search is skipped and the warning below
    // reports "Null".
    if (guide && index >= 0) {
        // Starts one row down, so her own tile is not a candidate. The loop has no row limit: it
        // ends at a missing tile, at the outside tile or at the first tile she can stand on.
        for (int dy = -1;; --dy) {
            tile = guide->GetTileAtIndex(index, {0.0f, static_cast<float>(dy)});
            if (!tile || IsOutsideTile(guide, tile) || tile->CanStandOnTile()) break;
        }
    }
    // The loop stops for three different reasons, so the tile is tested again to tell the one
    // success from the two failures.
    if (tile && !IsOutsideTile(guide, tile) && tile->CanStandOnTile()) {
        SetOnGround(tile->gameObject());
        return true;
    }
    Console::LogWarning("", std::string("Cound not set MC on ground ") + (tile ? tile->name() : std::string("Null")));
    return false;
}

void MC_Script::snapToTileIndex(int tileIndex)
{
    ::TileMapGuide* guide = TileMapGuide();
    GameObject* cell = guide ? guide->GetTileGameObjecAtIndex(tileIndex, {0.0f, 0.0f}) : nullptr;
    if (!cell) return;
    const Vector3 p = transform().position();
    const float centreY = guide->getTilePositionAtIndex(tileIndex, p.z).y;
    // Her origin is at her feet, so half a tile below the centre puts them on the lower edge of
    // the cell: centre y 4.2 gives 3.6.
    transform().SetPosition({cell->transform().position().x, centreY - Shared::halfTileSize, p.z});
}

void MC_Script::FollowObject(GameObject* obj)
{
    if (obj) gameObject()->SetParent(obj, true);
}

void MC_Script::MoveToRoot() { gameObject()->SetParent(nullptr, true); }

// --- Tiles and tile layers --------------------------------------------------------------------

TileScript* MC_Script::GetCurrentTile() { return currentTile.Get(); }

int MC_Script::GetCurrentTileIndex()
{
    if (!currentTileGO) return -1;
    TileScript* tile = currentTile.Get();
    // A cell object can lack a tile script, so a known cell may still give -1.
    return tile ? tile->ResolvedIndex() : -1;
}

void MC_Script::UpdateCurrentTile()
{
    // The reference point is used because her feet rest on the border between two cells. With feet
    // at 3.6 and the point 1.1 higher at 4.7, it falls inside the cell from 3.6 to 4.8.
    const Vector3 p = CameraTargetPos();
    if (::TileMapGuide* guide = TileMapGuide()) currentTileGO = guide->GetTileGameObjecAtPosition(p, {0.0f, 0.0f});
    GameObject* cell = currentTileGO.Get();
    // When no cell is found, currentTileGO is empty but currentTile still holds the last tile;
    // code that needs a valid cell has to test both.
    if (!cell) return;
    TileScript* tile = cell->GetComponent<TileScript>();
    if (tile != currentTile.Get()) {
        // Must be stored before the layer update, which reads it. A change of state on the same
        // tile does not get here; ForceUpdateTileLayer covers that case.
        currentTile = tile;
        UpdateTileLayer();
    }
}

void MC_Script::UpdateTileLayer()
{
    if (!currentTileGO || !currentTile) return;
    // Her present layer is passed as the desired one, so she stays in it wherever the tile allows.
    const int n = FindTileLayer(CurrentStateType(), currentTile.Get(), zLayer);
    if (n != zLayer) MoveToTileLayer(n);
}

// Because the new tile is stored here, a later UpdateCurrentTile on the same tile sees no change
// and leaves the depth alone. ForceUpdateTileLayer is then needed to bring zLayer in line.
void MC_Script::UpdateCurrentTileButNotAdjustPos()
{
    ::TileMapGuide* guide = TileMapGuide();
    if (!guide) return;
    currentTileGO = guide->GetTileGameObjecAtPosition(CameraTargetPos(), {0.0f, 0.0f});
    if (GameObject* cell = currentTileGO.Get()) currentTile = cell->GetComponent<TileScript>();
}

TileScript* MC_Script::GetCurrentGoundTile()
{
    TileScript* tile = currentTile.Get();
    if (!tile) return nullptr;
    const MC_StateType state = CurrentStateType();
    // Both tests are needed: in the Stairs state she can be in a cell that is not a stairs tile,
    // and then the row below is her ground.
    if (state == MC_StateType::Stairs && tile->type == TileScript::TileType::stairs) return tile;
    // If the current state offers no climb ground, the search falls through to the tile below.
    if (state == MC_StateType::Climbing)
        if (auto* climb = dynamic_cast<MC_ClimbGround*>(CurrentState())) return climb->ClimbGroundTile();
    ::TileMapGuide* guide = TileMapGuide();
    return guide ? guide->GetTileAtIndex(tile->ResolvedIndex(), {0.0f, -1.0f}) : nullptr;
}

// Picks a layer without moving her. The order of the cases matters: stairs come first, then a
// solid cell, then the ground below an air cell. Without a tile the desired layer is handed back,
// so the caller sees no change.
int MC_Script::FindTileLayer(MC_StateType stateType, TileScript* tile, int desiredLayer)
{
    if (!tile) return desiredLayer;
    ::TileMapGuide* guide = TileMapGuide();
    TileScript* below = guide ? guide->GetTileAtIndex(tile->ResolvedIndex(), {0.0f, -1.0f}) : nullptr;
    // In the Stairs state the later rules do not apply: a stairs tile below gives its lowest
    // layer, and anything else keeps the desired one.
    if (stateType == MC_StateType::Stairs)
        return below && below->type == TileScript::TileType::stairs ? below->minTileLayer : desiredLayer;
    // Her cell is itself filled, so she goes one layer past it: a maxTileLayer of 1 gives 2. The
    // result is not limited here; MoveToTileLayer checks the range.
    if (tile->type != TileScript::TileType::air) return tile->maxTileLayer + 1;
    // With nothing to stand on, as during a fall, she goes to layer 0.
    if (!below || !below->CanStandOnTile()) return 0;
    // Ground that spans several layers lets her stay where she is. If it covers 1 to 2, a desired
    // 2 stays 2, while a desired 0 becomes the lowest, 1.
    if (below->IsInTileLayer(desiredLayer)) return desiredLayer;
    return below->minTileLayer;
}

void MC_Script::ForceUpdateTileLayer()
{
    const int n = FindTileLayer(CurrentStateType(), currentTile.Get(), zLayer);
    // Clearing zLayer defeats the early return in MoveToTileLayer, so the depth is written even
    // for the same layer. This must follow the search above, which still needs the old value as
    // the desired layer.
    zLayer = -1;
    MoveToTileLayer(n);
}

void MC_Script::MoveToTileLayer(int newTileLayer)
{
    if (newTileLayer == zLayer) return;
    // A refused layer leaves both her depth and zLayer untouched. After ForceUpdateTileLayer that
    // means zLayer stays -1.
    if (newTileLayer < 0 || newTileLayer >= Shared::MaxNumberOfZLayers()) {
        Console::LogWarning("", "Tile layer is outside 0 to " + std::to_string(Shared::MaxNumberOfZLayers() - 1) +
                                    " newTileLayer " + std::to_string(newTileLayer));
        return;
    }
    if (::GameLayer* layer = GetGameLayer())
        layer->SetZInTileLayer(&transform(), newTileLayer, static_cast<int>(ZKeyinZLayer::MainCharacter));
    zLayer = newTileLayer;
}

// --- Facing and motion ------------------------------------------------------------------------

int MC_Script::GazeXDirection() { return transform().localScale().x < 0.0f ? -1 : 1; }

MoveDirection MC_Script::MoveDirForGazeDir()
{
    // GazeXDirection gives -1 or 1, and a scale of zero counts as right.
    return GazeXDirection() <= 0 ? MoveDirection::Left : MoveDirection::Right;
}

void MC_Script::ChangeGazeXDirection()
{
    Vector3 s = transform().localScale();
    // Flipping the sign keeps the size of the scale, so two calls restore the original.
    s.x = -s.x;
    transform().SetLocalScale(s);
}

bool MC_Script::IsXBehind(float x, float delta)
{
    const float own = transform().position().x;
    // At x 5 with delta 0.2 and facing right, a point at 4.7 is behind her (4.9 < 5) but one at
    // 4.9 is not (5.1). Facing left, a point at 5.3 is behind her (5 < 5.1).
    return GazeXDirection() > 0 ? x + delta < own : own < x - delta;
}

bool MC_Script::IsMoving()
{
    MC_State* state = CurrentState();
    return state && state->IsMoving();
}

bool MC_Script::ShouldCameraMoveFast()
{
    MC_State* state = CurrentState();
    return state && state->IsMovingFast();
}

// Measures the angle between the way to the goal and her last movement, both in the plane and both
// taken at the camera point; depth plays no part.
bool MC_Script::IsMovingTowardsPos(Vector3 goal)
{
    const Vector3 ref = CameraTargetPos();
    const Vector2 v{goal.x - ref.x, goal.y - ref.y};
    MC_CameraTarget* target = CameraTarget();
    const Vector2 m = target ? target->movementSinceLastFrame.xy() : Vector2::zero();
    // The product of both lengths, computed in double because the squares of small frame movements
    // get very small.
    const double a = std::sqrt(static_cast<double>(Vector2::Dot(v, v)) * static_cast<double>(Vector2::Dot(m, m)));
    // Near zero she either did not move or is at the goal already. There is no angle then, and the
    // division below would fail, so the answer is yes.
    if (a < 1e-15) return true;
    double c = static_cast<double>(Vector2::Dot(v, m)) / a;
    // Rounding can push the cosine slightly past 1, where acos gives NaN and the comparison would
    // turn false for a perfectly straight approach.
    c = c < -1.0 ? -1.0 : (c > 1.0 ? 1.0 : c);
    // With the goal at (3, 0) from her and a movement of (0.1, 0.1) the cosine is about 0.707, so
    // 45 degrees and true. Exactly sideways still counts as towards, within rounding.
    return std::fabs(std::acos(c) * 180.0 / 3.14159265358979323846) <= 90.0;
}

Vector3 MC_Script::GetMoveDirection()
{
    MC_CameraTarget* target = CameraTarget();
    return target ? target->MovementSinceLastFrame() : Vector3::zero();
}

float MC_Script::GetWalkSpeed()
{
    MC_MoveSpeeds* speeds = MoveSpeedsOf(StateController());
    return speeds ? speeds->WalkSpeed() : kDefaultWalkSpeed;
}

float MC_Script::GetRunSpeed()
{
    MC_MoveSpeeds* speeds = MoveSpeedsOf(StateController());
    return speeds ? speeds->RunSpeed() : kDefaultRunSpeed;
}

// --- Taps -------------------------------------------------------------------------------------

void MC_Script::TapPointFromUser(Vector2 tabPoint, bool doubleTap, bool tileCenter)
{
    ::TileMapGuide* guide = TileMapGuide();
    // The check comes before the controller is asked, so taps off the map do not reach any state.
    if (!guide || !guide->IsInsideTilemap(Vector3(tabPoint.x, tabPoint.y, 0.0f))) return;
    if (MC_StateController* controller = StateController()) controller->TapPointFromUser(tabPoint, doubleTap, tileCenter);
}

// --- State requests ---------------------------------------------------------------------------

void MC_Script::StartStopState(MC_StateParametersPtr p)
{
    // A running stop is redirected in place instead of being entered again. The method returns
    // even if the state cannot take new parameters, so no second StopAtPoint request is made.
    if (CurrentStateType() == MC_StateType::StopAtPoint) {
        if (auto* stop = dynamic_cast<MC_StopRetarget*>(CurrentState())) stop->ChangeParameters(p);
        return;
    }
    RequestState(MC_StateType::StopAtPoint, std::move(p));
}

void MC_Script::StopAtPoint(Vector3 point, bool canLeave, std::function<void()> onStopped)
{
    auto stop = std::make_shared<MC_ParametersStop>();
    stop->stopPoint = point;
    stop->canLeave = canLeave;
    stop->onStopped = std::move(onStopped);
    StartStopState(std::move(stop));
}

void MC_Script::Discovered() { RequestState(MC_StateType::Discovered); }

void MC_Script::StartTimelineControl() { RequestState(MC_StateType::Timeline); }

void MC_Script::EndTimelineControl()
{
    // The tile comes first because the forced layer update further down works from it.
    UpdateCurrentTile();
    // If another state has already taken over from the timeline, it is left running.
    if (CurrentStateType() == MC_StateType::Timeline) {
        if (MC_SkeletonController* s = Skeleton()) s->StartDefaultIdle();
        RequestState(MC_StateType::StandIdle);
    }
    // A set flag means no visual update was skipped, so the layer and room work is not needed.
    if (shouldUpdateVisuals) return;
    // Cleared debt: the next hand-over does not repeat this work unless the flag is switched off
    // again.
    shouldUpdateVisuals = true;
    ForceUpdateTileLayer();
    ::GameManager* gm = GameManager();
    const ::GameSettings* settings = gm ? gm->GameSettings() : nullptr;
    // One duration serves all three fades of the room entry and her tint, so they run equally
    // long.
    const float f = settings ? settings->roomFadeTime : Shared::roomFadeDuration;
    if (RoomManager* rooms = CurrentRoomManager()) {
        rooms->EnterRoom(f, f, f);
        rooms->UpdateMainCharacterColor(f);
    }
}

// --- Hiding and guards ------------------------------------------------------------------------

bool MC_Script::IsHidden() { return CurrentStateType() == MC_StateType::ItemHide; }

void MC_Script::StayHidden(bool stayHidden)
{
    if (CurrentStateType() != MC_StateType::ItemHide) return;
    // The state keeps the opposite meaning, permission to leave, hence the negation.
    if (auto* hide = dynamic_cast<MC_HideControl*>(CurrentState())) hide->SetCanUnhide(!stayHidden);
}

void MC_Script::StartToUnhide()
{
    // The cast gives null for states without hide control, so no test of the state type is needed.
    // Outside the hiding phase the call has no effect.
    auto* hide = dynamic_cast<MC_HideControl*>(CurrentState());
    if (hide && hide->IsInHidingPhase()) hide->StartUnhideInProgress();
}

bool MC_Script::ReadyForSceneAction()
{
    const MC_StateType s = CurrentStateType();
    return s == MC_StateType::StandIdle || s == MC_StateType::StandMove || s == MC_StateType::InnerRoom;
}

bool MC_Script::readyForNewLevel()
{
    const MC_StateType s = CurrentStateType();
    if (s == MC_StateType::StandIdle) return true;
    if (s != MC_StateType::Stairs) return false;
    // This query has a side effect: on stairs it asks for StandIdle and answers yes at once,
    // without waiting to see whether the controller accepts.
    RequestState(MC_StateType::StandIdle);
    return true;
}

// --- Tint and clothes -------------------------------------------------------------------------

Color MC_Script::GetColor()
{
    MC_ShaderColorController* tint = ShaderController();
    return tint ? tint->GetColor() : Color::white();
}

void MC_Script::SetShaderColor(Color color)
{
    if (MC_ShaderColorController* tint = ShaderController()) tint->SetColor(color);
}

void MC_Script::ChangeColor(Color toColor, float duration)
{
    MC_ShaderColorController* tint = ShaderController();
    // Already at the target colour, no fade is started.
    if (!tint || tint->GetColor() == toColor) return;
    // The fade begins at the tint she has now, so a call during an earlier fade continues from the
    // colour reached.
    tint->ChangeColor(tint->GetColor(), toColor, duration);
}

void MC_Script::ChangeClothes()
{
    if (MC_SkeletonController* s = Skeleton()) s->ChangeClothes();
}

bool MC_Script::HasChangedToOtherClothes()
{
    MC_SkeletonController* s = Skeleton();
    return s && s->HasChangedToOtherClothes();
}

// --- Layers and timelines ---------------------------------------------------------------------

void MC_Script::OnEnable()
{
    // The handler captures this component, so the subscription is held in a member and ends in
    // OnDisable. Without a level context she does not hear of layer changes.
    if (LevelContext* context = LevelContext::Current())
        layerChangeStart_ = context->onChangeGameLayerStart.Subscribe(
            [this](float duration, bool moveIn) { OnChangeGameLayerStart(duration, moveIn); });
}

void MC_Script::OnDisable() { layerChangeStart_.Reset(); }

// Prepares her for the coming layer while the change is starting. The depth is set on that layer
// directly, because MoveToTileLayer works on the current layer and would return early with zLayer
// already 0.
void MC_Script::OnChangeGameLayerStart(float /*duration*/, bool moveIn)
{
    zLayer = 0;
    ILayerController* controller = GameLayerController();
    ::GameLayer* next = controller ? controller->NextGameLayer() : nullptr;
    if (next) {
        tileMapGuide = TileMapGuideOf(next);
        itemManager = next->ItemManager<SceneItemManager>();
        triggerManager = next->Triggers();
        // The three layer keys are set along with their caches; otherwise the accessors would take
        // the caches for another layer's and search again once this layer is current.
        guideLayer_ = next;
        itemLayer_ = next;
        triggerLayer_ = next;
        // Moving towards the viewer the depth is set at once; moving away, when the layer is entered.
        if (!moveIn) next->SetZInTileLayer(&transform(), 0, static_cast<int>(ZKeyinZLayer::MainCharacter));
    }
}

void MC_Script::UpdateRoomColorFromTimeline(float fadeTime)
{
    if (RoomManager* rooms = CurrentRoomManager()) rooms->UpdateMainCharacterColor(fadeTime);
}

// The tile is refreshed on every call, the rest only while updates are outstanding. Unlike
// EndTimelineControl it also starts the room camera, and the fade time comes from the caller.
void MC_Script::UpdateGameFromTimeline(float fadeTime)
{
    UpdateCurrentTile();
    if (shouldUpdateVisuals) return;
    ForceUpdateTileLayer();
    if (RoomManager* rooms = CurrentRoomManager()) {
        rooms->EnterRoom(fadeTime, fadeTime, fadeTime);
        rooms->StartUsingRoomCamera();
        rooms->UpdateMainCharacterColor(fadeTime);
    }
    // Marks the updates as made, so a following EndTimelineControl skips its own layer and room
    // work.
    shouldUpdateVisuals = true;
}

void MC_Script::UpdateRoomCamera()
{
    if (RoomManager* rooms = CurrentRoomManager()) rooms->StartUsingRoomCamera();
}

void MC_Script::setLayerOnAllChildren(Transform* /*parentTransform*/, int /*layerNum*/)
{
    // The engine draws by depth and has no render layers, so there is nothing to set.
}

void MC_Script::Reset()
{
    LevelContext* context = LevelContext::Current();
    GameObject* original = context ? context->originalMC.Get() : nullptr;
    // Without an originalMC, which Awake sets when it counts more than one heroine, neither
    // position nor state changes.
    if (!original) return;
    const Vector3 p = original->transform().position();
    Console::Log("", "originalMC " + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z));
    // Moved before the controller is reset, so the start state begins at the restored place.
    transform().SetPosition(p);
    if (MC_StateController* controller = StateController()) controller->Reset();
}

void MC_Script::GoToManualState()
{
    MC_StateController* controller = StateController();
    // Asks the Manual state's component directly instead of sending a state request, so it is
    // reached while another state is current.
    if (auto* manual = dynamic_cast<MC_StateManual*>(controller ? controller->StateComponent(MC_StateType::Manual) : nullptr))
        manual->GoToManualState();
}

float MC_Script::RoomFadeTime()
{
    ::GameManager* gm = GameManager();
    const ::GameSettings* settings = gm ? gm->GameSettings() : nullptr;
    // Without settings the shared default applies, the same fallback as in EndTimelineControl.
    return settings ? settings->roomFadeTime : Shared::roomFadeDuration;
}

// Pairs text names with members. The text is independent of the C++ identifier, so after renaming
// a member the string can stay as it is.
void MC_Script::Describe(FieldTable<MC_Script>& t)
{
    t.Field("turnSensitivity", &MC_Script::turnSensitivity);
    t.Field("shouldUpdateVisuals", &MC_Script::shouldUpdateVisuals);
    t.Method("UpdateRoomColorFromTimeline", &MC_Script::UpdateRoomColorFromTimeline);
    t.Method("UpdateGameFromTimeline", &MC_Script::UpdateGameFromTimeline);
    t.Method("UpdateRoomCamera", &MC_Script::UpdateRoomCamera);
    t.Method("ChangeClothesButton", &MC_Script::ChangeClothesButton);
    t.Method("snapToTileIndex", &MC_Script::snapToTileIndex);
    t.Method("FollowObject", &MC_Script::FollowObject);
    t.Method("MoveToRoot", &MC_Script::MoveToRoot);
    t.Method("SetMoveGoalToCurrentPos", &MC_Script::SetMoveGoalToCurrentPos);
    t.Method("ForceUpdateDirectionsAndOutlines", &MC_Script::ForceUpdateDirectionsAndOutlines);
    t.Method("StartTimelineControl", &MC_Script::StartTimelineControl);
    t.Method("EndTimelineControl", &MC_Script::EndTimelineControl);
    t.Method("Reset", &MC_Script::Reset);
    t.Method("GoToManualState", &MC_Script::GoToManualState);
}
