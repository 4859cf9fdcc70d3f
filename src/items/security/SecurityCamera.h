#pragma once

// A security camera: watches its room through the first GuardViewCone on its object or below it.
// While the heroine is in that room and her camera point lies in the cone, it discovers her once
// (the discovery timeline, or cover and restart) and stays inert until its next restart. It does
// not ask whether she hides. Lives with its object.

#include "items/security/SecurityHandler.h"

class GameObject;
class GuardViewCone;

class SecurityCamera : public SecurityHandler {
public:
    enum class State { Undiscovered = 0, Discovered = 1 };

    // The object of the room at the camera's position; none when it stands in none.
    Handle<GameObject> room;
    State state = State::Undiscovered;

    // room becomes the room at the camera's own position.
    void StartSubstate() override;
    // While Undiscovered and in her room: a sighting discovers her (DiscoverAndRestart, then she is
    // told she is discovered) and the camera becomes Discovered.
    void Update() override;
    // The restart lists, then Undiscovered again.
    void Restart(bool restartObjects) override;

    // The first cone on the camera's object or below it, found on first use and kept.
    GuardViewCone* Cone();
    // She is in the camera's room and her camera point lies in its cone.
    bool SeesMC();

    static void Describe(FieldTable<SecurityCamera>& t);

private:
    Handle<GuardViewCone> _cone;
};
