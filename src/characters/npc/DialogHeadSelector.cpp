/*
 * Chooses a dialogue head by walking an authored list in order and comparing each pair with the
 * skin, and where needed the slot attachment, that the skeleton controller reports during the
 * call. Nothing is cached, so a change of look shows in the next request, and list order decides
 * between pairs that both match.
 */
#include "characters/npc/DialogHeadSelector.h"

#include "characters/skeleton/SpineSkeletonController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"

#include <utility>

HUSH_REGISTER_COMPONENT(DialogHeadSelector);

DialogHeadSelector::HeadSkinPair::HeadSkinPair(SpriteAsset sprite, std::string skinName, std::string slotName,
                                               std::string attachmentName)
    : headSprite(std::move(sprite)), skin(std::move(skinName)), slot(std::move(slotName)), attachment(std::move(attachmentName))
{
}

std::string DialogHeadSelector::HeadSkinPair::ToString() const
{
    return "sprite " + headSprite.path() + " skin " + skin + " slot " + slot + " attachment " + attachment;
}

void DialogHeadSelector::HeadSkinPair::Describe(FieldTable<HeadSkinPair>& t)
{
    t.Field("headSprite", &HeadSkinPair::headSprite);
    t.Field("skin", &HeadSkinPair::skin);
    t.Field("slot", &HeadSkinPair::slot);
    t.Field("attachment", &HeadSkinPair::attachment);
}

SpriteAsset DialogHeadSelector::GetHeadSprite()
{
    SpineSkeletonController* controller = skeletonController.Get();
    const std::string skin = controller ? controller->GetSkinName() : std::string();
    // A single pair is returned before any comparison, so a character with one look needs no
    // matching skin name and causes no warning.
    if (headSkinPairArray.size() == 1) return headSkinPairArray.front().headSprite;
    for (const HeadSkinPair& pair : headSkinPairArray) {
        if (pair.skin != skin) continue;
        // The attachment test needs both names, so a pair with just one of them matches on skin
        // alone. Such a general pair belongs after the specific ones of its skin: placed first, it
        // returns here and the later ones are not reached.
        if (pair.slot.empty() || pair.attachment.empty()) return pair.headSprite;
        if (controller && controller->GetAttachmentName(pair.slot) == pair.attachment) return pair.headSprite;
    }
    Debug::LogWarning("Did not find a dialog head for skin " + skin);
    return headSkinPairArray.empty() ? SpriteAsset() : headSkinPairArray.front().headSprite;
}

const SkeletonDataAsset* DialogHeadSelector::SkeletonDataAsset() const
{
    const SpineSkeletonController* controller = skeletonController.Get();
    return controller ? controller->SkeletonDataAsset() : nullptr;
}

void DialogHeadSelector::Describe(FieldTable<DialogHeadSelector>& t)
{
    t.Field("skeletonController", &DialogHeadSelector::skeletonController);
    t.Field("headSkinPairArray", &DialogHeadSelector::headSkinPairArray);
}
