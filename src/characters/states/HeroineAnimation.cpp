/*
 * Forwards each request to the heroine's skeleton controller, fetched anew from her script at each
 * call. The fallbacks are chosen so that a state can go on without a skeleton instead of testing
 * for one.
 */
#include "characters/states/HeroineAnimation.h"

#include "characters/MC_Script.h"
#include "platform/scene/GameObject.h"

void HeroineAnimation::Start(MC_Script& mc, MC_Animation kind, float speed)
{
    if (MC_SkeletonController* controller = mc.Skeleton()) controller->StartAnimation(kind, speed);
}

void HeroineAnimation::StartLoopAnimationAtTime(MC_Script& mc, MC_Animation kind, float normalizedTime)
{
    if (MC_SkeletonController* controller = mc.Skeleton()) controller->StartLoopAnimationAtTime(kind, normalizedTime);
}

bool HeroineAnimation::IsCurrentAnimation(MC_Script& mc, MC_Animation kind)
{
    MC_SkeletonController* controller = mc.Skeleton();
    return controller && controller->IsCurrentAnimation(kind);
}

float HeroineAnimation::GetMixTime(MC_Script& mc, MC_Animation from, MC_Animation to)
{
    MC_SkeletonController* controller = mc.Skeleton();
    // A mix of 0 seconds means there is nothing to wait for.
    return controller ? controller->GetMixTime(from, to) : 0.0f;
}

bool HeroineAnimation::IsMixing(MC_Script& mc)
{
    MC_SkeletonController* controller = mc.Skeleton();
    return controller && controller->IsMixing();
}

float HeroineAnimation::NormalizedMixTime(MC_Script& mc)
{
    MC_SkeletonController* controller = mc.Skeleton();
    // 1 stands for a finished mix, in line with IsMixing being false, so code waiting for the mix
    // to end is not held up.
    return controller ? controller->NormalizedMixTime() : 1.0f;
}

float HeroineAnimation::NormalizedAnimTime(MC_Script& mc)
{
    MC_SkeletonController* controller = mc.Skeleton();
    return controller ? controller->NormalizedAnimTime() : 0.0f;
}

float HeroineAnimation::FeetTouchYPos(MC_Script& mc)
{
    MC_SkeletonController* controller = mc.Skeleton();
    // Her own height keeps a ground comparison usable.
    return controller ? controller->FeetTouchYPos() : mc.transform().position().y;
}
