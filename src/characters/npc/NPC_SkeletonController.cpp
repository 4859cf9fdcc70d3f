/*
 * Plays an NPC's animations on track 0 of its skeleton and decides when the track goes back to the
 * idle. The state field is the switch: one-shots, walks to a goal and timelines set it, and
 * GoToIdle or AfterAnimationRoutine return it to Idle, where a timed routine may play random
 * add-ons. Routine handles are shared by these paths, so a path stops or forgets the handle it
 * takes over before going on. Position leads to a home layer, then to a cached room, and the
 * room's colour boxes give the tint. Saving writes names and numbers, and restoring looks the
 * animations up again by name.
 */
#include "characters/npc/NPC_SkeletonController.h"

#include "characters/npc/AnimationRefChild.h"
#include "characters/npc/NPC_Equip.h"
#include "core/audio/AnimationSoundList.h"
#include "core/audio/FootstepController.h"
#include "core/fade/FadeTool.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/SaveFinderGameObject.h"
#include "core/shared/Shared.h"
#include "items/security/GuardBase.h"
#include "platform/base/GameError.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentReport.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/MeshRenderer.h"
#include "platform/skeleton/SkeletonData.h"
#include "save/SaveDataGameLayer.h"
#include "save/SaveRecordValues.h"
#include "space/rooms/RoomManager.h"
#include "space/rooms/RoomScript.h"
#include "space/tiles/TileMapGuide.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(NPC_SkeletonController);
HUSH_REGISTER_ENUM(NPC_SkeletonController::State, {{"Idle", NPC_SkeletonController::State::Idle},
                                                   {"Animation", NPC_SkeletonController::State::Animation},
                                                   {"WalkToPoint", NPC_SkeletonController::State::WalkToPoint},
                                                   {"Timeline", NPC_SkeletonController::State::Timeline}});

// --- Lifecycle --------------------------------------------------------------------------------

void NPC_SkeletonController::Awake()
{
    _skeletonAnimation = GetComponent<AnimatedSkeleton>();
    _footstepController = GetComponent<FootstepController>();
    _animationSounds = GetComponent<AnimationSoundList>();
    defaultIdleAnimation = nullptr;
    AnimatedSkeleton* s = _skeletonAnimation.Get();
    // The skeleton may sit after the controller on the object; it builds itself once.
    if (s && !s->valid() && !s->skeletonDataAsset.empty()) s->Initialize();
    // StartAnimationWithMixTime uses this pointer only as a sign that an idle was found; the name
    // it queues comes from defaultIdle, which ChangeDefaultIdle may have changed since.
    if (!defaultIdle.empty() && s && s->valid()) defaultIdleAnimation = s->skeletonData()->FindAnimation(defaultIdle);
}

void NPC_SkeletonController::OnEnable()
{
    // State_ returns null until the skeleton is valid, so an NPC whose skeleton is not built yet
    // waits for Start to begin its idle.
    if (state == State::Idle && State_()) {
        GoToIdle();
        ChangeAttachment();
    }
}

void NPC_SkeletonController::Start()
{
    AnimationSoundList* sounds = _animationSounds.Get();
    // An idle already on track 0 began before the start notice is subscribed below, so its sound
    // is played by hand. GoToIdle then finds it playing and does not restart it.
    if (TrackEntry* current = Current(); current && sounds && current->animation().name == defaultIdle)
        if (AnimationSoundList::AnimationSoundPair* pair = sounds->FindPair(current->animation())) pair->PlaySound();
    GoToIdle();
    ChangeAttachment();
    gameLayer = gameObject()->GetComponentInParent<GameLayer>(true);

    // The authored tint is the starting point; a room's colour replaces it only when useColorBox
    // is set and a room is found.
    Color start = tintColor;
    RoomScript* room = useColorBox ? InRoom() : nullptr;
    if (room) {
        const Vector3 p = AdjustedPosition();
        start = room->ColorForPos({p.x, p.y}, GetCurrentColor());
        if (GameLayer* layer = HomeGameLayer(); layer && layer->LayerIsFadedOut()) start.a = 0.0f;
    }
    // Comes after the layer test, so the fade tool's alpha wins: with fadeAlphaMin 0.2 on a
    // faded-out layer the NPC starts at 0.2, not 0.
    if (FadeTool* fade = GetComponent<FadeTool>(); fade && fade->startFadedOut) start.a = fade->fadeAlphaMin;
    SetShaderColor(start);

    // The callbacks capture this, so the subscriptions are held in members and released in
    // OnDestroy.
    if (AnimationState* s = State_()) {
        eventNotice_ = s->onEvent.Subscribe([this](TrackEntry& e, const SkeletonEvent& ev) { OnTrackEvent(e, ev); });
        startNotice_ = s->onStart.Subscribe([this](TrackEntry& e) { OnTrackStart(e); });
        endNotice_ = s->onEnd.Subscribe([this](TrackEntry& e) { OnTrackEnd(e); });
    }
}

void NPC_SkeletonController::OnDisable()
{
    // The engine stops the routines of a switched-off object; the handles are forgotten as told.
    if (state != State::Idle) state = State::Idle;
    else Stop(idleRoutine_);
    // With this routine gone nothing would bring a one-shot back to the idle. That is why the
    // state is forced to Idle above: OnEnable restarts the idle only in that state.
    StopRoutine(afterAnimationRoutine_);
}

