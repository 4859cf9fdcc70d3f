#pragma once

// The level's action-icon settings, on the object of the level UI manager: the icon template that
// the editor tools instantiate and the switch that keeps every item icon hidden while the
// interface is removed for a video. Lives with its level scene.

#include "core/level/LevelSeams.h"
#include "platform/base/Event.h"
#include "platform/content/AssetRef.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "ui/settings/IngameUISettings.h"

class IconManager : public Behaviour, public ILevelIcons, public IUISettings<IngameUISettings> {
public:
    // The icon's size on the interface's reference canvas; raised with the new size when it changes.
    Vector2 iconSize;
    Event<Vector2> onIconSizeChanged;

    // The action-icon template.
    PrefabRef iconPrefab;
    // While true the item icons stay hidden.
    bool hideIconsForVideo = false;

    // The icon manager of the loaded scenes (first active one); none when none.
    static IconManager* Find();

    void SetHideIconsForVideo(bool hide) override { hideIconsForVideo = hide; }
    bool HideIconsForVideo() const override { return hideIconsForVideo; }
    // The icon size becomes the preset's button size (square); raised when it changed.
    void UpdateDeviceUISettings(IngameUISettings* settings) override;

    static void Describe(FieldTable<IconManager>& t);
};
