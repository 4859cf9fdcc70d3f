/*
 * Turns requests for the heroine's animations into entries on track 0 of the animation state, and
 * turns the state's notices back into game actions. A start sets or queues an entry through Set or
 * Add and keeps it in doneTrack when the caller wants to hear of its end; OnEntryEnd then tells
 * the state controller. Starts with an end move use a routine instead, which waits for the entry,
 * moves her and gives the notice itself. Start makes the subscriptions all this relies on, and
 * OnDestroy drops them.
 */
#include "characters/skeleton/MC_SkeletonController.h"

#include "characters/MC_Script.h"
#include "characters/MC_StateController.h"
#include "characters/skeleton/AnimationBlendTree.h"
#include "characters/skeleton/AnimationBlendTreeManager.h"
#include "characters/skeleton/MC_ShaderColorController.h"
#include "core/audio/FootstepController.h"
#include "core/shared/Shared.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentReport.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/MeshRenderer.h"
#include "space/rooms/RoomManager.h"

#include <algorithm>
#include <cstdio>

HUSH_REGISTER_COMPONENT(MC_SkeletonController);
// These strings are the text form MC_AnimationName gives for the log, so a new kind needs a row
// here to have a name.
HUSH_REGISTER_ENUM(MC_Animation, {{"Idle", MC_Animation::Idle},
                                  {"Walk", MC_Animation::Walk},
                                  {"IdleHangRight", MC_Animation::IdleHangRight},
                                  {"Run", MC_Animation::Run},
                                  {"StairsUp", MC_Animation::StairsUp},
                                  {"StairsDown", MC_Animation::StairsDown},
                                  {"StairsIdleDown", MC_Animation::StairsIdleDown},
                                  {"StairsIdleUp", MC_Animation::StairsIdleUp},
                                  {"LookUpStandRight", MC_Animation::LookUpStandRight},
                                  {"LookDownStandRight", MC_Animation::LookDownStandRight},
                                  {"LookRightStandRight", MC_Animation::LookRightStandRight},
                                  {"PickUp", MC_Animation::PickUp},
                                  {"Touch", MC_Animation::Touch},
                                  {"Operate", MC_Animation::Operate},
                                  {"NumOfAnimation", MC_Animation::NumOfAnimation}});