void NPC_SkeletonController::OnDestroy()
{
    eventNotice_.Reset();
    startNotice_.Reset();
    endNotice_.Reset();
}

// --- Lookups and queries ----------------------------------------------------------------------

AnimationState* NPC_SkeletonController::State_()
{
    AnimatedSkeleton* s = _skeletonAnimation.Get();
    // Looks the component up again when the cached handle is empty, so callers may come before
    // Awake has filled it or after the skeleton was replaced.
    if (!s) s = (_skeletonAnimation = GetComponent<AnimatedSkeleton>()).Get();
    return s && s->valid() ? s->animationState() : nullptr;
}

TrackEntry* NPC_SkeletonController::Current()
{
    AnimationState* s = State_();
    return s ? s->GetCurrent(0) : nullptr;
}

bool NPC_SkeletonController::Playing(const std::string& animName)
{
    TrackEntry* e = Current();
    // An empty entry on the track counts as playing nothing.
    return e && !e->isEmpty() && e->animation().name == animName;
}

GameLayer* NPC_SkeletonController::HomeGameLayer()
{
    // Found once and kept; ChangeGameLayer is what replaces it when the NPC moves to another
    // layer.
    if (!gameLayer) gameLayer = gameObject()->GetComponentInParent<GameLayer>(true);
    return gameLayer.Get();
}

TileMapGuide* NPC_SkeletonController::TileMapGuide()
{
    // Inside this class the plain name TileMapGuide means this method, so the type has to be
    // written with a leading ::.
    if (!_tileMapGuide)
        if (GameLayer* layer = HomeGameLayer()) _tileMapGuide = layer->TileMapGuide<::TileMapGuide>();
    return _tileMapGuide.Get();
}

RoomManager* NPC_SkeletonController::HomeRoomManager()
{
    GameLayer* layer = HomeGameLayer();
    if (!layer) return nullptr;
    // The layer's rooms object is asked first; the search through the layer's children is the
    // fallback when it is absent or carries no manager.
    if (GameObject* rooms = layer->RoomsObject())
        if (auto* manager = rooms->GetComponent<RoomManager>()) return manager;
    return layer->gameObject()->GetComponentInChildren<RoomManager>(false);
}

RoomScript* NPC_SkeletonController::InRoom()
{
    // The room is looked up only while none is cached, so moving the NPC does not change it by
    // itself. UpdateRoom, SetInRoom and the guard branch of WalkToGoalRoutine replace it.
    if (!inRoom)
        if (RoomManager* rooms = HomeRoomManager()) inRoom = rooms->FindRoom(AdjustedPosition());
    return inRoom.Get();
}

void NPC_SkeletonController::SetInRoom(RoomScript* room) { inRoom = room; }

Vector3 NPC_SkeletonController::AdjustedPosition() const
{
    // yPosDelta shifts only the point used to find rooms and colours; the transform stays where it
    // is.
    return transform().position() + Vector3(0.0f, yPosDelta, 0.0f);
}

bool NPC_SkeletonController::IsOnGameLayer(int num)
{
    GameLayer* layer = HomeGameLayer();
    return layer && layer->layerNum == num;
}

bool NPC_SkeletonController::IsMixing()
{
    TrackEntry* e = Current();
    // With mixTime 0.1 and mixDuration 0.2 the blend is still running; a duration of 0 never
    // counts as mixing, nor does an empty track.
    return e && e->mixTime() < e->mixDuration;
}

