#pragma once

// What a discovery by a guard or a security camera asks of the level and of the heroine.
//
//   ILevelDiscovery     on the level manager's object (the discovered handler); reached through
//                       LevelManager::DiscoveredHandler
//   IDiscoveredHeroine  on the heroine's object (named "MainCharacter")
//
// Either may be missing; the caller then skips the step.

#include "platform/math/Vector.h"

// The level's side of a discovery.
class ILevelDiscovery {
public:
    virtual ~ILevelDiscovery() = default;
    // She is caught: she goes into her discovered state and the current layer's items let go of her.
    virtual void StartDiscoveredState() = 0;
    // After the presentation: she is put back at the point's x and y and play goes on.
    virtual void Restart(Vector3 mcRespawnPoint) = 0;
    // A guard or camera has discovered her without the discovered state start (a camera's sighting,
    // a guard's sense box): counted with the others.
    virtual void CountDiscovery() {}
};

// The heroine as a discovery catches and restarts her.
class IDiscoveredHeroine {
public:
    virtual ~IDiscoveredHeroine() = default;
    // She goes into her discovered state.
    virtual void Discovered() = 0;
    // Placed at x and y, keeping her depth.
    virtual void SetXYPosition(Vector2 position) = 0;
    // She restarts after a discovery: falls to the ground; her move goal and the pending tap go.
    virtual void RespawnWhenDiscovered() = 0;
    // The playback speed of her skeleton's animations (1 is normal).
    virtual void AnimationSpeed(float speed) = 0;
};
