/*
 * Resolves an asset and animation name to animation data on demand, and uses the same lookup to
 * check authored content.
 */
#include "platform/skeleton/AnimationReference.h"

#include "platform/content/ContentReport.h"
#include "platform/skeleton/SkeletonData.h"

void AnimationReference::Initialize(const SkeletonDataAsset& asset, std::string name)
{
    // Only stores the two values; nothing is loaded or checked until Animation is called.
    skeletonDataAsset = asset;
    animationName = std::move(name);
}

const AnimationData* AnimationReference::Animation(GameError& error) const
{
    // A failed load leaves its own message in error, while a missing name gets the one built
    // below.
    const auto data = SkeletonData::Load(skeletonDataAsset, error);
    if (!data) return nullptr;
    // The data stays cached for the run, so the pointer outlives this call.
    const AnimationData* animation = data->FindAnimation(animationName);
    if (!animation) error = GameError("the skeleton data '" + data->path + "' has no animation '" + animationName + "'", ErrorCode::NotFound);
    return animation;
}

void AnimationReference::Describe(FieldTable<AnimationReference>& t)
{
    t.Field("skeletonDataAsset", &AnimationReference::skeletonDataAsset);
    t.Field("animationName", &AnimationReference::animationName);
    t.Validate([](const AnimationReference& r, ContentReport& report) {
        // Stops after the missing asset, so the lookup does not add a second error for the same
        // omission.
        if (r.skeletonDataAsset.empty()) {
            report.Error("skeletonDataAsset", "an animation reference needs its skeleton data");
            return;
        }
        GameError error;
        // An empty animation name gets no exemption here: it goes through the lookup like any
        // other.
        if (!r.Animation(error)) report.Error("animationName", error.FullText());
    });
}
