#pragma once

// The level's discovery handler as the guards and security cameras use it: on the level manager's
// object (LevelContext::Level<IDiscoveredHandler>()). It may be missing; callers then skip the step.

#include "platform/math/Vector.h"

class IDiscoveredHandler {
public:
    virtual ~IDiscoveredHandler() = default;
    // She enters her discovered state and the current layer's items let go of her.
    virtual void StartDiscoveredState() = 0;
    // After a discovery: she is put back at x and y of mcRespawnPoint and play goes on.
    virtual void Restart(Vector3 mcRespawnPoint) = 0;
};