int NPC_SkeletonController::CompareTo(const NPC_SkeletonController& npc) const
{
    // Byte order, not the locale's: a restore must sort the NPCs the same on every machine.
    const int c = name().compare(npc.name());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

TileScript* NPC_SkeletonController::GetCurrentGoundTile()
{
    ::TileMapGuide* guide = TileMapGuide();
    if (!guide) return nullptr;
    const Vector3 p = transform().position();
    // Samples half a tile below the transform, keeping x and z, so the result is the tile under
    // the NPC's position and not the one at it.
    return guide->GetTileAtPosition({p.x, p.y - Shared::halfTileSize, p.z});
}

GameObject* NPC_SkeletonController::HomeRoom()
{
    RoomScript* room = InRoom();
    return room ? room->gameObject() : nullptr;
}

// The caller owns the result. Both checks come before the reference is built, so a null return has
// already been logged.
std::unique_ptr<AnimationRefChild> NPC_SkeletonController::ReferenceFromName(const std::string& animName)
{
    AnimatedSkeleton* s = _skeletonAnimation.Get();
    if (!s || !s->valid()) {
        Debug::LogError("ReferenceFromName " + animName + ": no animated skeleton on " + gameObject()->Path());
        return nullptr;
    }
    if (!s->skeletonData()->FindAnimation(animName)) {
        Debug::LogError("ReferenceFromName: no animation '" + animName + "' in " + s->skeletonData()->path);
        return nullptr;
    }
    auto ref = std::make_unique<AnimationRefChild>();
    ref->Initialize(s->skeletonDataAsset, animName);
    return ref;
}

std::shared_ptr<TrackEntry> NPC_SkeletonController::Set(const AnimationReference& animRef, bool loop, const char* context)
{
    return SetByName(animRef.name(), loop, context);
}

// Everything is checked before the track is touched, so a null return means that track 0 still
// plays what it did. Callers rely on this to leave the state alone after a failure. The context
// text is used only in the log.
std::shared_ptr<TrackEntry> NPC_SkeletonController::SetByName(const std::string& animName, bool loop, const char* context)
{
    AnimationState* s = State_();
    if (!s) {
        Debug::LogError(std::string(context) + " " + animName + ": no animated skeleton on " + gameObject()->Path());
        return nullptr;
    }
    if (!s->data().FindAnimation(animName)) {
        Debug::LogError(std::string(context) + ": no animation '" + animName + "' in " + s->data().path + " for " +
                        gameObject()->Path());
        return nullptr;
    }
    return s->SetAnimation(0, animName, loop);
}

// Stops the routine and empties the handle, so that a later IsRunning test, as in GoToIdle or
// StartWalking, finds nothing running.
void NPC_SkeletonController::Stop(RoutineHandle& handle)
{
    StopRoutine(handle);
    handle.Reset();
}

// The sign of the x scale is the facing; a scale of exactly 0 counts as 1.
float NPC_SkeletonController::Facing() const { return transform().localScale().x >= 0.0f ? 1.0f : -1.0f; }

// --- Idle -------------------------------------------------------------------------------------

bool NPC_SkeletonController::HasIdleAddOns() const
{
    // The range must be a real interval: (0, 0) and (5, 5) turn add-ons off, (5, 10) turns them on
    // if the list has entries.
    return !(randomIdleTime.x == 0.0f && randomIdleTime.y == 0.0f) && randomIdleTime.x < randomIdleTime.y &&
           !idleAddOns.empty();
}

void NPC_SkeletonController::GoToIdle()
{
    // Returns before the state is set, so callers that need Idle whatever happens, such as
    // AfterAnimationRoutine, set it themselves first.
    if (defaultIdle.empty() || !gameObject()->activeInHierarchy()) return;
    // An NPC whose idle is its walk idles by moving. For the others an idle that already plays is
    // left alone, so its loop does not jump back to the start.
    if (defaultIdle == walk) StartWalking();
    else if (!Playing(defaultIdle)) SetByName(defaultIdle, true, "GoToIdle");

    // A walk routine still moving the NPC under another animation would make it slide, so it is
    // stopped; add-ons are armed only when there was no such leftover walk.
    if (walkRoutine_.IsRunning() && !Playing(walk)) Stop(walkRoutine_);
    else ArmIdleAddOns();
    state = State::Idle;
}

void NPC_SkeletonController::ArmIdleAddOns()
{
    if (!HasIdleAddOns()) return;
    idleTime = Random::Range(randomIdleTime.x, randomIdleTime.y);
    // A routine already waiting is kept, so repeated calls do not stack add-ons. The waiting
    // routine has already read its delay, and the new draw does not shorten or lengthen it.
    if (!idleRoutine_.IsRunning()) idleRoutine_ = StartRoutine(IdleAddOnRoutine());
}

bool NPC_SkeletonController::IsDoneOrReplaced(const TrackEntry& entry)
{
    // Entries are compared by address, so the same animation set anew counts as a replacement; so
    // does an empty track.
    return Current() != &entry || entry.IsComplete();
}

void NPC_SkeletonController::ChangeDefaultIdle(const AnimationReference& a)
{
    // Changes the name only; track 0 keeps its present animation until something such as GoToIdle
    // reads the name.
    if (a.name() != defaultIdle) defaultIdle = a.name();
}

void NPC_SkeletonController::ChangeIdleAddOnns(const std::vector<AnimationReference>& newAddOnns)
{
    // A copy first: the new list may be this very one.
    std::vector<AnimationReference> copy = newAddOnns;
    idleAddOns = std::move(copy);
}

// Does not stop a waiting routine, which finds the list empty when it wakes and ends itself.
void NPC_SkeletonController::RemoveIdleAddOns() { idleAddOns.clear(); }

// The list stays, so the next GoToIdle can arm the add-ons again.
void NPC_SkeletonController::StopRandomIdle() { Stop(idleRoutine_); }

Routine NPC_SkeletonController::IdleAddOnRoutine()
{
    co_await Wait::Seconds{idleTime};
    if (idleAddOns.empty()) co_return; // emptied while waiting
    // Copied, because the list may be replaced while this routine waits below. With three add-ons
    // the draw is Range(0, 3), which relies on the integer Range leaving out its upper bound.
    const AnimationReference addOn = idleAddOns[static_cast<std::size_t>(Random::Range(0, static_cast<int>(idleAddOns.size())))];
    // For an accepted one-shot in the Idle or Animation state this call stops the routine in
    // idleRoutine_, which is this one, and GoToIdle arms a new one later. The rest below serves
    // the cases without that stop, such as a refused animation or the bell ringer's rope grab,
    // which leaves the idle routine as it is.
    StartAnimationThenDefault(addOn);
    GameError error;
    const AnimationData* data = addOn.Animation(error);
    // An add-on whose data cannot be found gives no wait, and the next random delay follows at
    // once.
    co_await Wait::Seconds{data ? data->duration : 0.0f};
    idleTime = Random::Range(randomIdleTime.x, randomIdleTime.y);
    // Starts a successor in place of looping, and stores it so that Stop(idleRoutine_) reaches the
    // new one.
    idleRoutine_ = StartRoutine(IdleAddOnRoutine());
}

// --- Animations -------------------------------------------------------------------------------

void NPC_SkeletonController::StartAnimationThenDefault(const AnimationReference& animRef)
{
    // A missing reference or an animation the skeleton lacks is reported and changes nothing.
    if (animRef.name().empty()) {
        Debug::LogError("animRef == null");
        return;
    }
    std::shared_ptr<TrackEntry> entry = Set(animRef, false, ("animRef " + animRef.name()).c_str());
    if (!entry) return;

    // During a walk to a goal or a timeline the animation still plays, but the state and the
    // return to idle stay with whoever set them.
    if (state == State::Idle || state == State::Animation) {
        Stop(idleRoutine_);
        if (gameObject()->activeInHierarchy()) {
            // The earlier wait belongs to an entry that has just been replaced; left running, it
            // could set the state to Idle in the middle of the new animation.
            StopRoutine(afterAnimationRoutine_);
            afterAnimationRoutine_ = StartRoutine(AfterAnimationRoutine(entry));
        }
        state = State::Animation;
    }
    // An NPC that idles by walking keeps moving under the one-shot and gets its walk animation
    // back afterwards; any other NPC stops moving.
    if (defaultIdle != walk) Stop(walkRoutine_);
    else if (gameObject()->activeInHierarchy()) StartRoutine(WalkAfterRoutine(entry));
}

Routine NPC_SkeletonController::AfterAnimationRoutine(std::shared_ptr<TrackEntry> entry)
{
    // Named: the compiler mishandles a temporary wait with a callable inside co_await. A replaced
    // entry never completes, so the wait ends on either.
    Wait::Until over{[this, entry] { return IsDoneOrReplaced(*entry); }};
    co_await over;
    // A timeline that took over during the wait owns the state and track 0.
    if (state == State::Timeline) co_return;
    afterAnimationRoutine_.Reset();
    if (Current() != entry.get()) {
        // Something that keeps the state as it is took track 0 (the bell ringer's rope grab, a
        // then-loop, a sequence record): what it plays stays, and the NPC idles on from there as
        // if it had come while idle. A walk has set its own state and keeps it.
        if (state != State::Animation) co_return;
        state = State::Idle;
        ArmIdleAddOns();
        co_return;
    }
    state = State::Idle;
    GoToIdle();
}

Routine NPC_SkeletonController::WalkAfterRoutine(std::shared_ptr<TrackEntry> entry)
{
    // The lambda shares ownership of the entry, so it can still be asked after track 0 has let it
    // go.
    Wait::Until complete{[entry] { return entry->IsComplete(); }};
    co_await complete;
    StartWalking();
}

void NPC_SkeletonController::StartAnimationWithMixTime(const AnimationReference& animRef, bool loop, float mixTime,
                                                       const AnimationReference* idle)
{
    AnimatedSkeleton* s = _skeletonAnimation.Get();
    // An animation of another skeleton asset is refused even if this skeleton has one of the same
    // name.
    if (!s || !(animRef.skeletonDataAsset == s->skeletonDataAsset)) {
        Debug::LogError("Animation and Skeleton doesn't fit animation " + animRef.name() + " skeleton " + gameObject()->name());
        return;
    }
    std::shared_ptr<TrackEntry> entry = Set(animRef, loop, "StartAnimationWithMixTime");
    if (!entry) return;
    // Exactly -1 keeps the mix the entry was given; 0.2 blends over 0.2 seconds, and 0 asks for no
    // blend.
    if (mixTime != -1.0f) entry->mixDuration = mixTime;

    // If a one-shot from StartAnimationThenDefault is already running, its routine is left in
    // place: it sees its entry replaced, sets the state to Idle and arms the add-ons without
    // touching the new animation.
    if (state == State::Idle) {
        Stop(idleRoutine_);
        // A looping animation has no end to wait for, so the state stays Animation until another
        // call changes it.
        if (!loop && gameObject()->activeInHierarchy()) {
            StopRoutine(afterAnimationRoutine_);
            afterAnimationRoutine_ = StartRoutine(AfterAnimationRoutine(entry));
        }
        state = State::Animation;
    }
    if (loop) return;
    AnimationState* animState = State_();
    // The given idle comes first, then the default one if Awake found it; with neither, nothing is
    // queued.
    const std::string after = idle && !idle->name().empty() ? idle->name() : defaultIdleAnimation ? defaultIdle : std::string();
    if (after.empty()) return;
    if (!animState->data().FindAnimation(after)) {
        Debug::LogError("StartAnimationWithMixTime: no animation '" + after + "' in " + animState->data().path);
        return;
    }
    // The delay is the one-shot's end time, so an animation ending at 1.5 seconds has its follower
    // queued with a delay of 1.5.
    animState->AddAnimation(entry->trackIndex(), after, true, entry->animationEnd);
}

void NPC_SkeletonController::StartDefaultIdleFromTimeline()
{
    // The state is left as it is, so a timeline that calls this stays in control.
    if (!defaultIdle.empty()) SetByName(defaultIdle, true, "StartDefaultIdleFromTimeline");
}

void NPC_SkeletonController::StartAnimationThenLoop(const AnimationReference& animRef, const AnimationReference& afterLoop)
{
    AnimationState* s = State_();
    if (!s) return;
    // The one-shot is set before the loop is checked, so a missing loop is logged and the one-shot
    // still plays. Neither step changes the state.
    if (!Set(animRef, false, "StartAnimationThenLoop")) return;
    if (!s->data().FindAnimation(afterLoop.name())) {
        Debug::LogError("StartAnimationThenLoop: no animation '" + afterLoop.name() + "' in " + s->data().path);
        return;
    }
    s->AddAnimation(0, afterLoop.name(), true, 0.0f);
}

void NPC_SkeletonController::StartAnimationThenWalk(const AnimationReference& animRef)
{
    if (gameObject()->activeInHierarchy()) StartRoutine(AnimationThenWalkRoutine(animRef));
}

// Takes the reference by value, because the routine outlives the call that started it.
Routine NPC_SkeletonController::AnimationThenWalkRoutine(AnimationReference animRef)
{
    Stop(walkRoutine_);
    std::shared_ptr<TrackEntry> entry = Set(animRef, false, "StartAnimationThenWalk");
    if (!entry) co_return;
    Wait::Until complete{[entry] { return entry->IsComplete(); }};
    co_await complete;
    StartWalking();
}

// --- Walking ----------------------------------------------------------------------------------

void NPC_SkeletonController::StartWalking()
{
    if (walk.empty()) return;
    SetByName(walk, true, "StartWalking");
    // walkRoutine_ holds either the free walk or the walk to a goal. A running one is kept, so two
    // routines do not move the NPC at once.
    if (!walkRoutine_.IsRunning() && gameObject()->activeInHierarchy()) walkRoutine_ = StartRoutine(FreeWalkRoutine());
}

// Only the movement ends; the walk animation stays on track 0 until another is set.
void NPC_SkeletonController::StopWalking() { Stop(walkRoutine_); }

Routine NPC_SkeletonController::FreeWalkRoutine()
{
    for (;;) {
        // At speed 2 and a frame of 0.02 seconds, an NPC facing left moves by 2 * 0.02 * -1 =
        // -0.04. The facing is read each frame, so Turn reverses a walk under way.
        transform().SetPosition(transform().position() + Vector3(walkSpeed * Time::deltaTime() * Facing(), 0.0f, 0.0f));
        if (useColorBox) UpdateColorBox();
        co_await Wait::NextFrame{};
    }
}

void NPC_SkeletonController::WalkToPoint(const AnimationReference* beforeWalk, float goalX, const AnimationReference* afterWalk,
                                         bool turnOnStart, bool turnOnArrive, std::function<void()> onArrived)
{
    state = State::WalkToPoint;
    Stop(idleRoutine_);
    float delay = 0.0f;
    // The length of the animation played first becomes the wait before the walk; if there is none
    // or it cannot be set, the delay stays 0.
    if (beforeWalk && !beforeWalk->name().empty())
        if (std::shared_ptr<TrackEntry> entry = Set(*beforeWalk, false, "WalkToPoint")) delay = entry->animation().duration;
    Stop(walkRoutine_);
    if (!gameObject()->activeInHierarchy()) return;
    // The pointers belong to the caller and may not outlast this call, so the routine gets its own
    // copy.
    std::optional<AnimationReference> after;
    if (afterWalk && !afterWalk->name().empty()) after = *afterWalk;
    walkRoutine_ = StartRoutine(WalkToGoalRoutine(delay, goalX, std::move(after), turnOnStart, turnOnArrive, std::move(onArrived)));
}

Routine NPC_SkeletonController::WalkToGoalRoutine(float delay, float goalX, std::optional<AnimationReference> afterWalk,
                                                  bool turnOnStart, bool turnOnArrive, std::function<void()> onArrived)
{
    co_await Wait::Seconds{delay};
    SetByName(walk, true, "WalkToPoint");
    if (turnOnStart) Turn();
    // The direction comes from the goal's side and is read after the delay. It does not depend on
    // the facing, which only the two turn flags change here.
    const float step = transform().position().x > goalX ? -walkSpeed : walkSpeed;
    GuardBase* guard = GetComponent<GuardBase>();
    for (;;) {
        const float x = transform().position().x;
        // Stops on reaching or passing the goal, without snapping to it: from 0 to a goal of 1 in
        // steps of 0.6 the NPC passes 0.6 and ends at 1.2. A walkSpeed of 0 makes step 0 and ends
        // the loop at once.
        if (!((step > 0.0f && x < goalX) || (step < 0.0f && x > goalX))) break;
        transform().SetPosition(transform().position() + Vector3(step * Time::deltaTime(), 0.0f, 0.0f));
        if (guard) {
            // For a guard, the room it keeps itself replaces the cached one, before the tint is
            // read from that room below.
            guard->UpdateRoom();
            GameObject* roomObject = guard->room.Get();
            RoomScript* guardRoom = roomObject ? roomObject->GetComponent<RoomScript>() : nullptr;
            if (guardRoom != InRoom()) inRoom = guardRoom;
        }
        if (useColorBox) UpdateColorBox();
        co_await Wait::NextFrame{};
    }
    // Forgotten before the arrival, so that the idle it goes to does not take it for a running walk.
    walkRoutine_.Reset();
    if (turnOnArrive) Turn();
    if (!afterWalk) {
        state = State::Idle;
        GoToIdle();
    } else {
        // The closing animation loops and no routine waits for it, so the NPC stays in it until
        // another call changes it.
        state = State::Animation;
        Set(*afterWalk, true, "WalkToPoint");
    }
    // Called last, so that the callback may start another walk or animation without this routine
    // overwriting it.
    if (onArrived) onArrived();
}

// --- Timeline ---------------------------------------------------------------------------------

void NPC_SkeletonController::StartTimelineAnimationControl()
{
    state = State::Timeline;
    // Both routines that could take track 0 back for the idle are stopped. A walk routine is not,
    // so the NPC can go on moving under a timeline.
    Stop(idleRoutine_);
    StopRoutine(afterAnimationRoutine_);
}

void NPC_SkeletonController::EndTimelineAnimationControl()
{
    // With a GuardWalking on the object the state is left as it is and no idle is started from
    // here.
    if (GetComponent<GuardWalking>()) return;
    state = State::Idle;
    GoToIdle();
}

// --- Movement and place -----------------------------------------------------------------------

void NPC_SkeletonController::Turn()
{
    Vector3 scale = transform().localScale();
    scale.x = -scale.x;
    transform().SetLocalScale(scale);
}

void NPC_SkeletonController::TranslateInMoveDirection(Vector3 v, bool updateGame, bool delay)
{
    // The x part is meant along the facing: 1 becomes -1 for an NPC facing left. It is settled
    // before the delay, so a turn in between does not change the direction.
    v.x *= Facing();
    if (delay && gameObject()->activeInHierarchy()) StartRoutine(DelayedTranslateRoutine(v, updateGame));
    else MoveBy(v, updateGame);
}

Routine NPC_SkeletonController::DelayedTranslateRoutine(Vector3 v, bool updateGame)
{
    co_await Wait::NextFrame{};
    MoveBy(v, updateGame);
}

void NPC_SkeletonController::MoveBy(Vector3 v, bool updateGame)
{
    transform().SetPosition(transform().position() + v);
    if (updateGame && useColorBox) {
        // The room must be refreshed first, since the colour is read from the cached room.
        UpdateRoom();
        UpdateColorBox();
    }
}

void NPC_SkeletonController::UpdateRoom()
{
    // Without a layer the cached room is kept; with a layer but no room manager it is cleared.
    if (!HomeGameLayer()) return;
    RoomManager* rooms = HomeRoomManager();
    inRoom = rooms ? rooms->FindRoom(AdjustedPosition()) : nullptr;
}

void NPC_SkeletonController::ChangeGameLayer(GameLayer& newGameLayer)
{
    // Set before UpdateRoom, which searches the rooms of the home layer and would otherwise search
    // the old one.
    gameLayer = &newGameLayer;
    // The guide belongs to the home layer, which has just changed.
    _tileMapGuide.Reset();
    newGameLayer.SetZInTileLayer(&transform(), zLayerBehind, static_cast<int>(ZKeyinZLayer::NPC_Behind));
    UpdateRoom();
    UpdateColorBox();
}

void NPC_SkeletonController::SetZCoordintesFromEditor()
{
    Debug::Log("SetZCoordintesFromEditor " + gameObject()->name());
    GameLayer* layer = HomeGameLayer();
    if (!layer) return;
    if (StandInForground) layer->SetZInGameLayer(&transform(), static_cast<int>(ZKeyinGameLayer::NPC_Foreground));
    else layer->SetZInTileLayer(&transform(), zLayerBehind, static_cast<int>(ZKeyinZLayer::NPC_Behind));
}

// --- Colour -----------------------------------------------------------------------------------

PropertyBlock& NPC_SkeletonController::MaterialBlock()
{
    // Built on first use and filled with the tint, so GetCurrentColor has a valid answer before
    // any colour has been applied.
    if (!_materialBlock) {
        _materialBlock = std::make_unique<PropertyBlock>();
        _materialBlock->SetColor("_Color", tintColor);
    }
    return *_materialBlock;
}

Color NPC_SkeletonController::GetCurrentColor() { return MaterialBlock().GetColor("_Color"); }

void NPC_SkeletonController::ApplyColor()
{
    MaterialBlock().SetColor("_Color", tintColor);
    // Without a renderer only the block changes, and GetCurrentColor still reports the new tint.
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) renderer->SetPropertyBlock(MaterialBlock());
}

