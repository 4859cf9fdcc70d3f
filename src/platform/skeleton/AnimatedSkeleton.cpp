/*
 * Ties a skeleton and its animation state to the component life cycle. Initialize builds both from
 * the loaded data, Update moves the state forward, and LateUpdate writes the resulting pose into
 * the skeleton. Step does both at once for callers that drive time themselves. Until Initialize
 * succeeds both pointers are null, and the per-frame methods do nothing.
 */
#include "platform/skeleton/AnimatedSkeleton.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentReport.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/skeleton/MeshRenderer.h"

HUSH_REGISTER_COMPONENT(AnimatedSkeleton);

bool AnimatedSkeleton::Initialize()
{
    // A built skeleton makes further calls harmless, so code may call this before or after Awake.
    // A failed load leaves skeleton_ null, and a later call tries again.
    if (skeleton_) return true;
    GameError error;
    data_ = SkeletonData::Load(skeletonDataAsset, error);
    if (!data_) {
        Debug::LogError("AnimatedSkeleton on " + gameObject()->name() + ": " + error.FullText());
        return false;
    }
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    // An unknown skin or animation is only logged; the skeleton is still usable and the call
    // returns true.
    if (!initialSkinName.empty() && !skeleton_->SetSkin(initialSkinName))
        Debug::LogError("AnimatedSkeleton on " + gameObject()->name() + ": no skin '" + initialSkinName + "' in " + data_->path);
    if (!animationName.empty()) {
        if (data_->FindAnimation(animationName)) state_->SetAnimation(0, animationName, loop);
        else Debug::LogError("AnimatedSkeleton on " + gameObject()->name() + ": no animation '" + animationName + "' in " + data_->path);
    }
    // Poses the skeleton right away, so it does not wait for the first LateUpdate to match its
    // animation.
    state_->Apply(*skeleton_);
    return true;
}

MeshRenderer* AnimatedSkeleton::renderer() const
{
    return GetComponent<MeshRenderer>();
}

const AnimatedSkeleton* AnimatedSkeleton::DrawHost() const
{
    if (!drawWithParent) return nullptr;
    // The search starts at the parent object, so a skeleton never finds itself as its host. A root
    // object has none.
    const GameObject* above = gameObject()->parent();
    return above ? above->GetComponentInParent<AnimatedSkeleton>(true) : nullptr;
}

void AnimatedSkeleton::Step(float seconds)
{
    if (!state_) return;
    // With timeScale 2, a step of 0.5 seconds advances the state by 1 second.
    state_->Update(seconds * timeScale);
    state_->Apply(*skeleton_);
}

void AnimatedSkeleton::Awake()
{
    Initialize();
}

void AnimatedSkeleton::Update()
{
    // Only the state advances here. Animations set later in the frame, before LateUpdate, still
    // count for this frame's pose.
    if (state_) state_->Update(SceneRuntime::Current()->time().deltaTime * timeScale);
}

void AnimatedSkeleton::LateUpdate()
{
    if (state_) state_->Apply(*skeleton_, SceneRuntime::Current()->time().time);
}

void AnimatedSkeleton::Describe(FieldTable<AnimatedSkeleton>& t)
{
    t.Field("skeletonDataAsset", &AnimatedSkeleton::skeletonDataAsset);
    t.Field("initialSkinName", &AnimatedSkeleton::initialSkinName);
    t.Field("animationName", &AnimatedSkeleton::animationName);
    t.Field("loop", &AnimatedSkeleton::loop);
    t.Field("timeScale", &AnimatedSkeleton::timeScale);
    t.Field("drawWithParent", &AnimatedSkeleton::drawWithParent);
    t.Field("partOrder", &AnimatedSkeleton::partOrder);
    t.Validate([](const AnimatedSkeleton& s, ContentReport& report) {
        // Written as a negated range test so that NaN, which fails every comparison, is reported
        // too.
        if (!(s.timeScale >= 0.0f && s.timeScale <= kMaxTimeScale))
            report.Error("timeScale", "must lie within 0.." + std::to_string(static_cast<int>(kMaxTimeScale)) + ", got " +
                                          std::to_string(s.timeScale));
        if (s.skeletonDataAsset.empty()) {
            report.Error("skeletonDataAsset", "an animated skeleton needs its skeleton data");
            // The remaining checks look names up in the data, so they stop here without an asset
            // and below when it does not load.
            return;
        }
        GameError error;
        const auto data = SkeletonData::Load(s.skeletonDataAsset, error);
        if (!data) {
            report.Error("skeletonDataAsset", error.FullText());
            return;
        }
        // Empty names mean none was chosen and pass; only a given name has to exist in the data.
        if (!s.initialSkinName.empty() && !data->FindSkin(s.initialSkinName))
            report.Error("initialSkinName", "no skin '" + s.initialSkinName + "' in " + data->path);
        if (!s.animationName.empty() && !data->FindAnimation(s.animationName))
            report.Error("animationName", "no animation '" + s.animationName + "' in " + data->path);
    });
}
