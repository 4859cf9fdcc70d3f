/*
 * Climbs a ladder as a chain of coroutines. CanChangeToState checks all that a climb needs,
 * StateBegin picks direction and sequence, and DoActionAtGoalPoint turns her and starts ClimbUp or
 * ClimbDown. Both play a piece to get on, repeat a loop piece until a stop tile is reached, play a
 * piece to get off and then change to StandIdle. ChangeAnimationAndTranslate plays one piece and
 * carries her and currentIndex along, while UpdateFromController refreshes her tile and the
 * camera. The shared climbState also decides which tile GetGroundTile reports.
 */
#include "characters/states/MC_StateClimbing.h"

#include "characters/MC_CameraTarget.h"
#include "characters/MC_Script.h"
#include "characters/states/HeroineAnimation.h"
#include "core/audio/SoundTool.h"
#include "core/shared/Shared.h"
#include "items/actions/SceneActionClimb.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/AnimationState.h"
#include "space/rooms/RoomManager.h"
#include "space/tiles/ClimbableGroupScript.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"

#include <memory>

HUSH_REGISTER_COMPONENT(MC_StateClimbing);
HUSH_REGISTER_ENUM(MC_StateClimbing::ClimbState,
                   {{"ClimbBackDownStandHang", MC_StateClimbing::ClimbState::ClimbBackDownStandHang},
                    {"ClimbDownHangHang", MC_StateClimbing::ClimbState::ClimbDownHangHang},
                    {"ClimbDownHangStand", MC_StateClimbing::ClimbState::ClimbDownHangStand},
                    {"ClimbUpStandHang", MC_StateClimbing::ClimbState::ClimbUpStandHang},
                    {"ClimbUpHangHang", MC_StateClimbing::ClimbState::ClimbUpHangHang},
                    {"ClimbFrontUpHangStand", MC_StateClimbing::ClimbState::ClimbFrontUpHangStand},
                    {"None", MC_StateClimbing::ClimbState::None}});
HUSH_REGISTER_ENUM(MC_StateClimbing::Direction,
                   {{"Up", MC_StateClimbing::Direction::Up}, {"Down", MC_StateClimbing::Direction::Down}});

std::string MC_ClimbStateName(MC_StateClimbing::ClimbState state) { return EnumToString(state); }

namespace {

// Gives null for missing parameters, for another kind of request and for an action that is no
// climb, so callers need a single test.
SceneActionClimb* ClimbActionOf(const MC_StateParametersPtr& parameters)
{
    auto* request = dynamic_cast<MC_ParametersActionItem*>(parameters.get());
    return request ? dynamic_cast<SceneActionClimb*>(request->itemAction.Get()) : nullptr;
}

// An exact test is enough here, since it only skips pieces authored without a move.
bool IsZero(Vector2 v) { return v.x == 0.0f && v.y == 0.0f; }

} // namespace

void MC_StateClimbing::Describe(FieldTable<MC_StateClimbing>& t)
{
    t.Field("ladderSequence", &MC_StateClimbing::ladderSequence);
    t.Field("ladderOnFenceSequence", &MC_StateClimbing::ladderOnFenceSequence);
}

// A missing CameraTarget child is accepted; the handle then stays empty and each use tests it.
void MC_StateClimbing::StartSubClass()
{
    skeletonAnimation = gameObject()->GetComponentInChildren<AnimatedSkeleton>(true);
    if (GameObject* child = gameObject()->FindChild("CameraTarget")) cameraTarget = child->GetComponent<MC_CameraTarget>();
}

::AudioSource* MC_StateClimbing::SlideDownSound()
{
    // The flag is set before the search, so a character without this audio source is searched just
    // once.
    if (!slideLooked_) {
        slideLooked_ = true;
        GameObject* audio = gameObject()->FindChild("Audio");
        GameObject* slide = audio ? audio->FindChild("SlideAudioSource") : nullptr;
        if (slide) _slideDownSound = slide->GetComponent<::AudioSource>();
    }
    return _slideDownSound.Get();
}

