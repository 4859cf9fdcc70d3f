#pragma once

// The action icon of a scene item: a small world-space button above the item whose picture tells
// what the item's current action does, with an optional arrow pointing at the spot where it
// happens. The icon object carries a world-space Canvas and the RectTransform whose pivot is the
// point the arrow touches; below it the picture (the first Image, with its FadeTool and the Button)
// and the child "Arrow" (an Image with its FadeTool). Every frame the icon scales itself so that
// it keeps the icon manager's size on screen whatever the camera's zoom. Lives with its item.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/LookupStamp.h"

class Button;
class FadeTool;
class GameObject;
class IconManager;
class Image;
class RectTransform;
class SceneItem;

class SceneItemIcon : public Behaviour {
public:
    // The pictures of the icon kinds (6 and 8 are not used).
    enum class ActionIconType {
        LookAt = 0, PickUp = 1, Operate = 2, OpenDoor = 3, Talk = 4, DobbeltArrowHorizontal = 5,
        DobbeltArrowVertical = 7, Inventory = 9, SingleArrowDown = 10, SingleArrowUp = 11,
    };
    // The side the arrow sits on; None: no arrow, the picture centred.
    enum class ActionIconArrow { None = 0, Down = 1, Up = 2, Left = 3, Right = 4 };

    static constexpr float fadeTime = 0.3f;

    // How far the picture moves away from the arrow, in the icon's local units.
    float arrowDist = 0.6f;
    // The picture and arrow last set.
    ActionIconType iconType = ActionIconType::LookAt;
    ActionIconArrow iconArrow = ActionIconArrow::None;

    // The picture's and the arrow's fade tools get (0, 1, fadeTime).
    void Awake() override;
    // The scale that keeps the icon manager's size on screen; the last scale stays when the size
    // cannot be worked out (the failure is logged once by the manager).
    void Update() override;

    // Sets the picture's sprite and turn for the kind, then places picture and arrow for the side.
    void ChangeIcon(ActionIconType type, ActionIconArrow arrow);

    // Clickable, the picture fades in, the arrow in (or out for None). While icons are hidden for
    // video only the picture's object comes on, at its lowest alpha. Nothing without a picture
    // with a fade tool.
    void ShowIcon();
    // Fades picture and arrow out (each only when ready to fade out), switching each off when its
    // fade ends; unclickable; the selected look stops. While hidden for video: off at once.
    void HideIcon();
    // Clickable, picture and arrow on at once at full alpha (a transparent arrow for None).
    void ShowIconNoFade();
    // Unclickable, picture and arrow off at once.
    void HideIconNoFade();
    // The picture's object is active in the hierarchy and its alpha is above 0.
    bool IsVisible();

    // The selected look (a slow warm pulse of the picture) restarts and the click sound plays.
    void StartSelectedState();
    // The selected look pauses; the picture takes its own colour back.
    void StopSelectedState();
    bool InSelectedState() const { return selected_; }

    // Moves the icon to (x, y), keeping its z.
    void ChangePosition(float x, float y);
    // The world point lies in the picture's rectangle (left and bottom edges included); false
    // without a picture.
    bool IsHit(Vector2 worldPoint);
    GameObject* ImageGameObject();
    // The picture's world position (x, y); the icon's without a picture.
    Vector2 ImageCenter();
    // The scene item above the icon (inactive ones included); none when none.
    SceneItem* GetSceneItem();
    void AddTouchEvent() {}
    void AddMainCamera() {}

    // The parts, looked up on first use and kept.
    Button* IconButton();
    Image* Picture();
    Image* Arrow();
    IconManager* Manager();

    static void Describe(FieldTable<SceneItemIcon>& t);

private:
    FadeTool* FadeOf(Image* image);
    bool HiddenForVideo();
    void SetClickable(bool clickable);

    Handle<Button> button;
    Handle<Image> image;
    Handle<Image> _arrow;
    Handle<IconManager> _iconManager;
    LookupStamp iconManagerMiss_; // no icon manager found, until the scenes change
    Handle<RectTransform> rect_;  // its own rectangle, kept once found
    Handle<SceneItem> item_;
    bool selected_ = false;
    float selectedTime_ = 0.0f;
};

// Put on an icon (or a marked object) by the scene actions that move an icon: where it stood and
// which arrow it had before the move. Lives with its object.
class IconPositionChanged : public Behaviour {
public:
    SceneItemIcon::ActionIconArrow arrow = SceneItemIcon::ActionIconArrow::None;
    Vector3 oldPosition;
    bool positionHasChanged = false;

    // Clears the flag, stores the object's world position and sets the arrow to None.
    void Reset();

    static void Describe(FieldTable<IconPositionChanged>& t);
};
