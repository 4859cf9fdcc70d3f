#pragma once

// The level's action-icon settings, on the object of the level UI manager: the icon template that
// the editor tools instantiate and the switch that keeps every item icon hidden while the
// interface is removed for a video. Lives with its level scene.

#include "platform/content/AssetRef.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class IconManager : public Behaviour {
public:
    // The action-icon template.
    PrefabRef iconPrefab;
    // While true the item icons stay hidden.
    bool hideIconsForVideo = false;

    // The icon manager of the loaded scenes (first active one); none when none.
    static IconManager* Find();

    static void Describe(FieldTable<IconManager>& t);
};
