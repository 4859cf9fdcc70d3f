#pragma once

// Holds the heroine's reach and look blend trees (the AnimationBlendTree components on the same
// object, one per kind) and starts a blend: it picks the tree of the kind, calculates it for the
// target point, empties the tracks the previous blend played that the new one does not use, and
// plays the new blend after a delay. The heroine's skeleton controller (StartReachAnimation) and
// the cutscene track call it. A component on her "Skeleton" object; its routine ends with it.

#include "characters/skeleton/MC_SkeletonController.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <functional>

class AnimationBlendTree;

class AnimationBlendTreeManager : public Behaviour {
public:
    // The tree of the last request; none after a request for a kind without one.
    Handle<AnimationBlendTree> currentBlendTree;

    // The first tree on this object serving the kind; none when there is none.
    AnimationBlendTree* TreeFor(MC_Animation kind) const;
    // Blends the kind toward reachPoint after delay seconds (at least one frame), then calls
    // startAction when given. A kind without a tree logs "No Blendtree for animation
    // reachAnimation <kind>" and starts nothing; a pending start is replaced by the new one.
    void StartBlendAnimation(MC_Animation reachAnimation, Vector3 reachPoint, float delay,
                             std::function<void()> startAction = nullptr);
    // A blend waits for its delay.
    bool IsStartPending() const { return pending_.IsRunning(); }

    static void Describe(FieldTable<AnimationBlendTreeManager>& t);

private:
    Routine StartAfterDelay(Handle<AnimationBlendTree> tree, float delay, std::function<void()> startAction);

    RoutineHandle pending_;
};
