#pragma once

// One posed instance of a skeleton kind: the current skin, what each slot shows, and the bones'
// current local pose and resulting skeleton-space placement. Owned by its AnimatedSkeleton for the
// component's life; the shared SkeletonData stays alive as long as the skeleton does.

#include "platform/math/Vector.h"
#include "platform/skeleton/SkeletonData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A bone's local pose (relative to its parent) and its placement in skeleton space.
struct BonePose {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    Vector2 worldPosition;
    float worldRotation = 0.0f;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

    // The current skin, or null when none is set.
    const SkinData* skin() const { return skin_; }
    // The current skin's name; empty when the skeleton has no skin.
    std::string GetSkinName() const { return skin_ ? skin_->name : std::string(); }
    // Switches to the named skin; slots keep their attachment names and show the new skin's boxes.
    // False (skin unchanged) when no skin has that name.
    bool SetSkin(std::string_view name);

    // The attachment name a slot shows; empty when the slot does not exist or shows nothing.
    std::string GetAttachmentName(std::string_view slot) const;
    // The name of the attachment of that name available to the slot through the skins; empty when none.
    std::string GetAttachmentName(std::string_view slot, std::string_view attachment) const;
    // Whether the current skin (or the default skin) has that attachment for the slot.
    bool HasAttachment(std::string_view slot, std::string_view attachment) const;
    // Makes the slot show the attachment (empty name: nothing). False, unchanged, for an unknown slot
    // or an attachment that no skin of the current set offers that slot.
    bool SetAttachment(std::string_view slot, std::string_view attachment);
    // The box a slot shows now, or null.
    const BoxAttachment* SlotAttachment(int slot) const;

    // Bones and slots back to the setup pose and attachments.
    void SetToSetupPose();
    void SetBonesToSetupPose();
    std::vector<BonePose>& bones() { return bones_; }
    const std::vector<BonePose>& bones() const { return bones_; }
    // Computes every bone's skeleton-space placement from the local poses, parents first.
    void UpdateWorldTransform();

private:
    std::shared_ptr<const SkeletonData> data_;
    const SkinData* skin_ = nullptr;
    std::vector<std::string> slotAttachments_;
    // Each slot's attachment as found in the skins, looked up again after a change of skin or of
    // any slot's attachment (empty until the first ask after one).
    mutable std::vector<const BoxAttachment*> found_;
    std::vector<BonePose> bones_;
};
