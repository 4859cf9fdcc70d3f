#pragma once

// The abstract base of every skeleton-animated character (the heroine's MC_SkeletonController, the
// NPCs' controllers): the one interface through which code that does not know which character it
// drives plays, moves, turns and tints it. Timeline tracks use the virtual operations; footsteps
// ask it for the ground tile; save records read and re-apply its skin. It sits on the object that
// carries the character's AnimatedSkeleton, and its non-virtual operations always use that
// component. Lives as long as its object.

#include "core/audio/FootstepGround.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/skeleton/AnimationReference.h"

#include <string>

class AnimatedSkeleton;
class AnimationReference;
class GameObject;
class SkeletonDataAsset;
class TileScript;

class SpineSkeletonController : public Behaviour, public IFootstepGround {
public:
    // The tint an NPC controller keeps as its current tint; white at creation.
    Color tintColor = Color::white();

    // Plays animation on track 0 at once, looping when loop. A mixTime of exactly -1 keeps the
    // configured mix; any other value becomes the new entry's mix duration. A one-shot queues a
    // looping idle (idle when given, else the controller's default idle) for when it ends.
    virtual void StartAnimationWithMixTime(const AnimationReference& animation, bool loop, float mixTime,
                                           const AnimationReference* idle) = 0;
    // The controller's default idle, looping, on track 0 at once.
    virtual void StartDefaultIdleFromTimeline() = 0;
    // A cutscene track takes the character, and gives it back.
    virtual void StartTimelineAnimationControl() = 0;
    virtual void EndTimelineAnimationControl() = 0;
    // Moves by v with v.x times the facing (+1 right, -1 left), so positive x is forward; updateGame
    // refreshes what depends on the position; onAnimationDone defers the move.
    virtual void TranslateInMoveDirection(Vector3 v, bool updateGame, bool onAnimationDone) = 0;
    // The character's tint, the shader colour "_Color" of its renderer.
    virtual void SetShaderColor(Color color) = 0;
    virtual Color GetCurrentColor() = 0;
    // Faces the other way.
    virtual void Turn() = 0;
    // The tile under the character's feet; none unless a controller knows better.
    virtual TileScript* GetCurrentGoundTile() { return nullptr; }
    // IFootstepGround: the ground information of GetCurrentGoundTile.
    bool GroundUnderFeet(FootstepGroundInfo& out) override;

    // The animated skeleton on this object; none when missing.
    AnimatedSkeleton* SkeletonAnimation() const;
    // The skeleton data asset of that component; none without the component.
    const ::SkeletonDataAsset* SkeletonDataAsset() const;
    // The animation of that name in the skeleton data; a reference by name alone without data.
    AnimationReference AnimationNamed(const std::string& name) const;
    // The current skin's name; empty without a skin (or without a skeleton).
    std::string GetSkinName() const;
    // The attachment the named slot shows; empty for an unknown slot or one that shows nothing.
    std::string GetAttachmentName(const std::string& slotname) const;
    // The attachment of that name available to the slot through the skins; empty when none.
    std::string GetAttachmentName(const std::string& slot, const std::string& attachment) const;
    // Switches to the named skin; an unknown name is logged and leaves the skin as it is.
    void EquipFromSkin(const std::string& skinName);
    // The playback time scale of the animated skeleton.
    void AnimationSpeed(float speed);
    // Makes this object a child of obj, keeping its world position; nothing for none.
    void FollowObject(GameObject* obj);
    // Detaches this object to the scene root, keeping its world position.
    void MoveToRoot();

    static void Describe(FieldTable<SpineSkeletonController>& t);
};
