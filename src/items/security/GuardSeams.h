#pragma once

// What the guards ask of the characters above them. Each is an interface the owning component
// implements; a missing one makes the guard skip the step.
//
//   IGuardSkeleton   on a guard's own object (its NPC skeleton controller)
//   IGuardSequence   on an animation sequence's object (a guard's turn, the cheat guard's sighting)
//   IGuardedHeroine  on the heroine's object (named "MainCharacter")

#include "platform/math/Vector.h"

#include <functional>

// A guard's skeleton: it idles, walks forward at its own speed, and takes its room's tint.
class IGuardSkeleton {
public:
    virtual ~IGuardSkeleton() = default;
    virtual void GoToIdle() = 0;
    // Walks on in the direction the guard faces until told otherwise.
    virtual void StartWalking() = 0;
    virtual void UpdateColorBox() = 0;
};

// An authored list of animations played on a guard; done is called when the list has played.
class IGuardSequence {
public:
    virtual ~IGuardSequence() = default;
    // Stops a running play (without its callback) and plays from the first record.
    virtual void StartAnimation(std::function<void()> done) = 0;
    // Stops the running play; its callback is not called.
    virtual void Stop() = 0;
    virtual bool IsInProgress() const = 0;
};

// The heroine as a guard watches, holds and catches her.
class IGuardedHeroine {
public:
    virtual ~IGuardedHeroine() = default;
    // False while she hides.
    virtual bool CanBeSensedByGuard() = 0;
    // While true she cannot leave her hiding place.
    virtual void StayHidden(bool stayHidden) = 0;
    // Her reference point (1.1 above her feet at rest).
    virtual Vector3 CameraTargetPos() = 0;
    virtual Vector3 Position() = 0;
    // Her last frame's motion points at the goal within 90 degrees (true when she does not move).
    virtual bool IsMovingTowardsPos(Vector3 goal) = 0;
    // She walks to the point and stops there; canLeave off keeps taps from taking her elsewhere;
    // onStopped is called once she stands there.
    virtual void StopAtPoint(Vector3 point, bool canLeave, std::function<void()> onStopped) = 0;
    // She goes into her discovered state.
    virtual void Discovered() = 0;
};
