/*
 * Passes the skeleton and name straight to the base class, adding no state.
 */
#include "characters/npc/AnimationRefChild.h"

void AnimationRefChild::Initialize(const ::SkeletonDataAsset& skeleton, const std::string& animName)
{
    AnimationReference::Initialize(skeleton, animName);
}
