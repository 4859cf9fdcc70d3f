/*
 * Keeps one skeleton's pose and slot contents over shared, read-only data. Changing the skin or a
 * slot clears found_, and SlotAttachment refills it on the next ask. Local bone poses reach
 * skeleton space only through UpdateWorldTransform, so code that writes bones() must call it
 * afterwards.
 */
#include "platform/skeleton/Skeleton.h"

#include "platform/math/Mathf.h"

#include <cmath>

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data))
{
    SetToSetupPose();
}

bool Skeleton::SetSkin(std::string_view name)
{
    const SkinData* skin = data_->FindSkin(name);
    if (!skin) return false;
    skin_ = skin;
    found_.clear();
    return true;
}

std::string Skeleton::GetAttachmentName(std::string_view slot) const
{
    const int index = data_->FindSlot(slot);
    return index < 0 ? std::string() : slotAttachments_[static_cast<std::size_t>(index)];
}

std::string Skeleton::GetAttachmentName(std::string_view slot, std::string_view attachment) const
{
    return HasAttachment(slot, attachment) ? std::string(attachment) : std::string();
}

bool Skeleton::HasAttachment(std::string_view slot, std::string_view attachment) const
{
    const int index = data_->FindSlot(slot);
    return index >= 0 && data_->FindAttachment(index, attachment, skin_) != nullptr;
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachment)
{
    const int index = data_->FindSlot(slot);
    if (index < 0) return false;
    if (!attachment.empty() && !data_->FindAttachment(index, attachment, skin_)) return false;
    slotAttachments_[static_cast<std::size_t>(index)] = std::string(attachment);
    found_.clear();
    return true;
}

const BoxAttachment* Skeleton::SlotAttachment(int slot) const
{
    if (slot < 0 || slot >= static_cast<int>(slotAttachments_.size())) return nullptr;
    // One miss looks up every slot, which keeps found_ aligned by index with slotAttachments_. A
    // null result is kept too, until the next clear.
    if (found_.empty())
        for (std::size_t s = 0; s < slotAttachments_.size(); ++s)
            found_.push_back(data_->FindAttachment(static_cast<int>(s), slotAttachments_[s], skin_));
    return found_[static_cast<std::size_t>(slot)];
}

// Keeps the current skin, so the setup attachment names are looked up through it.
void Skeleton::SetToSetupPose()
{
    SetBonesToSetupPose();
    slotAttachments_.clear();
    found_.clear();
    for (const SlotData& s : data_->slots) slotAttachments_.push_back(s.attachment);
}

void Skeleton::SetBonesToSetupPose()
{
    bones_.resize(data_->bones.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& b = data_->bones[i];
        bones_[i].x = b.x;
        bones_[i].y = b.y;
        bones_[i].rotation = b.rotation;
    }
    UpdateWorldTransform();
}

void Skeleton::UpdateWorldTransform()
{
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        BonePose& pose = bones_[i];
        const int parent = data_->bones[i].parent;
        if (parent < 0) {
            pose.worldPosition = {pose.x, pose.y};
            pose.worldRotation = pose.rotation;
            continue;
        }
        // The parent's placement comes from this same pass, so its index must be below the
        // child's; otherwise the child would follow the previous pass.
        const BonePose& p = bones_[static_cast<std::size_t>(parent)];
        const float r = p.worldRotation * Mathf::Deg2Rad;
        const float c = std::cos(r), s = std::sin(r);
        // The parent's rotation turns the local offset before its position is added: a parent at
        // (10, 0) turned 90 degrees puts an offset of (5, 0) at (10, 5).
        pose.worldPosition = {p.worldPosition.x + c * pose.x - s * pose.y, p.worldPosition.y + s * pose.x + c * pose.y};
        // Angles add up without wrapping: 350 and 20 give 370.
        pose.worldRotation = p.worldRotation + pose.rotation;
    }
}
