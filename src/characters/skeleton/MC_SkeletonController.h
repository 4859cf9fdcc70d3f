#pragma once

// The heroine's skeleton controller, on her child "Skeleton" beside her AnimatedSkeleton, tint
// controller and footsteps. It plays her animations on track 0, by kind (MC_Animation, through the
// authored kind table) or by reference; tells her state machine when an awaited animation is done
// and when an animation reaches its action moment ("ActionChange"); moves her at the start and end
// of animations; answers mix and progress queries; reacts to her skeleton's events (closed hand,
// tile-layer moves, footsteps); and switches her two outfits. Every operation works without an
// animated skeleton too (it then only records the kind asked for). Lives with the heroine's object;
// its routines end with it.

#include "characters/skeleton/SpineSkeletonController.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"
#include "platform/skeleton/AnimationReference.h"

#include <memory>
#include <string>
#include <vector>

class AnimationState;
class MC_Script;
class MC_StateController;
class TrackEntry;
struct SkeletonEvent;

// The heroine's animation kinds; NumOfAnimation also stands for no kind.
enum class MC_Animation {
    Idle = 0,
    Walk = 1,
    IdleHangRight = 2,
    Run = 3,
    StairsUp = 4,
    StairsDown = 5,
    StairsIdleDown = 6,
    StairsIdleUp = 7,
    LookUpStandRight = 8,
    LookDownStandRight = 9,
    LookRightStandRight = 10,
    PickUp = 11,
    Touch = 12,
    Operate = 13,
    NumOfAnimation = 14,
};
std::string MC_AnimationName(MC_Animation animation);

class MC_SkeletonController : public SpineSkeletonController {
public:
    // One row of the kind table: a kind and the authored animation that plays it.
    struct AnimationConverter {
        MC_Animation type = MC_Animation::NumOfAnimation;
        AnimationReference spineAnimation;

        AnimationConverter() = default;
        AnimationConverter(MC_Animation t, AnimationReference a) : type(t), spineAnimation(std::move(a)) {}
        static void Describe(FieldTable<AnimationConverter>& t);
    };

    static constexpr const char* kWorkerOverall = "Solenne_WorkerOverall";
    static constexpr const char* kArmy = "Solenne_Army";

    Handle<AnimatedSkeleton> _skeletonAnimation;
    Handle<MC_Script> _mcScript;
    // Authored: kind -> animation; the first row of a kind counts.
    std::vector<AnimationConverter> animationsWithType;
    // Authored: the animations that loop when started by kind or reference.
    std::vector<AnimationReference> loopingAnimations;
    // Authored: the left hand's slot and its open and closed attachments.
    std::string handLeft;
    std::string openHandLeft;
    std::string closedHandLeft;
    // The entry whose end tells the state machine that the animation is done; none when nothing waits.
    std::shared_ptr<TrackEntry> doneTrack;
    // Looped when a one-shot ends; the Idle kind's animation unless ChangeDefaultIdle replaced it
    // (an empty name means none).
    AnimationReference defaultIdle;
    // The kind last asked for by kind, and its speed; NumOfAnimation before the first.
    MC_Animation currentAnimation = MC_Animation::NumOfAnimation;
    float currentSpeed = 1.0f;
    // True while she wears the worker overall, as ChangeClothes left it; HasChangedToOtherClothes
    // reads the skin itself.
    bool wearsWorkerOverall = false;

    // Takes the default idle from the kind table.
    void Awake() override;
    // Subscribes to the animation state's end and event notices.
    void Start() override;
    void OnDestroy() override;

    // The animated skeleton on this object or below it (cached); none when missing or unloaded.
    AnimatedSkeleton* SkeletonAnimationComponent();
    // The heroine among the parents (cached); none when missing.
    MC_Script* MainCharacter();

    // Kinds.
    // The kind's animation: the first row of the table with that kind; none otherwise.
    const AnimationReference* SpineAnimationFromAnimType(MC_Animation aType) const;
    // Whether the kind's animation is the current track-0 animation; false for a kind without one.
    bool IsCurrentAnimation(MC_Animation animation);
    // The data's mix between the kinds' animations; the default mix when either kind has none.
    float GetMixTime(MC_Animation from, MC_Animation to);

