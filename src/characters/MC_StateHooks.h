#pragma once

// What the heroine's component asks of particular states beyond the common state interface: the
// walking speeds, re-targeting a running stop, the hiding controls and the climbing ground tile.
// Each state that has the ability implements its interface next to MC_State; the heroine's
// component finds it on the state in the matching slot and falls back to the defaults when the
// slot is empty.

#include "characters/MC_StateParameters.h"

class TileScript;

// The walking state: its walkSpeed and runSpeed (2 and 6.5 by default).
class MC_MoveSpeeds {
public:
    virtual ~MC_MoveSpeeds() = default;
    virtual float WalkSpeed() const = 0;
    virtual float RunSpeed() const = 0;
};

// The stop-at-point state: takes a new request while it runs.
class MC_StopRetarget {
public:
    virtual ~MC_StopRetarget() = default;
    virtual void ChangeParameters(const MC_StateParametersPtr& parameters) = 0;
};

// The hiding state: canUnhide, and its phase Hiding to UnhideInProgress.
class MC_HideControl {
public:
    virtual ~MC_HideControl() = default;
    virtual void SetCanUnhide(bool canUnhide) = 0;
    virtual bool IsInHidingPhase() const = 0;
    virtual void StartUnhideInProgress() = 0;
};

// The climbing state: the ground tile she counts as standing on while she climbs.
class MC_ClimbGround {
public:
    virtual ~MC_ClimbGround() = default;
    virtual TileScript* ClimbGroundTile() const = 0;
};
