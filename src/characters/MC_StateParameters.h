#pragma once

// The data of one request for a heroine state. Requests are plain objects shared between whoever
// builds them (the heroine component, scene actions, guards, timeline triggers, the neighbourhood
// analysis) and the state that serves them, so they travel as shared pointers; a request may be
// none. The base names the state only when a move analysis built it; the kinds below carry the
// item, stop point, stairs or walking data.

#include "core/shared/MC_StateType.h"
#include "core/shared/MoveDirection.h"
#include "platform/base/Handle.h"
#include "platform/math/Vector.h"

#include <functional>
#include <memory>
#include <string>

class AnimationCustom;
class SceneAction;
class TileScript;
class TileStairs;

// The walking speeds of the moving state (its MoveSpeedType): run 0, walk 1, none 2.
enum class MC_MoveSpeedType { run = 0, walk = 1, none = 2 };
std::string MC_MoveSpeedTypeName(MC_MoveSpeedType type);

class MC_StateParameters {
public:
    MC_StateParameters() = default;
    virtual ~MC_StateParameters() = default;

    // The state asked for when a move analysis built the request; _stateCount otherwise.
    MC_StateType state = MC_StateType::_stateCount;
    // Never set by the game; shown by the text form when true.
    bool shouldStopBeforeState = false;

    // "state <name>", plus " shouldStopBeforeState True" when the flag is set.
    virtual std::string ToString() const;
};

using MC_StateParametersPtr = std::shared_ptr<MC_StateParameters>;

// A request that serves a scene action: item states, hiding, climbing, custom animations, action stops.
class MC_ParametersActionItem : public MC_StateParameters {
public:
    explicit MC_ParametersActionItem(SceneAction* itemAction);

    Handle<SceneAction> itemAction;
    // Seconds before the state's animation starts.
    float animationDelay = 0.0f;
    // Handed along; no state reads it.
    const AnimationCustom* customAnimation = nullptr;
};

// A request to walk to a point and stop there.
class MC_ParametersStop : public MC_StateParameters {
public:
    MC_ParametersStop();

    // Called once she has waited at the point; may be empty.
    std::function<void()> onStopped;
    // Only x is used; +infinity in every axis until set.
    Vector3 stopPoint;
    // Run instead of walk on the way.
    bool runToStop = false;
    // A tap may break the walk off.
    bool canLeave = true;
};

// A move onto, or along, a stair flight; built by the neighbourhood analysis.
class MC_ParametersStairs : public MC_StateParameters {
public:
    // She is on the flight already: mcSteps is the tile when it is a stairs tile (else none),
    // isOnStairs true, state left at _stateCount.
    MC_ParametersStairs(TileScript* onStairsSteps, MoveDirection mcDir);
    // She enters the flight at firstSteps, at its bottom (going up) or its top (going down):
    // state Stairs; the direction follows the tile's downToUpXDir d: at the bottom SlopeUpRight for
    // d > 0 else SlopeUpLeft, at the top SlopeDownLeft for d > 0 else SlopeDownRight.
    // xDirToStairs is not stored.
    MC_ParametersStairs(TileScript* firstSteps, int xDirToStairs, bool isAtBottom);

    MoveDirection mcDirection = MoveDirection::None;
    MC_MoveSpeedType lastStandMoveState = MC_MoveSpeedType::walk;
    Handle<TileStairs> mcSteps;
    bool mcShouldTurnBeforeStairs = false;
    bool isOnStairs = false;
    bool mcIsAtBottom = false;

    bool MC_IsAtBottom() const { return mcIsAtBottom; }
    // The base text, " start <steps name> mcIsAtBottom <flag> lastStandMoveState <speed name>".
    std::string ToString() const override;
};

// A request to walk, starting at a given speed.
class MC_ParametersStandMove : public MC_StateParameters {
public:
    MC_ParametersStandMove();
    explicit MC_ParametersStandMove(MC_MoveSpeedType newMoveState);

    MC_MoveSpeedType startSpeedType = MC_MoveSpeedType::walk;
};
