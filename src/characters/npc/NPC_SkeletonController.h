#pragma once

// The skeleton controller of a non-player character (the guards use it too). An NPC idles on its
// default idle and, at random intervals, plays one of its idle add-ons; it plays one-shot
// animations and returns to idle, walks forward freely or to an x position and back to idle, takes
// equipment presets (skin and slot attachment), follows the colour boxes of its room, fades through
// its tint alpha and hands itself to timelines. Its small State keeps the idle machinery out of
// the way of walks and timelines. It sits on the object that carries the NPC's AnimatedSkeleton
// and MeshRenderer; its routines end with the object.
//
// The facing of an NPC is the sign of its object's horizontal scale: positive faces right.

#include "characters/skeleton/SpineSkeletonController.h"
#include "core/fade/FadeTargets.h"
#include "core/layer/GameLayerSeams.h"
#include "items/actions/ActionTool.h"
#include "items/security/GuardSeams.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/routine/Routine.h"
#include "platform/skeleton/AnimationReference.h"
#include "characters/npc/AnimationRefChild.h"
#include "platform/skeleton/MeshRenderer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AnimatedSkeleton;
class AnimationState;
class AnimationSoundList;
class FootstepController;
class GameLayer;
class ILayerController;
class NPC_Equip;
class SaveDataNPCSkeletonController;
class RoomManager;
class RoomScript;
class TileMapGuide;
class TileScript;
class TrackEntry;
struct AnimationData;
struct SkeletonEvent;