void NPC_SkeletonController::SetShaderColor(Color color)
{
    tintColor = color;
    ApplyColor();
}

float NPC_SkeletonController::GetAlphaValue() { return tintColor.a; }

void NPC_SkeletonController::SetAlphaValue(float a)
{
    tintColor.a = a;
    ApplyColor();
}

void NPC_SkeletonController::UpdateColorBox()
{
    if (!useColorBox) return;
    RoomScript* room = InRoom();
    // Outside rooms, and in rooms without colour boxes, the NPC keeps its last tint.
    if (!room || !room->HasColorBoxes()) return;
    const Vector3 p = AdjustedPosition();
    Color color = room->ColorForPos({p.x, p.y}, GetCurrentColor());
    // A box's colour must not show an NPC whose layer is faded out, as its start tint does not.
    if (GameLayer* layer = HomeGameLayer(); layer && layer->LayerIsFadedOut()) color.a = 0.0f;
    SetShaderColor(color);
}

// --- Equipment --------------------------------------------------------------------------------

void NPC_SkeletonController::Equip(const std::string& id)
{
    // The first component with this ID wins; an unknown ID changes nothing.
    for (const std::unique_ptr<Component>& c : gameObject()->components())
        if (auto* eq = dynamic_cast<NPC_Equip*>(c.get()); eq && eq->ID == id) {
            DoEquip(*eq);
            return;
        }
}