namespace {

// An empty name stands for no animation; the optional idles and follow-up loops are tested with
// this before they are queued.
bool Named(const AnimationReference& r) { return !r.name().empty(); }

std::string PointText(Vector3 v)
{
    char text[96];
    // snprintf cuts the text at the end of the buffer, so a huge coordinate shortens the log line
    // instead of writing past the array.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

std::string NumberText(float f)
{
    char text[32];
    // %g drops trailing zeros: a delay of 0.5 reads "0.5" and a delay of 2 reads "2".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
    return text;
}

} // namespace

std::string MC_AnimationName(MC_Animation animation) { return EnumToString(animation); }

void MC_SkeletonController::AnimationConverter::Describe(FieldTable<AnimationConverter>& t)
{
    t.Field("type", &AnimationConverter::type);
    t.Field("spineAnimation", &AnimationConverter::spineAnimation);
}

// --- Lifecycle and lookups --------------------------------------------------------------------

void MC_SkeletonController::Awake()
{
    // A default idle that already has a name is kept; otherwise the Idle row of the kind table
    // fills in. If that is missing too, one-shot animations get no default idle queued behind
    // them.
    if (!Named(defaultIdle))
        if (const AnimationReference* idle = SpineAnimationFromAnimType(MC_Animation::Idle)) defaultIdle = *idle;
}

void MC_SkeletonController::Start()
{
    AnimationState* state = State();
    if (!state) return;
    endNotice_ = state->onEnd.Subscribe([this](TrackEntry& e) { OnEntryEnd(e); });
    eventNotice_ = state->onEvent.Subscribe([this](TrackEntry& e, const SkeletonEvent& ev) { OnAnimationEvent(e, ev); });
    // The start of each entry may make a step (a listed animation transition).
    startNotice_ = state->onStart.Subscribe([this](TrackEntry& e) {
        if (auto* steps = GetComponent<FootstepController>()) steps->AnimationMixStart(e);
    });
}

void MC_SkeletonController::OnDestroy()
{
    // The handlers capture this, so a notice arriving after destruction would use a dead object.
    endNotice_.Reset();
    eventNotice_.Reset();
    startNotice_.Reset();
    handInterrupt_.Reset();
}

AnimatedSkeleton* MC_SkeletonController::SkeletonAnimationComponent()
{
    if (!_skeletonAnimation) _skeletonAnimation = gameObject()->GetComponentInChildren<AnimatedSkeleton>(true);
    AnimatedSkeleton* s = _skeletonAnimation.Get();
    // A skeleton that exists but is not valid counts as none, which leaves callers one null check
    // to make.
    return s && s->valid() ? s : nullptr;
}

MC_Script* MC_SkeletonController::MainCharacter()
{
    if (!_mcScript) _mcScript = gameObject()->GetComponentInParent<MC_Script>(true);
    return _mcScript.Get();
}

MC_StateController* MC_SkeletonController::StateController() const
{
    // Looked up anew on each call, unlike MainCharacter, which keeps its result in a handle.
    return gameObject()->GetComponentInParent<MC_StateController>(true);
}

AnimationState* MC_SkeletonController::State()
{
    AnimatedSkeleton* s = SkeletonAnimationComponent();
    return s ? s->animationState() : nullptr;
}

TrackEntry* MC_SkeletonController::Current()
{
    AnimationState* state = State();
    // Null means nothing to work with, whether the skeleton or the entry is missing; callers do
    // not tell the two apart.
    return state ? state->GetCurrent(0) : nullptr;
}

// Replaces what track 0 plays at once. Both a missing skeleton and a failed start give null, so a
// caller must check the result before it touches the entry.
std::shared_ptr<TrackEntry> MC_SkeletonController::Set(const AnimationReference& animRef, bool loop)
{
    AnimationState* state = State();
    if (!state) return nullptr;
    try {
        return state->SetAnimation(0, animRef, loop);
    } catch (const GameError& e) {
        // A name made at run time is not checked with the scene; she keeps what she plays.
        Debug::LogError("MC_SkeletonController: " + e.FullText());
        return nullptr;
    }
}

// Queues behind what track 0 already holds, with the same null results as Set. The starts pass
// delay 0 for an idle or loop that should simply follow the one-shot.
std::shared_ptr<TrackEntry> MC_SkeletonController::Add(const AnimationReference& animRef, bool loop, float delay)
{
    AnimationState* state = State();
    if (!state) return nullptr;
    try {
        return state->AddAnimation(0, animRef, loop, delay);
    } catch (const GameError& e) {
        Debug::LogError("MC_SkeletonController: " + e.FullText());
        return nullptr;
    }
}

bool MC_SkeletonController::IsLooping(const AnimationReference& animRef) const
{
    return std::find(loopingAnimations.begin(), loopingAnimations.end(), animRef) != loopingAnimations.end();
}

// --- Kinds ------------------------------------------------------------------------------------

const AnimationReference* MC_SkeletonController::SpineAnimationFromAnimType(MC_Animation aType) const
{
    // The first row of a kind wins and later duplicates are ignored. The returned pointer leads
    // into this list, so it must not be kept across a change to the list.
    for (const AnimationConverter& c : animationsWithType)
        if (c.type == aType) return &c.spineAnimation;
    return nullptr;
}

bool MC_SkeletonController::IsCurrentAnimation(MC_Animation animation)
{
    const AnimationReference* ref = SpineAnimationFromAnimType(animation);
    TrackEntry* current = Current();
    // A kind without an animation is never current, even while track 0 is empty.
    return ref && current && current->animation().name == ref->name();
}

float MC_SkeletonController::GetMixTime(MC_Animation from, MC_Animation to)
{
    AnimatedSkeleton* s = SkeletonAnimationComponent();
    if (!s) return 0.0f;
    const SkeletonData& data = *s->skeletonData();
    const AnimationReference* a = SpineAnimationFromAnimType(from);
    const AnimationReference* b = SpineAnimationFromAnimType(to);
    // A kind without an animation has no pair to look up, so the skeleton data's general mix time
    // answers for it.
    if (!a || !b) return data.defaultMix;
    return data.GetMix(a->name(), b->name());
}

// --- Starting animations ----------------------------------------------------------------------

void MC_SkeletonController::StartAnimation(MC_Animation animation, bool waitForDoneEvent, float speedScale, float delay)
{
    // Kind and speed are recorded before it is known whether anything can play, so they describe
    // the last request by kind and not necessarily what is on track 0.
    currentAnimation = animation;
    currentSpeed = speedScale;
    const AnimationReference* ref = SpineAnimationFromAnimType(animation);
    // A kind without an animation goes on as an empty reference, which the overload for references
    // logs and refuses.
    StartAnimation(ref ? *ref : AnimationReference(), waitForDoneEvent, speedScale, delay);
}

void MC_SkeletonController::StartAnimation(MC_Animation animation, float animationSpeed)
{
    StartAnimation(animation, false, animationSpeed, 0.0f);
}

void MC_SkeletonController::StartAnimation(const AnimationReference& animRef, bool waitForDoneEvent, float speedScale,
                                           float delay)
{
    if (!Named(animRef)) {
        Debug::LogWarning("No animiation for animRef");
        return;
    }
    if (!State()) return;
    TrackEntry* current = Current();
    // A repeated request for what already plays ends here, so a walk asked for again does not jump
    // back to its first frame. Speed, queue and doneTrack stay as they were.
    if (current && current->animation().name == animRef.name()) return;

    std::shared_ptr<TrackEntry> entry;
    // Membership in loopingAnimations decides the course: a listed animation repeats until
    // something replaces it, an unlisted one plays once and hands over to the default idle.
    if (IsLooping(animRef)) {
        entry = delay == 0.0f ? Set(animRef, true) : Add(animRef, true, delay);
    } else {
        if (delay != 0.0f) {
            // The loop restarts now, so the delay counts from this moment.
            if (current && current->loop) Set(AnimationReference(animRef.skeletonDataAsset, current->animation().name), true);
            // A current one-shot is not restarted; the new entry just queues behind it.
            entry = Add(animRef, false, delay);
        } else {
            entry = Set(animRef, false);
        }
        if (Named(defaultIdle)) Add(defaultIdle, true, 0.0f);
    }
    // The scale belongs to this entry alone, so an idle queued after a one-shot at speed 2 still
    // runs at its own normal speed.
    if (entry && speedScale != 1.0f) entry->timeScale = speedScale;
    // One entry is watched at a time. A start that wants no notice clears the field, so an earlier
    // entry that ends after this point no longer reports.
    doneTrack = waitForDoneEvent ? entry : nullptr;
}

// Plays the animation once and queues nothing behind it; callers that want an idle or a loop
// afterwards add it themselves. Waiting moves are stopped first, so an end move meant for the
// previous animation is not applied in the middle of this one.
std::shared_ptr<TrackEntry> MC_SkeletonController::StartAnimation(const AnimationReference& animRef, bool waitForDoneEvent,
                                                                  float delay)
{
    StopMoveRoutines();
    std::shared_ptr<TrackEntry> entry = delay != 0.0f ? Add(animRef, false, delay) : Set(animRef, false);
    doneTrack = waitForDoneEvent ? entry : nullptr;
    return entry;
}

void MC_SkeletonController::StartAnimation(const AnimationReference& animRef, Vector3 moveOnStart, Vector3 moveOnEnd,
                                           bool waitForDoneEvent, float delay)
{
    // Passes false so that doneTrack stays empty: MoveOnDoneRoutine gives the notice after the end
    // move, and with doneTrack set as well the state controller would be told twice.
    std::shared_ptr<TrackEntry> entry = StartAnimation(animRef, false, delay);
    if (moveOnStart != Vector3()) MoveHeroine(moveOnStart);
    // If the start failed there is no entry to wait for, so neither the end move nor the notice
    // happens.
    if (entry) moveOnDone_ = StartRoutine(MoveOnDoneRoutine(entry, moveOnEnd, waitForDoneEvent));
}

void MC_SkeletonController::StartAnimationThenDefault(const AnimationReference& animRef, Vector3 moveOnStart,
                                                      Vector3 moveOnEnd, bool waitForDoneEvent, float delay)
{
    StartAnimation(animRef, moveOnStart, moveOnEnd, waitForDoneEvent, delay);
    // The routine started above watches the one-shot's own entry, so this idle taking over the
    // track does not hold up the end move.
    if (Named(defaultIdle)) Add(defaultIdle, true, 0.0f);
}

void MC_SkeletonController::StartAnimationThenDefault(const AnimationReference& animRef, bool waitForDoneEvent, float delay)
{
    StopMoveRoutines();
    std::shared_ptr<TrackEntry> entry;
    if (delay != 0.0f) {
        // Idle is set now to fill the wait, so the delay counts from this call and not from the
        // start of whatever played before.
        if (Named(defaultIdle)) Set(defaultIdle, false);
        entry = Add(animRef, false, delay);
    } else {
        entry = Set(animRef, false);
    }
    // Watches the one-shot, not the idle queued behind it, so the notice comes when the action
    // itself ends.
    doneTrack = waitForDoneEvent ? entry : nullptr;
    if (Named(defaultIdle)) Add(defaultIdle, true, 0.0f);
}

void MC_SkeletonController::StartAnimationThenLoop(const AnimationReference& animRef, const AnimationReference& afterLoop,
                                                   Vector3 moveOnStart, Vector3 moveOnEnd, bool waitForDoneEvent,
                                                   float delay)
{
    StartAnimation(animRef, moveOnStart, moveOnEnd, waitForDoneEvent, delay);
    if (Named(afterLoop)) Add(afterLoop, true, 0.0f);
}

void MC_SkeletonController::StartAnimationThenLoop(const AnimationReference& animRef, const AnimationReference& afterLoop,
                                                   bool waitForDoneEvent, float delay)
{
    StartAnimation(animRef, waitForDoneEvent, delay);
    if (Named(afterLoop)) Add(afterLoop, true, 0.0f);
    else Debug::LogWarning("StartAnimationThenLoop " + animRef.name() + ": no animation to loop after it");
}

void MC_SkeletonController::StartDefaultIdle()
{
    // doneTrack is left alone, so if this idle cuts off an animation someone waits for, the end of
    // that entry still reaches the state controller.
    currentAnimation = MC_Animation::Idle;
    currentSpeed = 1.0f;
    if (State() && Named(defaultIdle)) Set(defaultIdle, true);
}

void MC_SkeletonController::StartLoopAnimation(const AnimationReference& animRef)
{
    // There is no test for the same animation here, so a repeated call starts the loop over. The
    // recorded kind and speed stay, as a bare reference names no kind.
    Set(animRef, true);
}

void MC_SkeletonController::StartLoopAnimationAtTime(MC_Animation animation, float normalizedTime)
{
    currentAnimation = animation;
    currentSpeed = 1.0f;
    const AnimationReference* ref = SpineAnimationFromAnimType(animation);
    if (!ref) {
        Debug::LogWarning("No animiation for animRef");
        return;
    }
    std::shared_ptr<TrackEntry> entry = Set(*ref, true);
    // The track time is a share of the clip's length, without the clip's own start added: for a
    // range of 1 to 3 and a normalizedTime of 0.25 it is 0.5, not 1.5.
    if (entry && normalizedTime != 0.0f) entry->trackTime = (entry->animationEnd - entry->animationStart) * normalizedTime;
}

void MC_SkeletonController::StartReachAnimation(MC_Animation reachAnimation, bool waitForDoneEvent, Vector3 reachPoint,
                                                float delay)
{
    Console::Log("MC_state", "StartReachAnimation " + MC_AnimationName(reachAnimation) + " " + PointText(reachPoint) +
                                 " delay " + NumberText(delay));
    currentAnimation = reachAnimation;
    currentSpeed = 1.0f;
    auto* blends = GetComponent<AnimationBlendTreeManager>();
    if (!blends) {
        Debug::LogError("No AnimationBlendTreeManager on " + gameObject()->Path());
        return;
    }
    std::function<void()> startAction;
    // The blend's entries do not exist until its delay is over, so doneTrack can be filled only
    // from the callback. Track 0, which carries the heaviest animation, stands for the whole
    // blend. The captured pointers rely on this controller and the manager being components of one
    // object.
    if (waitForDoneEvent)
        startAction = [this, blends] {
            AnimationBlendTree* tree = blends->currentBlendTree.Get();
            doneTrack = tree ? tree->GetTrack(0) : nullptr;
        };
    blends->StartBlendAnimation(reachAnimation, reachPoint, delay, std::move(startAction));
}

// --- Virtual operations -----------------------------------------------------------------------

void MC_SkeletonController::StartAnimationWithMixTime(const AnimationReference& animRef, bool loop, float mixTime,
                                                      const AnimationReference* idle)
{
    // Unlike Set, this passes a failure on to the caller, wrapped with the animation's name, the
    // loop flag and the default idle's name.
    try {
        AnimationState* state = State();
        if (!state) throw GameError("no animated skeleton on " + gameObject()->Path(), ErrorCode::NotFound);
        std::shared_ptr<TrackEntry> entry = state->SetAnimation(0, animRef, loop);
        // Exactly -1 keeps the mix duration the entry came with; another value replaces it, and
        // that includes 0.
        if (mixTime != -1.0f) entry->mixDuration = mixTime;
        if (!loop) {
            // The caller's idle comes first, then the default one; with neither, nothing follows.
            // It is queued with the clip's end as its delay, so 1.5 for a clip ending at 1.5
            // seconds, where the other starts pass 0.
            const AnimationReference* after = idle && Named(*idle) ? idle : (Named(defaultIdle) ? &defaultIdle : nullptr);
            if (after) state->AddAnimation(entry->trackIndex(), *after, true, entry->animationEnd);
        }
    } catch (const GameError& e) {
        throw GameError(animRef.name() + " " + (loop ? "True" : "False") + " " + defaultIdle.name(), e);
    }
}

void MC_SkeletonController::StartDefaultIdleFromTimeline()
{
    // Leaves currentAnimation and currentSpeed as they are, which StartDefaultIdle would reset.
    if (Named(defaultIdle)) Set(defaultIdle, true);
}

void MC_SkeletonController::TranslateInMoveDirection(Vector3 v, bool updateGame, bool onAnimationEnd)
{
    MC_Script* mc = MainCharacter();
    // The x of v means along her gaze: with a gaze of -1, an x of 0.5 becomes -0.5, while y and z
    // stay. The sign is taken at the call, so a turn during the wait does not redirect a delayed
    // move.
    v.x *= static_cast<float>(mc ? mc->GazeXDirection() : 1);
    if (!onAnimationEnd) {
        TranslateNow(v, updateGame);
        return;
    }
    TrackEntry* current = Current();
    // With nothing playing, or an animation already complete, there is no end left to wait for and
    // the move is made at once.
    if (!current || current->IsComplete()) {
        TranslateNow(v, updateGame);
        return;
    }
    AnimationState* state = State();
    // Current gave a raw pointer, but the routine needs a share in the entry to go on asking it
    // after the state has let go of it. A non-null Current also means that the state exists and
    // slot 0 is filled.
    std::shared_ptr<TrackEntry> entry = state->tracks()[0];
    // The routine's handle is not kept, so StopMoveRoutines does not reach it and a later start
    // does not cancel this move.
    StartRoutine(TranslateAfterAnimationRoutine(entry, v, updateGame));
}

void MC_SkeletonController::SetShaderColor(Color color)
{
    if (auto* tint = GetComponent<MC_ShaderColorController>()) tint->SetShaderColor(color);
}

Color MC_SkeletonController::GetCurrentColor()
{
    auto* tint = GetComponent<MC_ShaderColorController>();
    return tint ? tint->CurrentColor() : tintColor;
}

void MC_SkeletonController::Turn()
{
    if (MC_Script* mc = MainCharacter()) mc->ChangeGazeXDirection();
}

TileScript* MC_SkeletonController::GetCurrentGoundTile()
{
    MC_Script* mc = MainCharacter();
    if (!mc) return nullptr;
    // Refreshed first, so the answer fits where she stands now and not where the last update found
    // her.
    mc->UpdateCurrentTile();
    return mc->GetCurrentGoundTile();
}

// --- Moving -----------------------------------------------------------------------------------

void MC_SkeletonController::MoveHeroine(Vector3 v)
{
    // The skeleton is a child of the heroine, so her parent object has to move; shifting this
    // object alone would pull the picture away from her. Without a parent the object itself moves.
    GameObject* heroine = gameObject()->parent() ? gameObject()->parent() : gameObject();
    heroine->transform().SetPosition(heroine->transform().position() + v);
}

void MC_SkeletonController::TranslateNow(Vector3 v, bool updateGame)
{
    // Moved before the updates below, so that they work from her new position. Her tile is updated
    // in both branches; updateGame adds the room's colour update.
    MoveHeroine(v);
    MC_Script* mc = MainCharacter();
    if (!mc) return;
    if (updateGame) {
        if (RoomManager* rooms = mc->CurrentRoomManager()) rooms->UpdateMainCharacterColor(0.0f);
        mc->UpdateCurrentTile();
    } else {
        mc->UpdateCurrentTileButNotAdjustPos();
    }
}

void MC_SkeletonController::StopMoveRoutines()
{
    StopRoutine(moveOnStart_);
    moveOnStart_.Reset();
    StopRoutine(moveOnDone_);
    moveOnDone_.Reset();
}

Routine MC_SkeletonController::MoveOnDoneRoutine(std::shared_ptr<TrackEntry> entry, Vector3 moveVector, bool waitForDoneEvent)
{
    // The lambda holds a share in the entry, so the entry can still be asked after it has left the
    // track.
    Wait::Until complete{[entry] { return entry->IsComplete(); }};
    co_await complete;
    co_await Wait::NextFrame{};
    if (moveVector != Vector3()) MoveHeroine(moveVector);
    // Cleared before the notice: if AnimationDone starts another animation, StopMoveRoutines then
    // does not try to stop the routine it is being called from.
    moveOnDone_.Reset();
    // Comes after the end move, so the state controller finds her at her final place.
    if (waitForDoneEvent)
        if (MC_StateController* controller = StateController()) controller->AnimationDone();
}

// Waits like MoveOnDoneRoutine, but gives no notice and moves through TranslateNow, so her tile is
// updated along with her position.
Routine MC_SkeletonController::TranslateAfterAnimationRoutine(std::shared_ptr<TrackEntry> entry, Vector3 v, bool updateGame)
{
    Wait::Until complete{[entry] { return entry->IsComplete(); }};
    co_await complete;
    co_await Wait::NextFrame{};
    TranslateNow(v, updateGame);
}

// --- Notices ----------------------------------------------------------------------------------

void MC_SkeletonController::OnEntryEnd(TrackEntry& entry)
{
    // Ends of idles and of other tracks arrive here too, so the entry is matched by address and
    // not by name: the same animation started again is a different entry. As doneTrack shares
    // ownership, its address cannot pass to a later entry meanwhile.
    if (!doneTrack || &entry != doneTrack.get()) return;
    if (MC_StateController* controller = StateController()) controller->AnimationDone();
}

void MC_SkeletonController::OnAnimationEvent(TrackEntry& entry, const SkeletonEvent& e)
{
    // The blend tree's extra tracks carry copies of the same events; only track 0 speaks.
    if (entry.trackIndex() != 0) return;
    // The names are those of events in the animations; one that matches no branch is ignored.
    if (e.name == "ActionChange") {
        if (MC_StateController* controller = StateController()) controller->MakeActionChanges();
    } else if (e.name == "HandClosed") {
        AnimatedSkeleton* s = SkeletonAnimationComponent();
        if (!s) return;
        s->skeleton()->SetAttachment(handLeft, closedHandLeft);
        // The handler does not look at which entry was interrupted, so the first interruption on
        // the state opens the hand again and the animations need no event for it. A second
        // HandClosed replaces this subscription instead of adding another.
        handInterrupt_ = s->animationState()->onInterrupt.Subscribe([this](TrackEntry&) {
            AnimatedSkeleton* sk = SkeletonAnimationComponent();
            // Stays subscribed while the open hand is missing, as the closed hand must open some time.
            if (!sk || !sk->skeleton()->HasAttachment(handLeft, openHandLeft)) return;
            sk->skeleton()->SetAttachment(handLeft, openHandLeft);
            // Kept as the last step, because dropping the subscription may destroy this very
            // lambda and what it captured.
            handInterrupt_.Reset();
        });
    } else if (e.name == "MoveIn") {
        MC_Script* mc = MainCharacter();
        // MoveIn lowers the layer and stops at 0; MoveOut raises it and stops one below the
        // maximum. With 3 layers, MoveOut on layer 2 does nothing.
        if (mc && mc->zLayer > 0) mc->MoveToTileLayer(mc->zLayer - 1);
    } else if (e.name == "MoveOut") {
        MC_Script* mc = MainCharacter();
        if (mc && mc->zLayer + 1 < Shared::MaxNumberOfZLayers()) mc->MoveToTileLayer(mc->zLayer + 1);
    } else if (e.name == "StepB" || e.name == "StepF") {
        if (auto* steps = GetComponent<FootstepController>()) steps->GotStepEvent(e.name);
    }
}

// --- Queries ----------------------------------------------------------------------------------

float MC_SkeletonController::NormalizedAnimTime()
{
    TrackEntry* e = Current();
    if (!e) return 0.0f;
    const float duration = e->animationEnd - e->animationStart;
    // The clip's start is taken off first: at time 1.5 in a range of 1 to 3 the result is 0.25. An
    // empty range gives 0 instead of a division by zero.
    return duration > 0.0f ? (e->AnimationTime() - e->animationStart) / duration : 0.0f;
}

bool MC_SkeletonController::IsMixing()
{
    TrackEntry* e = Current();
    // Judged by time alone, so an entry with a mix duration of 0 never counts as mixing.
    // TransitionInProgress asks instead whether an earlier entry is still attached.
    return e && e->mixTime() < e->mixDuration;
}

float MC_SkeletonController::NormalizedMixTime()
{
    TrackEntry* e = Current();
    // No entry, or an entry without a mix, counts as a finished mix, so code waiting for 1 is not
    // held up. Otherwise 0.1 of a 0.4 second mix gives 0.25, and times past the end stay at 1.
    if (!e || e->mixDuration <= 0.0f) return 1.0f;
    return std::min(1.0f, e->mixTime() / e->mixDuration);
}

bool MC_SkeletonController::IsMixingFromAnimation(MC_Animation mcAnimation)
{
    const AnimationReference* ref = SpineAnimationFromAnimType(mcAnimation);
    TrackEntry* e = Current();
    // Looks one step back: when mixes are chained, an animation further down the chain is not
    // found.
    return ref && e && e->mixingFrom() && e->mixingFrom()->animation().name == ref->name();
}

float MC_SkeletonController::CurrentMixDuration()
{
    TrackEntry* e = Current();
    return e ? e->mixDuration : 0.0f;
}

bool MC_SkeletonController::TransitionInProgress()
{
    TrackEntry* e = Current();
    return e && e->mixingFrom();
}

// This is the height of the object's own origin, so the skeleton has to be drawn with its origin
// at her soles.
float MC_SkeletonController::FeetTouchYPos() const { return transform().position().y; }

// --- Clothes and masks ------------------------------------------------------------------------

void MC_SkeletonController::ChangeClothes()
{
    AnimatedSkeleton* s = SkeletonAnimationComponent();
    if (!s) return;
    // A toggle between two skins in which a skin that is neither of them also leads to
    // kWorkerOverall.
    const char* next = s->skeleton()->GetSkinName() != kWorkerOverall ? kWorkerOverall : kArmy;
    if (!s->skeleton()->SetSkin(next)) Debug::LogWarning(std::string("ChangeClothes: no skin '") + next + "' in " + s->skeleton()->data().path);
    // Read back from the skeleton and not assumed, so after a failed SetSkin the flag still
    // matches the skin she wears.
    wearsWorkerOverall = HasChangedToOtherClothes();
}

bool MC_SkeletonController::HasChangedToOtherClothes() const
{
    // SkeletonAnimationComponent fills a cached handle and cannot be called from a const method,
    // so the search and the null checks are made here.
    const AnimatedSkeleton* s = gameObject()->GetComponentInChildren<AnimatedSkeleton>(true);
    return s && s->skeleton() && s->skeleton()->GetSkinName() == kWorkerOverall;
}

void MC_SkeletonController::AddOutsideMask()
{
    if (auto* r = GetComponent<MeshRenderer>()) r->maskInteraction = MeshRenderer::MaskInteraction::VisibleOutsideMask;
}

void MC_SkeletonController::RemoveMaks()
{
    if (auto* r = GetComponent<MeshRenderer>()) r->maskInteraction = MeshRenderer::MaskInteraction::None;
}

void MC_SkeletonController::Describe(FieldTable<MC_SkeletonController>& t)
{
    t.Base<SpineSkeletonController>();
    t.Field("animationsWithType", &MC_SkeletonController::animationsWithType);
    t.Field("loopingAnimations", &MC_SkeletonController::loopingAnimations);
    t.Field("handLeft", &MC_SkeletonController::handLeft);
    t.Field("openHandLeft", &MC_SkeletonController::openHandLeft);
    t.Field("closedHandLeft", &MC_SkeletonController::closedHandLeft);
    t.Method("StartDefaultIdle", &MC_SkeletonController::StartDefaultIdle);
    t.Method("ChangeClothes", &MC_SkeletonController::ChangeClothes);
    t.Method("AddOutsideMask", &MC_SkeletonController::AddOutsideMask);
    t.Method("RemoveMaks", &MC_SkeletonController::RemoveMaks);
    // The hand is looked up by name during play; a misspelt slot or attachment is found here.
    t.Validate([](const MC_SkeletonController& c, ContentReport& report) {
        const AnimatedSkeleton* s = c.GetComponent<AnimatedSkeleton>();
        if (c.handLeft.empty() || !s || s->skeletonDataAsset.empty()) return;
        GameError error;
        const auto data = SkeletonData::Load(s->skeletonDataAsset, error);
        if (!data) return; // the animated skeleton reports its own data
        const int slot = data->FindSlot(c.handLeft);
        if (slot < 0) {
            report.Error("handLeft", "no slot '" + c.handLeft + "' in " + data->path);
            return;
        }
        // Attachments belong to skins and her skin changes during play, so a name is accepted as
        // soon as one skin offers it for the slot.
        auto offered = [&](const std::string& name) {
            for (const SkinData& skin : data->skins)
                if (skin.Find(slot, name)) return true;
            return false;
        };
        // An empty attachment name is allowed and passes without a report; each of the two fields
        // is checked by itself, so both can be reported in one run.
        for (const auto& [field, name] : {std::pair{"openHandLeft", &c.openHandLeft}, std::pair{"closedHandLeft", &c.closedHandLeft}})
            if (!name->empty() && !offered(*name))
                report.Error(field, "no attachment '" + *name + "' for slot '" + c.handLeft + "' in " + data->path);
    });
}