SoundTool* MC_StateClimbing::SlideSoundTool()
{
    ::AudioSource* source = SlideDownSound();
    return source ? source->GetComponent<SoundTool>() : nullptr;
}

// Returns an empty text when the climb can start. The checks build on one another: action, ladder,
// sequence for its type, animations, skeleton. The climb routines use the ladder and the sequence
// without testing them again, so a new requirement belongs here.
std::string MC_StateClimbing::RefusalReason(const MC_StateParametersPtr& parameters)
{
    SceneActionClimb* climb = ClimbActionOf(parameters);
    if (!climb) return "the request carries no climb action";
    ClimbableGroupScript* ladder = climb->climbingGroup.Get();
    if (!ladder) return "the climb action " + climb->name() + " has no ladder";
    const bool fence = ladder->type == ClimbableGroupScript::ClimbableType::LadderOnFence;
    ClimbingSequence* chosen = (fence ? ladderOnFenceSequence : ladderSequence).Get();
    if (!chosen) return std::string("there is no climbing sequence for a ") + (fence ? "LadderOnFence" : "Ladder");
    if (const std::string missing = chosen->MissingAnimations(); !missing.empty())
        return "the climbing sequence " + chosen->name() + " has no animation in " + missing;
    // The request can come before the skeleton was looked up, so the lookup is made up for here.
    if (!skeletonAnimation) StartSubClass();
    if (!skeletonAnimation || !skeletonAnimation->animationState()) return "she has no skeleton to climb with";
    return {};
}

bool MC_StateClimbing::CanChangeToState(MC_StateType, const MC_StateParametersPtr& newParameters)
{
    const std::string reason = RefusalReason(newParameters);
    if (reason.empty()) return true;
    Debug::LogError("MC_StateClimbing refused: " + reason);
    return false;
}

// Direction and sequence must be set before DoActionAtGoalPoint, which reads both.
void MC_StateClimbing::StateBegin(const MC_StateParametersPtr& parameters)
{
    SceneActionClimb* climb = ClimbActionOf(parameters);
    action = climb;
    if (!climb || !climb->climbingGroup) return;
    climbDirection = climb->direction == SceneActionClimb::ClimbDirection::Down ? Direction::Down : Direction::Up;
    sequence = climb->climbingGroup->type == ClimbableGroupScript::ClimbableType::Ladder ? ladderSequence : ladderOnFenceSequence;
    DoActionAtGoalPoint();
}

// The routines are stopped first, so that a suspended climb cannot move her after the state is
// left. Sound and camera are then put back here, because a stopped routine no longer reaches its
// own cleanup.
void MC_StateClimbing::LeaveState(MC_StateType)
{
    // A request that takes her off the ladder (a discovery) is not overridden by the climb.
    StopAllRoutines();
    if (SoundTool* slide = SlideSoundTool()) slide->StopPlayWithFadeOut();
    if (MC_CameraTarget* target = cameraTarget.Get()) target->Reset();
}

void MC_StateClimbing::DoActionAtGoalPoint()
{
    MC_Script* mc = MainCharacter();
    SceneActionClimb* climb = action.Get();
    ClimbingSequence* pieces = sequence.Get();
    if (!mc || !climb || !pieces) return;
    mc->SetMoveGoalToCurrentPos();
    // The tile count of the climb starts from where she stands; the pieces then move this index
    // along with her.
    currentIndex = mc->GetCurrentTileIndex();
    const bool right = climb->climbingGroup && climb->climbingGroup->drainOnRightSide;
    if (climbDirection == Direction::Down) {
        // She is turned before the routine starts, because the pieces multiply their x offsets by
        // her facing.
        SetGazeDirection(right, pieces->startDownDirection, mc->GazeXDirection());
        StartRoutine(ClimbDown());
    } else {
        SetGazeDirection(right, pieces->startUpDirection, mc->GazeXDirection());
        StartRoutine(ClimbUp());
    }
    climb->MakeActionChanges();
}

