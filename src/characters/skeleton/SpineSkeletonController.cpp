/*
 * Implements the operations shared by the character controllers on top of the AnimatedSkeleton of
 * the same object. The component is looked up at each call instead of being stored, so a missing
 * one gives null, an empty name or no effect. The footstep query goes through the virtual
 * GetCurrentGoundTile, so a derived controller changes its result by overriding that method alone.
 */
#include "characters/skeleton/SpineSkeletonController.h"

#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "space/tiles/TileScript.h"

AnimatedSkeleton* SpineSkeletonController::SkeletonAnimation() const
{
    return GetComponent<AnimatedSkeleton>();
}

const SkeletonDataAsset* SpineSkeletonController::SkeletonDataAsset() const
{
    const AnimatedSkeleton* s = SkeletonAnimation();
    return s ? &s->skeletonDataAsset : nullptr;
}

AnimationReference SpineSkeletonController::AnimationNamed(const std::string& name) const
{
    // The leading colons are needed because the method of the same name hides the class inside
    // this scope.
    if (const ::SkeletonDataAsset* asset = SkeletonDataAsset()) return AnimationReference(*asset, name);
    AnimationReference byName;
    byName.animationName = name;
    return byName;
}

std::string SpineSkeletonController::GetSkinName() const
{
    const AnimatedSkeleton* s = SkeletonAnimation();
    // The component can exist without a skeleton, so both are tested before use.
    return s && s->skeleton() ? s->skeleton()->GetSkinName() : std::string();
}

std::string SpineSkeletonController::GetAttachmentName(const std::string& slotname) const
{
    const AnimatedSkeleton* s = SkeletonAnimation();
    return s && s->skeleton() ? s->skeleton()->GetAttachmentName(slotname) : std::string();
}

std::string SpineSkeletonController::GetAttachmentName(const std::string& slot, const std::string& attachment) const
{
    const AnimatedSkeleton* s = SkeletonAnimation();
    return s && s->skeleton() ? s->skeleton()->GetAttachmentName(slot, attachment) : std::string();
}

void SpineSkeletonController::EquipFromSkin(const std::string& skinName)
{
    AnimatedSkeleton* s = SkeletonAnimation();
    if (!s || !s->skeleton()) {
        Debug::LogWarning("EquipFromSkin " + skinName + ": no animated skeleton on " + gameObject()->name());
        return;
    }
    // A stored skin name the skeleton no longer has must not leave her without clothes.
    if (!s->skeleton()->SetSkin(skinName))
        Debug::LogWarning("EquipFromSkin: no skin '" + skinName + "' in " + s->skeleton()->data().path + "; the skin stays " +
                          s->skeleton()->GetSkinName());
}

void SpineSkeletonController::AnimationSpeed(float speed)
{
    if (AnimatedSkeleton* s = SkeletonAnimation()) s->timeScale = speed;
}

void SpineSkeletonController::FollowObject(GameObject* obj)
{
    // A null object is ignored here, because a null parent would detach her as MoveToRoot does.
    if (obj) gameObject()->SetParent(obj, true);
}

void SpineSkeletonController::MoveToRoot()
{
    gameObject()->SetParent(nullptr, true);
}

// Makes these four operations reachable by name through the field table.
void SpineSkeletonController::Describe(FieldTable<SpineSkeletonController>& t)
{
    t.Method("EquipFromSkin", &SpineSkeletonController::EquipFromSkin);
    t.Method("AnimationSpeed", &SpineSkeletonController::AnimationSpeed);
    t.Method("FollowObject", &SpineSkeletonController::FollowObject);
    t.Method("MoveToRoot", &SpineSkeletonController::MoveToRoot);
}

// Writes out only when there is a tile; on false the caller's value is unchanged.
bool SpineSkeletonController::GroundUnderFeet(FootstepGroundInfo& out)
{
    TileScript* tile = GetCurrentGoundTile();
    if (!tile) return false;
    out = tile->GetFootStepGroundInfo();
    return true;
}
