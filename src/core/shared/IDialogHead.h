#pragma once

// What a dialogue line asks of the speaker's head picker (the characters' DialogHeadSelector, a
// floor above the actions and the timelines that show lines): the head picture for the speaker as
// the speaker looks now.

#include "platform/content/AssetRef.h"

class IDialogHead {
public:
    virtual ~IDialogHead() = default;
    // The head picture; an empty asset for none.
    virtual SpriteAsset GetHeadSprite() = 0;
};