// Example: a ladder on the right with Front gives 1 when climbing up, so she turns if she faces
// -1. On the left with Front it gives -1. A facing of 0 changes nothing.
void MC_StateClimbing::SetGazeDirection(bool ladderOnRightSide, ClimbingSequence::GazeDirection startGazeDir, int mcXDir)
{
    using Gaze = ClimbingSequence::GazeDirection;
    MC_Script* mc = MainCharacter();
    if (!mc || mcXDir == 0) return;
    if (startGazeDir != Gaze::Front && startGazeDir != Gaze::Back) return;
    // Right side and Front, or left side and Back: down faces left, up faces right; the other two
    // the other way round.
    const bool firstGroup = ladderOnRightSide == (startGazeDir == Gaze::Front);
    const bool down = climbDirection == Direction::Down;
    const int face = firstGroup ? (down ? -1 : 1) : (down ? 1 : -1);
    if (mcXDir != face) mc->ChangeGazeXDirection();
}

// Repeating the current state is ignored, which keeps the log to real changes.
void MC_StateClimbing::ChangeLocalState(ClimbState state)
{
    if (state == climbState) return;
    climbState = state;
    Console::Log("MC_state", "New State " + MC_ClimbStateName(state));
}

// Bounds the loop pieces, so that a sequence whose steps never reach the stop tile still ends. A
// ladder with 5 indexes allows 6 steps; without a ladder it is 1.
int MC_StateClimbing::LoopCap() const
{
    SceneActionClimb* climb = action.Get();
    ClimbableGroupScript* ladder = climb ? climb->climbingGroup.Get() : nullptr;
    return ladder ? static_cast<int>(ladder->GetArrayOfIndexes().size()) + 1 : 1;
}

// Plays one piece to its end: start offset, wait, hold animation, end offset, turn, camera reset.
// The data is taken by value because the coroutine goes on after suspensions and must not depend
// on the caller's object.
Routine MC_StateClimbing::ChangeAnimationAndTranslate(ClimbingSequence::ClimbAnimData data)
{
    MC_Script* mc = MainCharacter();
    AnimatedSkeleton* skeleton = skeletonAnimation.Get();
    AnimationState* state = skeleton ? skeleton->animationState() : nullptr;
    if (!mc || !state) co_return;
    // Read once, so both offsets use the facing at the start of the piece. Facing -1, an offset of
    // 1 by 2 tiles becomes -1 tile in x and 2 in y.
    const float g = static_cast<float>(mc->GazeXDirection());
    const float tile = Shared::tileSize;
    const Vector2 before{data.MoveTileOnStart.x * tile * g, data.MoveTileOnStart.y * tile};
    const Vector2 after{data.MoveTileOnEnd.x * tile * g, data.MoveTileOnEnd.y * tile};
    // The camera target gets the whole offset of the piece in advance; UpdateFromController then
    // feeds it the progress of the animation.
    if (MC_CameraTarget* target = cameraTarget.Get()) target->setTotalAnimTranslation((data.MoveTileOnStart + data.MoveTileOnEnd) * tile);
    TrackEntry* current = state->GetCurrent(0);
    std::shared_ptr<TrackEntry> entry;
    // The animation is set anew unless the same one is on track 0 and has not completed.
    if (!current || current->animation().name != data.animation.name() || current->IsComplete()) {
        entry = state->SetAnimation(0, data.animation, false);
        // The index is advanced in tiles next to the move in world units, because ClimbDown tests
        // currentIndex and not her position. The two must stay in step.
        if (!IsZero(before)) {
            if (::TileMapGuide* guide = mc->TileMapGuide())
                currentIndex = guide->GetTileIndexAtIndex(currentIndex, {data.MoveTileOnStart.x * g, data.MoveTileOnStart.y});
            // The move follows one frame after the piece was set.
            co_await Wait::NextFrame{};
            mc->TranslateMC(before);
        }
    } else {
        // The same piece still plays (a loop piece after itself): it runs on, once more.
        current->loop = false;
        // Fetches the shared pointer of the same entry, since the wait below needs ownership and
        // not the raw pointer.
        entry = state->tracks()[0];
    }
    // A named wait: a capturing temporary in the await expression would be destroyed twice.
    const Wait::Until completed{[entry] { return !entry || entry->IsComplete(); }};
    co_await completed;
    // Set after completion, since setting it earlier would replace the piece itself. Without a
    // name the finished piece stays on the track.
    if (!data.nextAnimation.name().empty()) state->SetAnimation(0, data.nextAnimation, false);
    // Cleared together with the change of animation, as the progress fed to the camera now belongs
    // to the hold animation.
    if (MC_CameraTarget* target = cameraTarget.Get()) target->setTotalAnimTranslation({});
    co_await Wait::NextFrame{};
    if (!IsZero(after)) {
        if (::TileMapGuide* guide = mc->TileMapGuide())
            currentIndex = guide->GetTileIndexAtIndex(currentIndex, {data.MoveTileOnEnd.x * g, data.MoveTileOnEnd.y});
        mc->TranslateMC(after);
    }
    // The turn comes after the end offset, which was computed for the old facing.
    if (data.endAction == ClimbingSequence::AnimAction::Flip) mc->ChangeGazeXDirection();
    if (MC_CameraTarget* target = cameraTarget.Get()) target->Reset();
}