void NPC_SkeletonController::DoEquip(const NPC_Equip& eq)
{
    // The skin goes on before the attachment is checked, so the check sees the skeleton as the
    // skin leaves it.
    if (!eq.skin.empty()) EquipFromSkin(eq.skin);
    AnimatedSkeleton* s = _skeletonAnimation.Get();
    // An equip with only a skin ends here, and an attachment the skeleton lacks leaves the earlier
    // slot and attachment recorded.
    if (eq.slot.empty() || !s || !s->valid() || !s->skeleton()->HasAttachment(eq.slot, eq.attachment)) return;
    attachmentSlot = eq.slot;
    attachment = eq.attachment;
    // On a switched-off NPC the attachment is shown when it comes on (OnEnable).
    if (gameObject()->activeInHierarchy()) StartRoutine(AttachmentAfterMixRoutine());
}

Routine NPC_SkeletonController::AttachmentAfterMixRoutine()
{
    bool mixing = true;
    // Waits at least one frame before the first test. The fields are read only after the wait, so
    // of two equips in quick succession both routines show the later one.
    while (mixing) {
        co_await Wait::NextFrame{};
        mixing = IsMixing();
    }
    ChangeAttachment();
}

void NPC_SkeletonController::ChangeAttachment()
{
    AnimatedSkeleton* s = _skeletonAnimation.Get();
    if (attachmentSlot.empty() || attachment.empty() || !s || !s->valid()) return;
    // Checked again, because the names may come from content or a save and not through DoEquip.
    if (s->skeleton()->HasAttachment(attachmentSlot, attachment)) s->skeleton()->SetAttachment(attachmentSlot, attachment);
}

