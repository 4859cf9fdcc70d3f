#pragma once

// The animated skeleton of a character: loads its skeleton data, keeps one Skeleton (skin, slot
// attachments, pose) and one AnimationState, and advances the state every Update by the scaled
// frame time times its own timeScale, so the state's notices arrive during that Update. The pose
// is applied in LateUpdate, after the timelines have set their animations, and drawn by the
// MeshRenderer on the same object. The skeleton and state live from Awake to the component's end.

#include "platform/content/AssetRef.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"

#include <memory>
#include <string>

class MeshRenderer;

class AnimatedSkeleton : public Behaviour {
public:
    SkeletonDataAsset skeletonDataAsset;
    // Skin set at Awake; empty for none.
    std::string initialSkinName;
    // Animation set on track 0 at Awake; empty for none.
    std::string animationName;
    bool loop = true;
    static constexpr float kMaxTimeScale = 100.0f;
    // Playback speed of this skeleton, within 0..kMaxTimeScale (checked at load); 0 holds it.
    float timeScale = 1.0f;
    // A part of the figure of the nearest AnimatedSkeleton above this object (a second skeleton of
    // one character, such as the rope a bell ringer pulls): drawn with that skeleton, right before
    // it (partOrder below 0) or right after it, in partOrder and then child order, at its sorting
    // order and depth, and tinted by its renderer's colour as well as by its own. Hidden while that
    // skeleton is not drawn; without one above it, it draws on its own.
    bool drawWithParent = false;
    int partOrder = 0;

    // Loads the data and builds the skeleton and state when not built yet (Awake does it; code that
    // adds the component and sets its asset afterwards calls it). False, with the error logged, when
    // the data cannot be loaded; a skeleton without data draws and plays nothing.
    bool Initialize();
    bool valid() const { return skeleton_ != nullptr; }

    // Null until Initialize succeeded.
    Skeleton* skeleton() { return skeleton_.get(); }
    const Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* animationState() { return state_.get(); }
    const AnimationState* animationState() const { return state_.get(); }
    std::shared_ptr<const SkeletonData> skeletonData() const { return data_; }
    // The MeshRenderer on the same object, or null.
    MeshRenderer* renderer() const;
    // With drawWithParent, the nearest AnimatedSkeleton on the objects above this one; else null.
    const AnimatedSkeleton* DrawHost() const;

    // Advances the state by seconds (already scaled by the caller) times timeScale, then poses.
    void Step(float seconds);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    static void Describe(FieldTable<AnimatedSkeleton>& t);

private:
    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};
