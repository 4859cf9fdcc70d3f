#pragma once

#include "platform/skeleton/AnimationReference.h"

#include <string>

// An animation reference made at run time from a name (the save records rebuild add-ons with it).
class AnimationRefChild : public AnimationReference {
public:
    // Points the reference at animName of the skeleton data asset; the reference is named animName.
    void Initialize(const ::SkeletonDataAsset& skeleton, const std::string& animName);
};