// --- Notices ----------------------------------------------------------------------------------

void NPC_SkeletonController::OnTrackEvent(TrackEntry& entry, const SkeletonEvent& e)
{
    // Only the two step events on track 0 reach the footsteps; the start and end notices below
    // have no such track filter.
    if (entry.trackIndex() != 0 || (e.name != "StepB" && e.name != "StepF")) return;
    if (FootstepController* steps = _footstepController.Get()) steps->GotStepEvent(e.name);
}

void NPC_SkeletonController::OnTrackStart(TrackEntry& entry)
{
    if (FootstepController* steps = _footstepController.Get()) steps->AnimationMixStart(entry);
    if (AnimationSoundList* sounds = _animationSounds.Get())
        if (AnimationSoundList::AnimationSoundPair* pair = sounds->FindPair(entry.animation())) pair->PlaySound();
}

void NPC_SkeletonController::OnTrackEnd(TrackEntry& entry)
{
    if (AnimationSoundList* sounds = _animationSounds.Get())
        if (AnimationSoundList::AnimationSoundPair* pair = sounds->FindPair(entry.animation())) pair->StopSound();
}

// --- Content ----------------------------------------------------------------------------------

void NPC_SkeletonController::Describe(FieldTable<NPC_SkeletonController>& t)
{
    t.Base<SpineSkeletonController>();
    t.Field("defaultIdle", &NPC_SkeletonController::defaultIdle);
    t.Field("walk", &NPC_SkeletonController::walk);
    t.Field("walkSpeed", &NPC_SkeletonController::walkSpeed);
    t.Field("idleAddOns", &NPC_SkeletonController::idleAddOns);
    t.Field("randomIdleTime", &NPC_SkeletonController::randomIdleTime, ContentRanges::kSeconds);
    t.Field("attachmentSlot", &NPC_SkeletonController::attachmentSlot);
    t.Field("attachment", &NPC_SkeletonController::attachment);
    t.Field("StandInForground", &NPC_SkeletonController::StandInForground);
    t.Field("zLayerBehind", &NPC_SkeletonController::zLayerBehind);
    t.Field("useColorBox", &NPC_SkeletonController::useColorBox);
    t.Method("GoToIdle", &NPC_SkeletonController::GoToIdle);
    t.Method("RemoveIdleAddOns", &NPC_SkeletonController::RemoveIdleAddOns);
    t.Method("StopRandomIdle", &NPC_SkeletonController::StopRandomIdle);
    t.Method("StartDefaultIdleFromTimeline", &NPC_SkeletonController::StartDefaultIdleFromTimeline);
    t.Method("StartWalking", &NPC_SkeletonController::StartWalking);
    t.Method("StopWalking", &NPC_SkeletonController::StopWalking);
    t.Method("StartTimelineAnimationControl", &NPC_SkeletonController::StartTimelineAnimationControl);
    t.Method("EndTimelineAnimationControl", &NPC_SkeletonController::EndTimelineAnimationControl);
    t.Method("Turn", &NPC_SkeletonController::Turn);
    t.Method("UpdateRoom", &NPC_SkeletonController::UpdateRoom);
    t.Method("UseColorBox", &NPC_SkeletonController::UseColorBox);
    t.Method("UpdateColorBox", &NPC_SkeletonController::UpdateColorBox);
    t.Method("Equip", &NPC_SkeletonController::Equip);
    t.Method("ChangeAttachment", &NPC_SkeletonController::ChangeAttachment);
    // The idle and walk are looked up by name during play; a misspelt one is found here.
    t.Validate([](const NPC_SkeletonController& c, ContentReport& report) {
        // Written as a negated range so that NaN, which fails every comparison, is reported too.
        if (!(c.walkSpeed >= 0.0f && c.walkSpeed <= 100.0f)) report.Error("walkSpeed", "must lie within 0..100");
        const AnimatedSkeleton* s = c.GetComponent<AnimatedSkeleton>();
        if (!s || s->skeletonDataAsset.empty()) {
            report.Error("defaultIdle", "an NPC needs an AnimatedSkeleton on its object");
            // Without skeleton data there is nothing to check the names against, so the remaining
            // checks are skipped.
            return;
        }
        GameError error;
        const auto data = SkeletonData::Load(s->skeletonDataAsset, error);
        if (!data) return; // the animated skeleton reports its own data
        for (const auto& [field, value] : {std::pair{"defaultIdle", &c.defaultIdle}, std::pair{"walk", &c.walk}})
            if (!value->empty() && !data->FindAnimation(*value))
                report.Error(field, "no animation '" + *value + "' in " + data->path);
        for (const AnimationReference& addOn : c.idleAddOns)
            if (!(addOn.skeletonDataAsset == s->skeletonDataAsset))
                report.Error("idleAddOns", "'" + addOn.name() + "' belongs to another skeleton than " + data->path);
    });
}

