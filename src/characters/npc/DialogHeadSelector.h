#pragma once

// Picks the head picture shown with a character's dialogue lines (an NPC's or the heroine's) by the
// character's current skin and, where a pair names one, the attachment its slot shows. Asked by the
// action that shows the line (through IDialogHead). Lives with its object.

#include "core/shared/IDialogHead.h"
#include "platform/base/Handle.h"
#include "platform/content/AssetRef.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

class SkeletonDataAsset;
class SpineSkeletonController;

class DialogHeadSelector : public Behaviour, public IDialogHead {
public:
    // One head picture and the look it belongs to; an empty slot or attachment matches any.
    class HeadSkinPair {
    public:
        SpriteAsset headSprite;
        std::string skin;
        std::string slot;
        std::string attachment;

        HeadSkinPair() = default;
        HeadSkinPair(SpriteAsset sprite, std::string skinName, std::string slotName, std::string attachmentName);
        // "sprite <path> skin <skin> slot <slot> attachment <attachment>".
        std::string ToString() const;

        static void Describe(FieldTable<HeadSkinPair>& t);
    };

    // Authored.
    Handle<SpineSkeletonController> skeletonController;
    std::vector<HeadSkinPair> headSkinPairArray;

    // A list of one pair gives its picture whatever the look; else the first pair of the current
    // skin whose slot (when it names one and an attachment) shows its attachment. None matching:
    // the warning "Did not find a dialog head for skin <skin>" and the first pair's picture (none
    // for an empty list). Without a skeleton controller the skin counts as empty.
    SpriteAsset GetHeadSprite() override;
    // The skeleton data of the controller's skeleton, for tools that list the skins; none without one.
    virtual const ::SkeletonDataAsset* SkeletonDataAsset() const;

    static void Describe(FieldTable<DialogHeadSelector>& t);
};
