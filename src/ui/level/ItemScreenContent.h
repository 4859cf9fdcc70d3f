#pragma once

// What the item screen shows of one inventory object: its picture, its headline and its body text
// (the item type is kept for the object's own use and not shown). A plain record, built by each
// inventory object from its text tag and copied freely.

#include "platform/content/AssetRef.h"

#include <string>

struct ItemScreenContent {
    SpriteAsset sprite;
    std::string itemTypeText;
    std::string headlineText;
    std::string bodyText;

    // "sprite <name> headlineText <h> itemTypeText <t> bodyText <b>".
    std::string ToString() const;
};