void NPC_SkeletonController::Save(SaveDataNPCSkeletonController& record)
{
    GameObject& object = *gameObject();
    const std::string& name = object.name();
    record.savedName = name;
    record.isActive = object.activeSelf();
    SaveFinderGameObject::SaveTransform(object, record.savedTransform);
    record.defaultIdle = defaultIdle;
    if (!idleAddOns.empty()) {
        record.idleAddOns.clear();
        for (const AnimationReference& addOn : idleAddOns) record.idleAddOns.push_back(addOn.name());
    }
    // Markers are stored by position alone, and Restore pairs them by index, so a change in their
    // order changes which object gets which record.
    const std::vector<SaveFinderNPCObject*> markers = object.GetComponentsInChildren<SaveFinderNPCObject>(true);
    record.saveableNPCobjects.assign(markers.size(), SaveDataOnGameObject{});
    for (std::size_t i = 0; i < markers.size(); ++i) SaveFinderGameObject::SaveObject(*markers[i]->gameObject(), record.saveableNPCobjects[i]);
    record.randomIdleTimeMin = SaveRecordValues::Finite(randomIdleTime.x, name + " randomIdleTime.x");
    record.randomIdleTimeMax = SaveRecordValues::Finite(randomIdleTime.y, name + " randomIdleTime.y");
    record.skinName = GetSkinName();
    if (GameLayer* layer = HomeGameLayer()) record.gameLayerNumber = layer->layerNum;
    record.color = SaveRecordValues::Array(GetCurrentColor(), name + " color");
    record.attachment = attachment;
    record.attachmentSlot = attachmentSlot;
}