// Runs the loop piece while currentIndex is above the ladder's first tile. If a step lowers the
// index by a row of 20, going from 85 to a stop at 45 takes two steps. When getting on already
// reaches the stop, no loop piece is played.
Routine MC_StateClimbing::ClimbDown()
{
    // Copies, so the pieces stay the same throughout the climb.
    const ClimbingSequence::ClimbAnimData getOn = sequence->downStartStandToHang, loop = sequence->downLoopHangToHang,
                                          getOff = sequence->downEndHangToStand;
    SceneActionClimb* climb = action.Get();
    const int stop = climb->climbingGroup->firstTileIndex;
    const int cap = LoopCap();
    // Set before the piece plays, so that GetGroundTile answers for the phase she is in.
    ChangeLocalState(ClimbState::ClimbBackDownStandHang);
    co_await ChangeAnimationAndTranslate(getOn);
    ChangeLocalState(ClimbState::ClimbDownHangHang);
    if (SoundTool* slide = SlideSoundTool()) slide->StartPlayWithFadeIn();
    for (int loops = 0; stop < currentIndex; ++loops) {
        // Tested before a step is played: with a cap of 6, six steps run and a seventh is not
        // started. She then gets off the normal way.
        if (loops == cap) {
            Debug::LogError("MC_StateClimbing: the climb down " + name() + " would pass the ladder's " + std::to_string(cap) +
                            " loop steps (tile " + std::to_string(currentIndex) + ", bottom " + std::to_string(stop) +
                            "); she gets off here");
            break;
        }
        co_await ChangeAnimationAndTranslate(loop);
    }
    if (SoundTool* slide = SlideSoundTool()) slide->StopPlayWithFadeOut();
    ChangeLocalState(ClimbState::ClimbDownHangStand);
    co_await ChangeAnimationAndTranslate(getOff);
    if (MC_Script* mc = MainCharacter()) mc->ResetMoveGoal();
    // The handle is read again because the action may have gone during the waits.
    if (SceneActionClimb* a = action.Get()) a->MC_AnimationDone(MC_StateType::Climbing);
    // Comes last, since leaving the state stops its routines, this one included.
    ChangeToNewState(MC_StateType::StandIdle, nullptr);
}

