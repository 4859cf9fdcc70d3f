#pragma once

// The climb action: the heroine climbs a ladder up or down. The climbing state reads its direction
// and ladder; the action starts the climb itself once she stands at its start point. On the up and
// down ends of a climbable item. Lives with its object.

#include "items/actions/SceneAction.h"

class ClimbableGroupScript;

class SceneActionClimb : public SceneAction {
public:
    enum class ClimbDirection { Up = 0, Down = 1 };

    ClimbDirection direction = ClimbDirection::Up;
    // The ladder.
    Handle<ClimbableGroupScript> climbingGroup;

    // She got off the ladder: nothing here (the climb ends on her state change).
    void MC_AnimationDone(MC_StateType type) override;
    ActionSubType GetActionType() override { return ActionSubType::Climb; }

    static void Describe(FieldTable<SceneActionClimb>& t);
};