void NPC_SkeletonController::Restore(const SaveDataNPCSkeletonController& record, ILayerController* layers)
{
    GameObject& object = *gameObject();
    const std::string& name = object.name();
    // A differing name is only a warning, and the record is applied all the same.
    if (record.savedName != name) Console::LogWarning("Save", "InsertData npc " + name + " saveName " + record.savedName);
    SaveFinderGameObject::RestoreTransform(object, record.savedTransform);
    defaultIdle = record.defaultIdle;
    // The list is rebuilt only when its size differs or a saved name is absent; order does not
    // count, so saved A, B against present B, A keeps the existing references.
    bool addOnsChanged = record.idleAddOns.size() != idleAddOns.size();
    for (std::size_t i = 0; !addOnsChanged && i < record.idleAddOns.size(); ++i)
        addOnsChanged = std::none_of(idleAddOns.begin(), idleAddOns.end(),
                                     [&](const AnimationReference& addOn) { return addOn.name() == record.idleAddOns[i]; });
    if (record.idleAddOns.empty()) {
        idleAddOns.clear();
    } else if (addOnsChanged) {
        idleAddOns.clear();
        // Names the skeleton no longer has are logged and dropped, so the restored list may be
        // shorter than the saved one.
        for (const std::string& addOn : record.idleAddOns)
            if (std::unique_ptr<AnimationRefChild> reference = ReferenceFromName(addOn)) idleAddOns.push_back(*reference);
    }
    randomIdleTime = Vector2(record.randomIdleTimeMin, record.randomIdleTimeMax);
    if (!record.skinName.empty() && GetSkinName() != record.skinName) EquipFromSkin(record.skinName);
    // Comes after the idle and add-ons are restored, because switching the object on can run
    // OnEnable, which starts the idle from them.
    if (object.activeSelf() != record.isActive) object.SetActive(record.isActive);
    // An NPC already on the saved layer is not moved, and without a layer controller or a matching
    // layer it stays where it is.
    if (!IsOnGameLayer(record.gameLayerNumber) && layers)
        if (GameLayer* layer = layers->FindLayerFromNumber(record.gameLayerNumber)) layer->MoveNPCToLayer(*this);
    const std::vector<SaveFinderNPCObject*> markers = object.GetComponentsInChildren<SaveFinderNPCObject>(true);
    // Pairing by index makes sense only with equal counts; otherwise no marked object is restored.
    if (!markers.empty() && markers.size() == record.saveableNPCobjects.size())
        for (std::size_t i = 0; i < markers.size(); ++i) SaveFinderGameObject::RestoreObject(*markers[i]->gameObject(), record.saveableNPCobjects[i]);
    if (Color color; SaveRecordValues::ToColor(record.color, color, name + " color")) tintColor = color;
    // Both names are needed, and the attachment is shown at once without the wait for a mix that
    // DoEquip uses.
    if (!record.attachment.empty() && !record.attachmentSlot.empty()) {
        attachmentSlot = record.attachmentSlot;
        attachment = record.attachment;
        ChangeAttachment();
    }
}
