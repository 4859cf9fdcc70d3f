#pragma once

// The level's action-icon settings, on the object of the level UI manager: the pictures of every
// icon kind, the icon size from the in-game layout preset, the click sound, the icon template that
// the editor tools instantiate and the switch that keeps every item icon hidden while the
// interface is removed for a video. Lives with its level scene.

#include "core/level/LevelSeams.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/AssetRef.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "ui/settings/IngameUISettings.h"

#include <exception>
#include <optional>
#include <string>

class AudioSource;

class IconManager : public Behaviour, public ILevelIcons, public IUISettings<IngameUISettings> {
public:
    using IconSizeChangedDelegate = Event<Vector2>;

    // Raised with the new size when the icon size changes.
    IconSizeChangedDelegate onIconSizeChanged;
    // The icon's size on the interface's reference canvas.
    Vector2 iconSize;

    // The pictures (authored); actionIconHide is used by no icon kind.
    SpriteAsset actionIconOpenDoor;
    SpriteAsset actionIconLookAt;
    SpriteAsset actionIconPickUp;
    SpriteAsset actionIconOperate;
    SpriteAsset actionIconTalk;
    SpriteAsset actionIconDoubleArrow;
    SpriteAsset actionIconArrow;
    SpriteAsset actionIconInventory;
    SpriteAsset actionIconHide;
    Handle<AudioSource> iconClickedSound;
    // The action-icon template.
    PrefabRef iconPrefab;
    // While true the item icons stay hidden.
    bool hideIconsForVideo = false;

    // The icon manager of the loaded scenes (first active one); none when none.
    static IconManager* Find();

    void SetHideIconsForVideo(bool hide) override { hideIconsForVideo = hide; }
    bool HideIconsForVideo() const override { return hideIconsForVideo; }
    // With a click sound and icons not hidden for video: stopped when playing, played from its start.
    void PlayIconClickSound();
    // The icon size becomes the preset's button size (square); raised when it changed.
    void UpdateDeviceUISettings(IngameUISettings* settings) override;
    // The icon size in world units at the main camera's zoom: iconSize through the reference canvas
    // of the level UI manager on this object into screen pixels, then through the camera into the
    // world. Throws GameError "DesiredGameWorldSize <scene>" carrying the cause when either is missing.
    Vector2 DesiredGameWorldSize();
    // An icon could not size itself: the failure is logged once until the size works again.
    void NoteSizeFailure(const std::exception& failure);
    // DesiredGameWorldSize worked out once per frame for every icon; none (with the failure noted)
    // when it cannot be.
    std::optional<Vector2> WorldSizeThisFrame();

    static void Describe(FieldTable<IconManager>& t);

private:
    bool sizeFailureLogged_ = false;
    int sizeFrame_ = -1;
    std::optional<Vector2> frameSize_;
};
