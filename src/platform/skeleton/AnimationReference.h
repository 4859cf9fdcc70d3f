#pragma once

// Names one animation of one skeleton data file, as authored in content
// ({"skeletonDataAsset": "skeletons/Solenne.json", "animationName": "Solenne_Walk"}) or made at run
// time from a name. References are compared by animation name only, so two references to the same
// name are the same animation. A plain value, copied freely; game code may derive its own kinds.

#include "platform/content/AssetRef.h"
#include "platform/content/FieldTable.h"

#include <string>

struct AnimationData;
class SkeletonData;

class AnimationReference {
public:
    SkeletonDataAsset skeletonDataAsset;
    std::string animationName;

    AnimationReference() = default;
    AnimationReference(const SkeletonDataAsset& asset, std::string name) { Initialize(asset, std::move(name)); }
    virtual ~AnimationReference() = default;
    AnimationReference(const AnimationReference&) = default;
    AnimationReference& operator=(const AnimationReference&) = default;

    // Points the reference at an animation name of a data asset (run-time creation).
    void Initialize(const SkeletonDataAsset& asset, std::string name);
    // The reference's own name: the animation name.
    const std::string& name() const { return animationName; }
    // The animation in the asset's data; null with error set when the data cannot be loaded or lacks it.
    const AnimationData* Animation(GameError& error) const;

    bool operator==(const AnimationReference& o) const { return animationName == o.animationName; }

    // Content check: the data loads and has the animation.
    static void Describe(FieldTable<AnimationReference>& t);
};
