#pragma once

// The action icon of a scene item, on the item's child "Icon" (or below "IconParent"). It shows,
// hides and fades its image, tells whether a world point hits it, and carries the selected look
// while its item is selected. Lives with its item.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Handle.h"
#include "platform/math/Vector.h"

class FadeTool;
class SceneItem;
class SpriteRenderer;

class SceneItemIcon : public GameLayerObject {
public:
    // The pictures of the icon kinds.
    enum class ActionIconType {
        LookAt = 0, Touch = 1, Operate = 2, PickUp = 3, Talk = 4, Hide = 5, Door = 6, DobbeltArrowVertical = 7,
        Climb = 8, Stairs = 9, None = 10,
    };
    // Where the arrow sits; None: no arrow, icon centred.
    enum class ActionIconArrow { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

    static constexpr float fadeTime = 0.3f;

    ActionIconType iconType = ActionIconType::LookAt;
    ActionIconArrow arrowType = ActionIconArrow::None;
    // The icon image's size in world units (the hit rectangle around the icon's position).
    Vector2 size{1.0f, 1.0f};
    bool selected = false;

    // The icon image is active and not fully transparent.
    bool IsVisible();
    // The world point lies inside the icon image's rectangle (only while visible).
    bool IsHit(Vector2 point);
    // The owning item (the nearest above, inactive ones included); none when none.
    SceneItem* GetSceneItem();
    // Sets the picture for the icon kind and the arrow.
    void ChangeIcon(ActionIconType newIconType, ActionIconArrow arrow);

    void ShowIcon();
    void HideIcon();
    void ShowIconNoFade();
    void HideIconNoFade();
    // The selected look (and the click sound) while its item is selected.
    void StartSelectedState();
    void StopSelectedState();

    static void Describe(FieldTable<SceneItemIcon>& t);

private:
    FadeTool* Fade();
    Handle<FadeTool> fade_;
    Handle<SceneItem> item_;
};
