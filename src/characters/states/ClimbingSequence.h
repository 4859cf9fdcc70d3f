#pragma once

// One authored way of climbing (a ladder, a ladder on a fence): the six animation pieces of a climb
// up and a climb down (get on, one loop step, get off), each with the whole tiles it moves her at
// its start and its end, the animation that holds on track 0 after it, and whether she turns
// round after it; and how she faces when she starts each way. A component; the climbing state
// holds one per ladder kind. Lives with its object.

#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/skeleton/AnimationReference.h"

class ClimbingSequence : public Behaviour {
public:
    enum class GazeDirection { Front = 0, Back = 1 };
    enum class AnimAction { Flip = 0, None = 1 };

    // One piece of a climb.
    struct ClimbAnimData {
        // Played once on track 0.
        AnimationReference animation;
        // Set on track 0 when the piece has completed, until the next piece starts.
        AnimationReference nextAnimation;
        // Tiles she is moved when the piece starts and when it has completed; x counts in her
        // facing direction, y upwards.
        Vector2 MoveTileOnStart;
        Vector2 MoveTileOnEnd;
        // Flip turns her round after the piece.
        AnimAction endAction = AnimAction::None;

        static void Describe(FieldTable<ClimbAnimData>& t);
    };

    GazeDirection startUpDirection = GazeDirection::Front;
    GazeDirection startDownDirection = GazeDirection::Front;
    ClimbAnimData upStartStandToHang;
    ClimbAnimData upLoopHangToHang;
    ClimbAnimData upEndHangToStand;
    ClimbAnimData downStartStandToHang;
    ClimbAnimData downLoopHangToHang;
    ClimbAnimData downEndHangToStand;

    // The names of the pieces that play no animation ("upLoopHangToHang", ...); empty when every
    // piece has one.
    std::string MissingAnimations() const;

    static void Describe(FieldTable<ClimbingSequence>& t);
};
