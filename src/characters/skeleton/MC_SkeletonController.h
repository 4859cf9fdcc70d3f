#pragma once

// The heroine's skeleton controller on her child "Skeleton", in the small form the heroine's
// component and states need until her full skeleton control exists: it records the animation kind
// asked for and the outfit she wears. Lives with the heroine's object.

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string>

// The heroine's animation kinds; NumOfAnimation also stands for no kind.
enum class MC_Animation {
    Idle = 0,
    Walk = 1,
    IdleHangRight = 2,
    Run = 3,
    StairsUp = 4,
    StairsDown = 5,
    StairsIdleDown = 6,
    StairsIdleUp = 7,
    LookUpStandRight = 8,
    LookDownStandRight = 9,
    LookRightStandRight = 10,
    PickUp = 11,
    Touch = 12,
    Operate = 13,
    NumOfAnimation = 14,
};
std::string MC_AnimationName(MC_Animation animation);

class MC_SkeletonController : public Behaviour {
public:
    // The kind last started, and its speed; NumOfAnimation before the first.
    MC_Animation currentAnimation = MC_Animation::NumOfAnimation;
    float currentSpeed = 1.0f;
    // True while she wears the worker overall ("Solenne_WorkerOverall").
    bool wearsWorkerOverall = false;

    // Plays that kind at that speed (no wait for its end).
    virtual void StartAnimation(MC_Animation animation, float animationSpeed);
    // Back to the default idle.
    virtual void StartDefaultIdle();
    // Switches between her two outfits.
    virtual void ChangeClothes();
    virtual bool HasChangedToOtherClothes() const { return wearsWorkerOverall; }

    static void Describe(FieldTable<MC_SkeletonController>& t);
};