    // Starting animations, all on track 0.
    // The main start rule for the kind's animation; a kind without one warns and plays nothing.
    void StartAnimation(MC_Animation animation, bool waitForDoneEvent, float speedScale, float delay);
    // The kind at that speed, not waited for, at once.
    void StartAnimation(MC_Animation animation, float animationSpeed);
    // The main start rule: nothing when animRef already plays; a looping animation is set (or
    // queued after delay) looping; a one-shot is set (or, with a delay, queued after a restart of a
    // playing loop) and followed by the default idle. speedScale becomes its time scale.
    void StartAnimation(const AnimationReference& animRef, bool waitForDoneEvent, float speedScale, float delay);
    // Stops the move routines; animRef once, queued after delay or set now; returns its entry
    // (none when it cannot play). doneTrack becomes it when waitForDoneEvent.
    std::shared_ptr<TrackEntry> StartAnimation(const AnimationReference& animRef, bool waitForDoneEvent, float delay);
    // animRef once (no done track); moves her by moveOnStart now and by moveOnEnd one frame after
    // the animation completes, then reports it done when waitForDoneEvent.
    void StartAnimation(const AnimationReference& animRef, Vector3 moveOnStart, Vector3 moveOnEnd, bool waitForDoneEvent,
                        float delay);
    // The move variant, then the default idle looping.
    void StartAnimationThenDefault(const AnimationReference& animRef, Vector3 moveOnStart, Vector3 moveOnEnd,
                                   bool waitForDoneEvent, float delay);
    // animRef once (after delay, with the default idle holding until then), then the default idle.
    void StartAnimationThenDefault(const AnimationReference& animRef, bool waitForDoneEvent, float delay);
    // The move variant, then afterLoop looping when it names an animation.
    void StartAnimationThenLoop(const AnimationReference& animRef, const AnimationReference& afterLoop,
                                Vector3 moveOnStart, Vector3 moveOnEnd, bool waitForDoneEvent, float delay);
    // animRef once, then afterLoop looping (which must name an animation; a warning otherwise).
    void StartAnimationThenLoop(const AnimationReference& animRef, const AnimationReference& afterLoop,
                                bool waitForDoneEvent, float delay);
    // The default idle, looping, when the skeleton exists.
    void StartDefaultIdle();
    void StartLoopAnimation(const AnimationReference& animRef);
    // The kind's animation looping, from normalizedTime of its duration.
    void StartLoopAnimationAtTime(MC_Animation animation, float normalizedTime);
    // Logs the request to "MC_state" and hands it to the reach blend tree on this object.
    void StartReachAnimation(MC_Animation reachAnimation, bool waitForDoneEvent, Vector3 reachPoint, float delay);
    void ChangeDefaultIdle(const AnimationReference& animRef) { defaultIdle = animRef; }

    // The virtual operations, heroine versions.
    void StartAnimationWithMixTime(const AnimationReference& animRef, bool loop, float mixTime,
                                   const AnimationReference* idle) override;
    void StartDefaultIdleFromTimeline() override;
    void StartTimelineAnimationControl() override {}
    void EndTimelineAnimationControl() override {}
    void TranslateInMoveDirection(Vector3 v, bool updateGame, bool onAnimationEnd) override;
    void SetShaderColor(Color color) override;
    // The tint controller's colour; tintColor without one.
    Color GetCurrentColor() override;
    void Turn() override;
    // Her ground tile after refreshing her tile; none without the heroine.
    TileScript* GetCurrentGoundTile() override;

    // Moves the heroine's object by v; updateGame also refreshes her tint at once and her tile.
    void TranslateNow(Vector3 v, bool updateGame);

    // Queries on the current track-0 entry (0 or false without one).
    float NormalizedAnimTime();
    bool IsMixing();
    float NormalizedMixTime();
    bool IsMixingFromAnimation(MC_Animation mcAnimation);
    float CurrentMixDuration();
    bool TransitionInProgress();
    // The world y of this object.
    float FeetTouchYPos() const;

    // Clothes: the worker overall unless she wears it; then the army outfit.
    void ChangeClothes();
    bool HasChangedToOtherClothes() const;

    // Mask interaction of the renderer.
    void AddOutsideMask();
    void RemoveMaks();

    static void Describe(FieldTable<MC_SkeletonController>& t);

private:
    AnimationState* State();
    TrackEntry* Current();
    MC_StateController* StateController() const;
    // Set and queue on track 0; a failure is logged and gives none.
    std::shared_ptr<TrackEntry> Set(const AnimationReference& animRef, bool loop);
    std::shared_ptr<TrackEntry> Add(const AnimationReference& animRef, bool loop, float delay);
    bool IsLooping(const AnimationReference& animRef) const;
    void StopMoveRoutines();
    void MoveHeroine(Vector3 v);
    void OnEntryEnd(TrackEntry& entry);
    void OnAnimationEvent(TrackEntry& entry, const SkeletonEvent& e);
    Routine MoveOnDoneRoutine(std::shared_ptr<TrackEntry> entry, Vector3 moveVector, bool waitForDoneEvent);
    Routine TranslateAfterAnimationRoutine(std::shared_ptr<TrackEntry> entry, Vector3 v, bool updateGame);

    RoutineHandle moveOnStart_;
    RoutineHandle moveOnDone_;
    Subscription endNotice_;
    Subscription eventNotice_;
    Subscription startNotice_;
    Subscription handInterrupt_;
};