// Unlike the climb down, the loop test reads her actual tile from her script and not currentIndex.
Routine MC_StateClimbing::ClimbUp()
{
    const ClimbingSequence::ClimbAnimData getOn = sequence->upStartStandToHang, loop = sequence->upLoopHangToHang,
                                          getOff = sequence->upEndHangToStand;
    SceneActionClimb* climb = action.Get();
    ClimbableGroupScript* ladder = climb->climbingGroup.Get();
    ::TileMap* map = ladder->TileMap();
    const bool onFence = ladder->type == ClimbableGroupScript::ClimbableType::LadderOnFence;
    // On a plain ladder the loop ends one row below the last tile: last tile 105 and width 20 give
    // 85. On a fence, or without a map, it is the last tile itself.
    const int stop = ladder->lastTileIndex - (onFence || !map ? 0 : map->Width());
    const int cap = LoopCap();
    ChangeLocalState(ClimbState::ClimbUpStandHang);
    co_await ChangeAnimationAndTranslate(getOn);
    ChangeLocalState(ClimbState::ClimbUpHangHang);
    for (int loops = 0;; ++loops) {
        MC_Script* mc = MainCharacter();
        // Her script is fetched again in each round because a wait lies between the rounds.
        if (!mc || stop <= mc->GetCurrentTileIndex()) break;
        if (loops == cap) {
            Debug::LogError("MC_StateClimbing: the climb up " + name() + " would pass the ladder's " + std::to_string(cap) +
                            " loop steps (tile " + std::to_string(mc->GetCurrentTileIndex()) + ", stop " + std::to_string(stop) +
                            "); she gets off here");
            break;
        }
        co_await ChangeAnimationAndTranslate(loop);
    }
    ChangeLocalState(ClimbState::ClimbFrontUpHangStand);
    co_await ChangeAnimationAndTranslate(getOff);
    if (SceneActionClimb* a = action.Get()) a->MC_AnimationDone(MC_StateType::Climbing);
    if (MC_Script* mc = MainCharacter()) mc->ResetMoveGoal();
    ChangeToNewState(MC_StateType::StandIdle, nullptr);
}

// Runs alongside the climb routine and keeps up to date what depends on her position and on the
// animation's progress.
void MC_StateClimbing::UpdateFromController()
{
    MC_Script* mc = MainCharacter();
    if (!mc) return;
    if (MC_CameraTarget* target = cameraTarget.Get()) target->UpdateNormalizedTime(HeroineAnimation::NormalizedAnimTime(*mc));
    mc->UpdateCurrentTile();
    if (RoomManager* rooms = mc->CurrentRoomManager()) rooms->UpdateMainCharacterColor(0.0f);
}

// Picks the tile that counts as ground for the current phase, since her own tile can be air on a
// ladder. The result may be null.
TileScript* MC_StateClimbing::GetGroundTile() const
{
    // MainCharacter cannot be called on a const object; nothing is changed through this pointer.
    auto* self = const_cast<MC_StateClimbing*>(this);
    MC_Script* mc = self->MainCharacter();
    TileScript* c = mc ? mc->GetCurrentTile() : nullptr;
    if (!c) return nullptr;
    ::TileMapGuide* guide = mc->TileMapGuide();
    const bool air = c->type == TileScript::TileType::air;
    // Rows count downwards, so below(1) asks for an offset of -1 in y; without a guide it gives
    // null.
    auto below = [&](int rows) { return guide ? guide->GetTileAtIndex(c->ResolvedIndex(), {0.0f, static_cast<float>(-rows)}) : nullptr; };
    switch (climbState) {
    // At the upper end of the ladder she may be in an air tile, and the tile one row below it then
    // counts.
    case ClimbState::ClimbBackDownStandHang:
    case ClimbState::ClimbFrontUpHangStand: return air ? below(1) : c;
    // While getting off at the bottom, the tile two rows below counts, whatever her own tile is.
    case ClimbState::ClimbDownHangStand: return below(2);
    case ClimbState::ClimbUpStandHang: {
        SceneActionClimb* climb = action.Get();
        ClimbableGroupScript* ladder = climb ? climb->climbingGroup.Get() : nullptr;
        // Getting on from below, an air tile is replaced by the ladder's bottom tile; without a
        // ladder her own tile stays.
        return air && ladder ? ladder->bottomTile.Get() : c;
    }
    // While she hangs, her own tile is reported, even if it is air.
    default: return c;
    }
}
