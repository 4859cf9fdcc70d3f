#pragma once

// The heroine on a ladder (state slot Climbing), started by a climb action once she stands at the
// ladder's start point. She plays the authored pieces of the climbing sequence of the ladder's kind
// on track 0 of her skeleton: the get-on piece, the loop piece until the ladder's end row is
// reached, the get-off piece; after each piece she is moved by whole tiles while her camera point
// follows the body during it. Then she stands idle at the other end. Taps are ignored meanwhile.
// A request without a climb action, a ladder or a complete sequence is refused with an error. A
// component on her object, living as long as it.

#include "characters/MC_State.h"
#include "characters/MC_StateHooks.h"
#include "characters/states/ClimbingSequence.h"
#include "platform/routine/Routine.h"

#include <string>

class AnimatedSkeleton;
class AudioSource;
class MC_CameraTarget;
class SceneActionClimb;
class SoundTool;

class MC_StateClimbing : public MC_State, public MC_ClimbGround {
public:
    enum class Direction { Up = 0, Down = 1 };
    enum class ClimbState {
        ClimbBackDownStandHang = 0, ClimbDownHangHang = 1, ClimbDownHangStand = 2,
        ClimbUpStandHang = 3, ClimbUpHangHang = 4, ClimbFrontUpHangStand = 5, None = 6,
    };

    // The sequence of the current climb.
    Handle<ClimbingSequence> sequence;
    // Authored: the sequences of a Ladder and of a LadderOnFence.
    Handle<ClimbingSequence> ladderSequence;
    Handle<ClimbingSequence> ladderOnFenceSequence;
    Handle<SceneActionClimb> action;
    // The tile index the climb has reached, moved with the pieces' tile steps.
    int currentIndex = 0;
    Direction climbDirection = Direction::Down;
    Handle<MC_CameraTarget> cameraTarget;
    Handle<AnimatedSkeleton> skeletonAnimation;
    ClimbState climbState = ClimbState::None;

    // The skeleton among her children and the camera point on her child "CameraTarget".
    void StartSubClass() override;
    // The camera point follows the piece; her tile and tint follow her.
    void UpdateFromController() override;
    // Refused, with an error, without a climb action with a ladder, without the sequence of the
    // ladder's kind or with a piece of it that plays nothing, and without her skeleton.
    bool CanChangeToState(MC_StateType oldState, const MC_StateParametersPtr& newParameters) override;
    // Takes the action, its direction and the sequence of its ladder's kind, and gets on.
    void StateBegin(const MC_StateParametersPtr& parameters) override;
    // The climb stops where it is: its routine ends, the slide sound fades out, the camera point
    // goes back to its place.
    void LeaveState(MC_StateType newState) override;

    // Getting on: her move goal is where she stands, the climb starts at her tile facing the
    // sequence's way, and the action makes its changes.
    void DoActionAtGoalPoint();
    // Turns her (when mcXDir is not 0) to face the way the ladder's side and the start gaze ask.
    void SetGazeDirection(bool ladderOnRightSide, ClimbingSequence::GazeDirection startGazeDir, int mcXDir);
    // Sets climbState and logs "New State <name>" under "MC_state" when it changes.
    void ChangeLocalState(ClimbState state);
    // The tile she counts as standing on while she climbs.
    TileScript* GetGroundTile() const;
    TileScript* ClimbGroundTile() const override { return GetGroundTile(); }
    // The source on her child "Audio/SlideAudioSource", found on first use; none without one. Its
    // sound tool fades the slide sound in and out.
    ::AudioSource* SlideDownSound();
    SoundTool* SlideSoundTool();

    static void Describe(FieldTable<MC_StateClimbing>& t);

private:
    Routine ClimbDown();
    Routine ClimbUp();
    // One piece: plays it, moves her by its tile steps and turns her when it says so.
    Routine ChangeAnimationAndTranslate(ClimbingSequence::ClimbAnimData data);
    // The loop pieces one climb may play: the ladder's height in tiles and one more.
    int LoopCap() const;
    std::string RefusalReason(const MC_StateParametersPtr& parameters);

    Handle<::AudioSource> _slideDownSound;
    bool slideLooked_ = false;
};

std::string MC_ClimbStateName(MC_StateClimbing::ClimbState state);
