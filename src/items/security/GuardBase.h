#pragma once

// A guard of a room: GuardBase stands, GuardWalking walks to and fro between the ends of its path.
// A guard knows its room and activates only the discovered areas of that room. Lives with its object.

#include "items/security/SecurityHandler.h"
#include "platform/base/Event.h"
#include "platform/math/Vector.h"

class GameObject;

class GuardBase : public SecurityHandler {
public:
    enum class GuardState { Guarding = 0, WalkingToDiscoveredArea = 1, Discovered = 2, Respawning = 3 };

    Handle<TimelinePlayer> director;
    bool discoversInRoom = false;
    // The object of the guard's room; none when it stands in none.
    Handle<GameObject> room;
    GuardState guardState = GuardState::Guarding;

    // playable becomes director; UpdateRoom; the state becomes Guarding.
    void StartSubstate() override;
    // Finds the room the guard stands in (its layer's room manager, at 1 above its position);
    // when it changed, activates only the discovered areas below the guard's parent that belong to
    // it. Nothing without a layer or a room manager.
    void UpdateRoom();

    static void Describe(FieldTable<GuardBase>& t);
};

// Marks a box of a room inside which a guard discovers the heroine; its room is authored.
class DiscoveredArea : public Behaviour {
public:
    Handle<GameObject> room;
    static void Describe(FieldTable<DiscoveredArea>& t);
};

class GuardWalking : public GuardBase {
public:
    enum class GuardMoveState { NotStated = 0, Walking = 1, Discover = 2, Turn = 3, Stop = 4 };

    GuardMoveState moveState = GuardMoveState::NotStated;

    // Subscribed to the level's layer-change done event while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // A layer change is done: walks on unless stopped.
    void GameLayerChangeDone();
    // Walking on; set by the layer change and the guard's own walk.
    bool walkOnRequested = false;

    static void Describe(FieldTable<GuardWalking>& t);

private:
    Subscription layerDone_;
};