class NPC_SkeletonController : public SpineSkeletonController,
                               public IFadeSkeleton,
                               public IActionNPCTint,
                               public ILayerNPC,
                               public IGuardSkeleton {
public:
    enum class State { Idle = 0, Animation = 1, WalkToPoint = 2, Timeline = 3 };

    // Authored.
    std::string defaultIdle;
    std::string walk;
    float walkSpeed = 1.0f; // world units per second
    std::vector<AnimationReference> idleAddOns;
    Vector2 randomIdleTime; // (min, max) seconds before the next add-on
    std::string attachmentSlot;
    std::string attachment;
    bool StandInForground = false;
    int zLayerBehind = 0;
    bool useColorBox = false;

    // Caches.
    Handle<::TileMapGuide> _tileMapGuide;
    Handle<RoomScript> inRoom;
    Handle<AnimatedSkeleton> _skeletonAnimation;
    Handle<FootstepController> _footstepController;
    Handle<AnimationSoundList> _animationSounds;
    Handle<GameLayer> gameLayer;

    // The skeleton data's animation named defaultIdle, found at creation; null when none.
    const AnimationData* defaultIdleAnimation = nullptr;
    State state = State::Idle;
    // Height added to the position for room and colour-box lookups.
    float yPosDelta = 1.2f;
    // The current wait before the next add-on.
    float idleTime = 0.0f;

    // Lifecycle (see the notes at each in the source).
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Properties and queries.
    GameLayer* HomeGameLayer();
    ::TileMapGuide* TileMapGuide();
    RoomScript* InRoom();
    void SetInRoom(RoomScript* room);
    Vector3 AdjustedPosition() const;
    bool IsOnGameLayer(int num);
    bool IsMixing();
    // Orders NPCs by name, byte by byte, so that a save restores the same way under every locale.
    int CompareTo(const NPC_SkeletonController& npc) const;
    TileScript* GetCurrentGoundTile() override;
    // IFootstepGround: the NPC's room, whose steps are heard from there.
    GameObject* HomeRoom() override;
    // A new reference to animName of this NPC's skeleton data; a failure is logged and gives none.
    std::unique_ptr<AnimationRefChild> ReferenceFromName(const std::string& animName);

    // Idle.
    void GoToIdle() override;
    void ChangeDefaultIdle(const AnimationReference& a);
    void ChangeIdleAddOnns(const std::vector<AnimationReference>& newAddOnns);
    void RemoveIdleAddOns();
    void StopRandomIdle();
    // Whether entry has played to its end or another entry has taken track 0 from it (a replaced
    // entry never completes).
    bool IsDoneOrReplaced(const TrackEntry& entry);

    // Animations. Virtual where the bell ringer (NPC_MultiSkeleton) overrides.
    virtual void StartAnimationThenDefault(const AnimationReference& animRef);
    void StartAnimationWithMixTime(const AnimationReference& animRef, bool loop, float mixTime,
                                   const AnimationReference* idle) override;
    void StartDefaultIdleFromTimeline() override;
    void StartAnimationThenLoop(const AnimationReference& animRef, const AnimationReference& afterLoop);
    void StartAnimationThenWalk(const AnimationReference& animRef);

    // Walking.
    void StartWalking() override;
    void StopWalking();
    // beforeWalk and afterWalk may be null.
    void WalkToPoint(const AnimationReference* beforeWalk, float goalX, const AnimationReference* afterWalk,
                     bool turnOnStart, bool turnOnArrive, std::function<void()> onArrived);

    // Timeline.
    void StartTimelineAnimationControl() override;
    void EndTimelineAnimationControl() override;

    // Movement and place.
    void Turn() override;
    void TranslateInMoveDirection(Vector3 v, bool updateGame, bool delay) override;
    void UpdateRoom();
    // The layer takes the NPC: home layer, depth behind the tile layer, room and tint (ILayerNPC).
    void ChangeGameLayer(GameLayer& newGameLayer) override;
    void SetZCoordintesFromEditor();
    void UseColorBox(bool colorbox) { useColorBox = colorbox; }

    // Colour.
    PropertyBlock& MaterialBlock();
    Color GetCurrentColor() override;
    void SetShaderColor(Color color) override;
    float GetAlphaValue() override;
    void SetAlphaValue(float a) override;
    Color TintColor() override { return tintColor; }
    void UpdateColorBox() override;

    // Equipment.
    void Equip(const std::string& id);
    void DoEquip(const NPC_Equip& eq);
    void ChangeAttachment();

    // The level save: its own active flag, local transform, idle animations, skin, home layer
    // number, colour, attachment and the records of the marked objects below it. Restoring logs a
    // name that differs and goes on; the NPC moves to the saved layer when it is not on it (found
    // through layers); marked objects are restored only when their count matches.
    void Save(SaveDataNPCSkeletonController& record);
    void Restore(const SaveDataNPCSkeletonController& record, ILayerController* layers);

    static void Describe(FieldTable<NPC_SkeletonController>& t);

protected:
    AnimationState* State_();
    TrackEntry* Current();
    // The routine handles, for the bell ringer's own routine.
    RoutineHandle idleRoutine_;
    RoutineHandle afterAnimationRoutine_;
    RoutineHandle walkRoutine_;

private:
    Routine IdleAddOnRoutine();
    Routine AfterAnimationRoutine(std::shared_ptr<TrackEntry> entry);
    Routine WalkAfterRoutine(std::shared_ptr<TrackEntry> entry);
    Routine AnimationThenWalkRoutine(AnimationReference animRef);
    Routine FreeWalkRoutine();
    // The references are copies: a caller's temporaries are gone by the time the walk arrives.
    Routine WalkToGoalRoutine(float delay, float goalX, std::optional<AnimationReference> afterWalk, bool turnOnStart,
                              bool turnOnArrive, std::function<void()> onArrived);
    Routine AttachmentAfterMixRoutine();
    Routine DelayedTranslateRoutine(Vector3 v, bool updateGame);
    // Set or queue on track 0; an unknown animation or a missing skeleton is logged with context and
    // gives none.
    std::shared_ptr<TrackEntry> Set(const AnimationReference& animRef, bool loop, const char* context);
    std::shared_ptr<TrackEntry> SetByName(const std::string& animName, bool loop, const char* context);
    // Whether track 0 plays an animation of that name.
    bool Playing(const std::string& animName);
    bool HasIdleAddOns() const;
    // With idle add-ons: a new wait is drawn and the add-on routine starts unless one runs.
    void ArmIdleAddOns();
    // The home layer's room manager; none without a layer or one.
    RoomManager* HomeRoomManager();
    void Stop(RoutineHandle& handle);
    // The facing: +1 for a positive horizontal scale, else -1.
    float Facing() const;
    void MoveBy(Vector3 v, bool updateGame);
    void ApplyColor();
    void OnTrackEvent(TrackEntry& entry, const SkeletonEvent& e);
    void OnTrackStart(TrackEntry& entry);
    void OnTrackEnd(TrackEntry& entry);

    std::unique_ptr<PropertyBlock> _materialBlock;
    Subscription eventNotice_;
    Subscription startNotice_;
    Subscription endNotice_;
};
