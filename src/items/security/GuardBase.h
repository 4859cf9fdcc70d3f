#pragma once

// A guard of a room: GuardBase stands, GuardWalking walks to and fro between the ends of its path.
// A guard discovers the heroine when she is in its room on the side it faces (discoversInRoom), or
// when her camera point enters its sense box. With a discovered area (a box of its room) it sees
// her only inside that area, and walks her to the area's edge when she comes towards it from
// outside. A guard knows its room and activates only the discovered areas of that room. No save
// record holds a guard's own state. Lives with its object.

#include "items/security/SecurityHandler.h"
#include "platform/base/Event.h"
#include "platform/math/Vector.h"

#include <string>
#include <vector>

class DiscoveredArea;
class GameObject;
class GuardPathScript;
class GuardSenseBox;
class IGuardSequence;
class IGuardSkeleton;

class GuardBase : public SecurityHandler {
public:
    enum class GuardState { Guarding = 0, WalkingToDiscoveredArea = 1, Discovered = 2, Respawning = 3 };

    // Authored.
    Handle<GameObject> discoveredImage;
    Handle<GameObject> restartPosition;
    std::vector<Handle<::DiscoveredArea>> discoveredAreas; // not read: the areas are found below the parent
    Handle<TimelinePlayer> director;
    bool discoversInRoom = false;

    // Found at creation: the skeleton on the guard's own object and the first sense box below it.
    Handle<IGuardSkeleton> skeleton;
    // The object of the guard's room; none when it stands in none.
    Handle<GameObject> room;
    GuardState guardState = GuardState::Guarding;
    Handle<GuardSenseBox> senseBox;
    Handle<::DiscoveredArea> discoveredArea;

    void Awake() override;
    // playable becomes director; UpdateRoom; the state becomes Guarding; InitSubClass.
    void StartSubstate() override;
    // UpdateGuarding while Guarding.
    void Update() override;
    virtual void InitSubClass() {}

    // Finds the room the guard stands in (its layer's room manager, at 1 above its position);
    // when it changed, activates only the discovered areas below the guard's parent that belong to
    // it. Nothing without a layer or a room manager.
    void UpdateRoom();
    // The active area: discoveredArea while set and active, else the first active one below the
    // guard's parent (then kept).
    ::DiscoveredArea* DiscoveredArea();
    // She is in the guard's room, discoversInRoom is on, and she stands strictly on its facing side.
    bool IsMCSeen();
    // She is in the guard's room and her camera point lies strictly inside its sense box.
    bool IsMCInSenseBox();
    // The per-frame watch while Guarding.
    void UpdateGuarding();
    // The walk to the discovered area is done: discovered, when still walking her there.
    void McIsStopped();
    // For timeline signals and bindings.
    void ShowDiscoveredSign();
    void HideDiscoveredSign();
    void AdjustSenseBoxLength(int length);
    void ChangeLocalState(GuardState state);
    // The restart lists, Guarding again, idle, the discovered sign rewound, back at restartPosition
    // (facing as it faces), the room found again and the room's tint taken.
    void Restart(bool resetObjects) override;

    static void Describe(FieldTable<GuardBase>& t);
};

// Marks a box of a room inside which a guard discovers the heroine; its room is authored, its
// extent is the box collider on its object.
class DiscoveredArea : public Behaviour {
public:
    Handle<GameObject> room;
    bool IsInsideArea(Vector2 position);
    // The point itself when inside, else the nearest point of the box.
    Vector2 GetNearestPoint(Vector2 from);
    static void Describe(FieldTable<DiscoveredArea>& t);
};

// The two ends of a walking guard's path; only their x counts.
class GuardPathScript : public Behaviour {
public:
    Handle<GameObject> left;
    Handle<GameObject> right;
    // Moving right: past the right end; otherwise past the left end.
    bool IsAtEnd(float moveXDir, Vector3 position);
    static void Describe(FieldTable<GuardPathScript>& t);
};

// An axis-aligned box centred on its object, in which a guard senses the heroine.
class GuardSenseBox : public Behaviour {
public:
    Vector2 boxSize{1.0f, 1.0f};
    bool IsWorldPointInsideBox(Vector3 point);
    // A new width; the left edge stays in place.
    void AdjustLength(int newLength);
    static void Describe(FieldTable<GuardSenseBox>& t);
};

class GuardWalking : public GuardBase {
public:
    enum class GuardMoveState { NotStated = 0, Walking = 1, Discover = 2, Turn = 3, Stop = 4 };

    Handle<IGuardSequence> turn;
    Handle<GuardPathScript> path;
    GuardMoveState moveState = GuardMoveState::NotStated;

    // Subscribed to the level's layer-change done event while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // The walk, the turns at the ends of the path and the watch (replaces the standing guard's).
    void Update() override;
    void InitSubClass() override {}
    // A layer change is done: walks on unless stopped.
    void GameLayerChangeDone();
    // Stops (giving up a turn in progress), plays the sequence, then walks on.
    void DoAnimationSequence(IGuardSequence* sequence);
    void Turn();
    void Discover();
    void ChangeMoveState(GuardMoveState state);
    // GuardBase's restart; NotStated again.
    void Restart(bool resetObjects) override;

    static void Describe(FieldTable<GuardWalking>& t);

private:
    Subscription layerDone_;
};
