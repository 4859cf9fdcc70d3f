/*
 * Drives the look, placement and clickability of one action icon, whose parts are found lazily and
 * kept in handles. ChangeIcon sets sprite, turn and arrow side, and the iconArrow it records later
 * tells the show methods whether the arrow appears or stays transparent. Showing and hiding run
 * through the parts' fade tools or, in the NoFade variants, at once; both fading calls first ask
 * the icon manager whether icons are hidden for video. Update handles what changes with time: the
 * pulse of the selected look and the scale that follows the manager's world size.
 */
#include "items/scene/SceneItemIcon.h"

#include "core/fade/FadeTool.h"
#include "core/level/LevelContext.h"
#include "items/scene/IconManager.h"
#include "items/scene/SceneItem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <exception>
#include <sstream>

HUSH_REGISTER_COMPONENT(SceneItemIcon);
HUSH_REGISTER_COMPONENT(IconPositionChanged);
HUSH_REGISTER_ENUM(SceneItemIcon::ActionIconType,
                   {{"LookAt", SceneItemIcon::ActionIconType::LookAt},
                    {"PickUp", SceneItemIcon::ActionIconType::PickUp},
                    {"Operate", SceneItemIcon::ActionIconType::Operate},
                    {"OpenDoor", SceneItemIcon::ActionIconType::OpenDoor},
                    {"Talk", SceneItemIcon::ActionIconType::Talk},
                    {"DobbeltArrowHorizontal", SceneItemIcon::ActionIconType::DobbeltArrowHorizontal},
                    {"DobbeltArrowVertical", SceneItemIcon::ActionIconType::DobbeltArrowVertical},
                    {"Inventory", SceneItemIcon::ActionIconType::Inventory},
                    {"SingleArrowDown", SceneItemIcon::ActionIconType::SingleArrowDown},
                    {"SingleArrowUp", SceneItemIcon::ActionIconType::SingleArrowUp}});
HUSH_REGISTER_ENUM(SceneItemIcon::ActionIconArrow, {{"None", SceneItemIcon::ActionIconArrow::None},
                                                    {"Down", SceneItemIcon::ActionIconArrow::Down},
                                                    {"Up", SceneItemIcon::ActionIconArrow::Up},
                                                    {"Left", SceneItemIcon::ActionIconArrow::Left},
                                                    {"Right", SceneItemIcon::ActionIconArrow::Right}});

namespace {

using IconType = SceneItemIcon::ActionIconType;
using IconArrow = SceneItemIcon::ActionIconArrow;

// The selected look: the picture's colour swings towards this warm tint and back once a period.
constexpr Color kSelectedTint{1.0f, 0.8f, 0.35f, 1.0f};
// In seconds, since selectedTime_ adds up Time::deltaTime().
constexpr float kSelectedPeriod = 1.2f;

// Places a child rectangle so that its pivot lies at `local` from the parent rectangle's pivot
// (the local position of an interface object); an object without a RectTransform moves its Transform.
void SetLocalPosition(GameObject& child, Vector2 local)
{
    // An interface object is placed relative to its anchors, so the wanted point has to be turned
    // into an offset from the anchor point. With a parent rectangle from y 0 to 2, child anchors
    // at 0.5 and a wanted y of 0.6, the anchor point lies at 1 and anchoredPosition.y becomes
    // -0.4.
    RectTransform* rect = child.GetComponent<RectTransform>();
    GameObject* parent = child.parent();
    RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!rect || !parentRect) {
        child.transform().SetLocalPosition(Vector3(local.x, local.y, 0.0f));
        return;
    }
    const Rect p = parentRect->rect();
    const Vector2 minPoint(p.x + rect->anchorMin.x * p.width, p.y + rect->anchorMin.y * p.height);
    const Vector2 maxPoint(p.x + rect->anchorMax.x * p.width, p.y + rect->anchorMax.y * p.height);
    // With stretched anchors (min differs from max) the reference point lies between them, at the
    // share given by the child's own pivot. With equal anchors this is simply the anchor point.
    const Vector2 anchorAtPivot(minPoint.x + (maxPoint.x - minPoint.x) * rect->pivot.x,
                                minPoint.y + (maxPoint.y - minPoint.y) * rect->pivot.y);
    rect->anchoredPosition = local - anchorAtPivot;
    child.transform().SetLocalPosition(Vector3(local.x, local.y, 0.0f));
}

void SetRotationZ(GameObject& object, float degrees)
{
    object.transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, degrees));
}

// One row of the layout table for an arrow side. The picture's offset points away from the arrow,
// so the two don't cover each other.
struct ArrowPlace {
    Vector2 pivot;        // the icon's pivot, also the arrow's anchors
    Vector2 picture;      // the picture's local position, in arrowDist units
    float arrowRotation;  // about z, degrees
};

// The icon's pivot is the point that stays put in the world, so it lies on the arrow's side. For
// Down it is the bottom middle (0.5, 0) and the picture goes up by one arrowDist, 0.6 units by
// default. None, like a value outside the enum, gets the centred row at the end.
ArrowPlace PlaceFor(IconArrow arrow)
{
    switch (arrow) {
    case IconArrow::Down: return {{0.5f, 0.0f}, {0.0f, 1.0f}, 0.0f};
    case IconArrow::Up: return {{0.5f, 1.0f}, {0.0f, -1.0f}, 180.0f};
    case IconArrow::Left: return {{0.0f, 0.5f}, {1.0f, 0.0f}, -90.0f};
    case IconArrow::Right: return {{1.0f, 0.5f}, {-1.0f, 0.0f}, 90.0f};
    case IconArrow::None: break;
    }
    return {{0.5f, 0.5f}, {0.0f, 0.0f}, 0.0f};
}

void SwitchOnAtLowestAlpha(GameObject& object, FadeTool* fade)
{
    // An object that is already on keeps its present alpha, so showing an icon in the middle of a
    // fade doesn't make it blink to invisible first.
    if (object.activeSelf()) return;
    object.SetActive(true);
    if (fade) fade->SetToMinAlpha();
}

std::string PointText(Vector2 p)
{
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

} // namespace

void SceneItemIcon::Describe(FieldTable<SceneItemIcon>& t)
{
    t.Field("arrowDist", &SceneItemIcon::arrowDist);
    t.Field("iconType", &SceneItemIcon::iconType);
    t.Field("iconArrow", &SceneItemIcon::iconArrow);
}

void IconPositionChanged::Describe(FieldTable<IconPositionChanged>& t)
{
    t.Field("arrow", &IconPositionChanged::arrow);
    t.Field("oldPosition", &IconPositionChanged::oldPosition);
    t.Field("positionHasChanged", &IconPositionChanged::positionHasChanged);
}

void IconPositionChanged::Reset()
{
    positionHasChanged = false;
    oldPosition = transform().position();
    arrow = SceneItemIcon::ActionIconArrow::None;
}

Button* SceneItemIcon::IconButton()
{
    if (!button) button = gameObject()->GetComponentInChildren<Button>(true);
    return button.Get();
}

Image* SceneItemIcon::Picture()
{
    // The search includes inactive objects because hiding switches the picture's object off. It
    // takes the first Image found, which can be the icon's own or the arrow's when there is no
    // separate picture; ChangeIcon checks for both cases.
    if (!image) image = gameObject()->GetComponentInChildren<Image>(true);
    return image.Get();
}

Image* SceneItemIcon::Arrow()
{
    // Found by the child's name, so renaming that object loses the arrow. A miss isn't remembered,
    // and the next call searches again.
    if (!_arrow) {
        GameObject* child = gameObject()->FindChild("Arrow");
        if (child) _arrow = child->GetComponent<Image>();
    }
    return _arrow.Get();
}

IconManager* SceneItemIcon::Manager()
{
    // Asked every frame by every icon: a miss is remembered while the scenes stay as they are.
    if (!_iconManager && !iconManagerMiss_.Holds()) {
        // Inside a level the level interface holds it; elsewhere (tools, tests) the engine finds it.
        LevelContext* level = LevelContext::Current();
        _iconManager = level ? level->Interface<IconManager>() : IconManager::Find();
        if (!_iconManager) iconManagerMiss_.Take();
    }
    return _iconManager.Get();
}

FadeTool* SceneItemIcon::FadeOf(Image* picture)
{
    // Accepts null, so that callers can pass Picture() or Arrow() straight in and test just the
    // result.
    return picture ? picture->gameObject()->GetComponent<FadeTool>() : nullptr;
}

bool SceneItemIcon::HiddenForVideo()
{
    IconManager* manager = Manager();
    // Without a manager, icons count as not hidden and take the normal fading path.
    return manager && manager->HideIconsForVideo();
}

void SceneItemIcon::SetClickable(bool clickable)
{
    if (Button* b = IconButton()) b->interactable = clickable;
}

void SceneItemIcon::Awake()
{
    if (FadeTool* fade = FadeOf(Picture())) fade->SetFadeParameters(0.0f, 1.0f, fadeTime);
    if (FadeTool* fade = FadeOf(Arrow())) fade->SetFadeParameters(0.0f, 1.0f, fadeTime);
}

void SceneItemIcon::Update()
{
    // Comes before the manager and rectangle checks below, so the pulse runs on even when the
    // scale can't be worked out.
    if (selected_) {
        selectedTime_ += Time::deltaTime();
        if (Image* picture = Picture()) {
            // Runs smoothly from 0 to 1 and back: at 0 s the swing is 0 (white), at 0.6 s it is 1
            // (full tint), at 1.2 s it is 0 again.
            const float swing = 0.5f - 0.5f * std::cos(selectedTime_ * 6.2831853f / kSelectedPeriod);
            const Color c = Color::Lerp(Color::white(), kSelectedTint, swing);
            // Only the colour channels are written. The alpha belongs to the fades, and
            // overwriting it here would disturb one that is running.
            picture->color = Color(c.r, c.g, c.b, picture->color.a);
        }
    }
    IconManager* manager = Manager();
    if (!manager) return;
    if (!rect_) rect_ = GetComponent<RectTransform>();
    RectTransform* rect = rect_.Get();
    if (!rect) return;
    const Rect own = rect->rect();
    // Guards the divisions below. The scale is the wanted world size over the rectangle's own
    // size: a width of 0.5 over a rectangle 100 wide gives 0.005.
    if (own.width <= 0.0f || own.height <= 0.0f) return;
    // Worked out once a frame for all icons; a failure keeps the last scale.
    if (const std::optional<Vector2> size = manager->WorldSizeThisFrame())
        transform().SetLocalScale(Vector3(size->x / own.width, size->y / own.height, 0.0f));
}

void SceneItemIcon::ChangeIcon(ActionIconType type, ActionIconArrow arrow)
{
    if (Image* picture = Picture()) {
        IconManager* manager = Manager();
        const SpriteAsset* sprite = nullptr;
        float rotation = 0.0f;
        if (manager) {
            // The double arrow and the single arrow are one sprite each, shared by two kinds that
            // differ in their turn. SingleArrowDown uses the sprite as it is and SingleArrowUp
            // turns it by 180 degrees.
            switch (type) {
            case IconType::LookAt: sprite = &manager->actionIconLookAt; break;
            case IconType::PickUp: sprite = &manager->actionIconPickUp; break;
            case IconType::Operate: sprite = &manager->actionIconOperate; break;
            case IconType::OpenDoor: sprite = &manager->actionIconOpenDoor; break;
            case IconType::Talk: sprite = &manager->actionIconTalk; break;
            case IconType::DobbeltArrowHorizontal: sprite = &manager->actionIconDoubleArrow; rotation = 180.0f; break;
            case IconType::DobbeltArrowVertical: sprite = &manager->actionIconDoubleArrow; rotation = 90.0f; break;
            case IconType::Inventory: sprite = &manager->actionIconInventory; break;
            case IconType::SingleArrowDown: sprite = &manager->actionIconArrow; break;
            case IconType::SingleArrowUp: sprite = &manager->actionIconArrow; rotation = 180.0f; break;
            }
        }
        SetRotationZ(*picture->gameObject(), 0.0f);
        // Without a manager there is no sprite to choose, so the old one stays; the type and arrow
        // are recorded all the same.
        if (sprite) picture->sprite = *sprite;
        SetRotationZ(*picture->gameObject(), rotation);
        iconType = type;
        iconArrow = arrow;
    }

    if (Image* arrowImage = Arrow()) {
        const ArrowPlace place = PlaceFor(arrow);
        // The pivot has to change before the picture is placed. SetLocalPosition measures from the
        // parent rectangle, and that rectangle's origin is its pivot.
        if (RectTransform* rect = GetComponent<RectTransform>()) rect->pivot = place.pivot;
        // Skips a picture that is really the arrow's Image or sits on the icon object itself.
        // Moving either would shift the arrow or the whole icon instead of a child picture.
        if (Image* picture = Picture(); picture && picture != arrowImage && picture->gameObject() != gameObject())
            SetLocalPosition(*picture->gameObject(), place.picture * arrowDist);
        GameObject& arrowObject = *arrowImage->gameObject();
        if (arrow == IconArrow::None) {
            // The arrow is made transparent and its object is left as it was, on or off. Its old
            // anchors and turn remain until a side is chosen again.
            arrowImage->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
        } else {
            // Anchors equal to the icon's pivot, together with the local position (0, 0), put the
            // arrow's own pivot exactly on the point the icon is placed by.
            if (RectTransform* rect = arrowObject.GetComponent<RectTransform>()) rect->SetAnchors(place.pivot, place.pivot);
            SetLocalPosition(arrowObject, Vector2(0.0f, 0.0f));
            arrowImage->color = Color::white();
            SetRotationZ(arrowObject, place.arrowRotation);
        }
    }
    // Also recorded when there is no picture, because the show methods read it to decide about the
    // arrow.
    iconArrow = arrow;
}

void SceneItemIcon::ShowIcon()
{
    Image* picture = Picture();
    FadeTool* pictureFade = FadeOf(picture);
    if (!picture || !pictureFade) return;
    GameObject& pictureObject = *picture->gameObject();
    Image* arrowImage = Arrow();
    // The picture's object still comes on here, invisible, but no fade starts and the click flag
    // isn't touched.
    if (HiddenForVideo()) {
        SwitchOnAtLowestAlpha(pictureObject, pictureFade);
        if (arrowImage) arrowImage->gameObject()->SetActive(false);
        return;
    }
    SetClickable(true);
    // The object goes on before the fade starts, so a picture that was off begins at its lowest
    // alpha and one that was on fades in from where it is.
    SwitchOnAtLowestAlpha(pictureObject, pictureFade);
    pictureFade->StartFadeIn();
    FadeTool* arrowFade = FadeOf(arrowImage);
    if (!arrowImage || !arrowFade) return;
    if (iconArrow == IconArrow::None) {
        // No callback is passed, so the arrow's object isn't switched off when this fade ends.
        arrowFade->StartFadeOut();
    } else {
        SwitchOnAtLowestAlpha(*arrowImage->gameObject(), arrowFade);
        arrowFade->StartFadeIn();
    }
}

void SceneItemIcon::HideIcon()
{
    Image* picture = Picture();
    Image* arrowImage = Arrow();
    if (HiddenForVideo()) {
        for (Image* part : {arrowImage, picture}) {
            if (!part || !part->gameObject()->activeSelf()) continue;
            // The alpha drops before the object goes off, so that the part is at its lowest when
            // something switches it on again. This path returns before the click flag and the
            // selected look are reached.
            if (FadeTool* fade = FadeOf(part)) fade->SetToMinAlpha();
            part->gameObject()->SetActive(false);
        }
        return;
    }
    auto fadeOutAndSwitchOff = [this](Image* part) {
        FadeTool* fade = FadeOf(part);
        // A part without a fade tool, or one that isn't ready to fade out, is left as it is, and
        // its object isn't switched off by this call.
        if (!fade || !fade->IsReadyToFadeOut()) return;
        // The callback runs when the fade ends, and the object may be gone by then. The handle
        // yields null in that case, where a plain pointer would dangle.
        Handle<GameObject> object = part->gameObject();
        fade->StartFadeOut([object] {
            if (GameObject* o = object.Get()) o->SetActive(false);
        });
    };
    if (picture) fadeOutAndSwitchOff(picture);
    if (arrowImage && arrowImage->gameObject()->activeSelf()) fadeOutAndSwitchOff(arrowImage);
    SetClickable(false);
    StopSelectedState();
}

void SceneItemIcon::ShowIconNoFade()
{
    SetClickable(true);
    if (Image* picture = Picture()) {
        picture->gameObject()->SetActive(true);
        // Shown at once means seen at once: a picture left at its lowest alpha by a fade-out
        // would otherwise come on invisible.
        if (FadeTool* fade = FadeOf(picture)) fade->SetToMaxAlpha();
    }
    if (Image* arrowImage = Arrow()) {
        // The arrow's object goes on even for None. It is kept unseen by its alpha, so a later
        // side can show it without the object having been off.
        arrowImage->gameObject()->SetActive(true);
        if (FadeTool* fade = FadeOf(arrowImage)) {
            if (iconArrow == IconArrow::None) fade->SetToMinAlpha();
            else fade->SetToMaxAlpha();
        }
    }
}

void SceneItemIcon::HideIconNoFade()
{
    // Neither the alpha nor the selected look changes here, unlike in HideIcon, which fades and
    // stops the pulse.
    SetClickable(false);
    if (Image* picture = Picture()) picture->gameObject()->SetActive(false);
    if (Image* arrowImage = Arrow()) arrowImage->gameObject()->SetActive(false);
}

bool SceneItemIcon::IsVisible()
{
    Image* picture = Picture();
    // A half-faded icon still counts as visible, until its alpha reaches 0 or its object or a
    // parent goes off.
    return picture && picture->gameObject()->activeInHierarchy() && picture->color.a > 0.0f;
}

void SceneItemIcon::StartSelectedState()
{
    selected_ = true;
    // Restarting the clock makes the pulse begin at white, so a second press starts it anew
    // without a jump into the tint.
    selectedTime_ = 0.0f;
    if (IconManager* manager = Manager()) manager->PlayIconClickSound();
}

void SceneItemIcon::StopSelectedState()
{
    // The colour is reset only when the pulse was running, so calling this on an icon that isn't
    // selected leaves its colour alone.
    if (!selected_) return;
    selected_ = false;
    if (Image* picture = Picture()) picture->color = Color(1.0f, 1.0f, 1.0f, picture->color.a);
}

void SceneItemIcon::ChangePosition(float x, float y)
{
    const Vector3 p = transform().position();
    // Sets the world position of the icon's pivot, which ChangeIcon puts on the arrow's side, so
    // the picture itself ends up beside (x, y) when there is an arrow.
    transform().SetPosition(Vector3(x, y, p.z));
}

bool SceneItemIcon::IsHit(Vector2 worldPoint)
{
    Image* picture = Picture();
    RectTransform* rect = picture ? picture->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!rect) return false;
    // The picture's world corners (bottom-left, top-left, top-right, bottom-right) map its
    // rectangle onto the world, which gives the point in the picture's local space.
    const Rect local = rect->rect();
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are opposite, and their distance may be negative for a picture turned by 180
    // degrees; the quotient still runs from 0 to 1 inside it. With corners at x 2 and 4, a point
    // at 3 is halfway, which in a local range of -50 to 50 gives 0. A zero span, as from a zero
    // scale, counts as no hit.
    const float spanX = corners[2].x - corners[0].x, spanY = corners[2].y - corners[0].y;
    if (spanX == 0.0f || spanY == 0.0f) return false;
    const Vector2 inside(local.x + (worldPoint.x - corners[0].x) / spanX * local.width,
                         local.y + (worldPoint.y - corners[0].y) / spanY * local.height);
    const bool hit = inside.x >= local.x && inside.x < local.x + local.width && inside.y >= local.y &&
                     inside.y < local.y + local.height;
    // The item serves the log line alone; the hit result doesn't depend on it.
    SceneItem* item = GetSceneItem();
    Console::Log("Items", "SceneItem " + (item ? item->name() : std::string("null")));
    std::ostringstream rectText;
    rectText << "(x:" << local.x << ", y:" << local.y << ", width:" << local.width << ", height:" << local.height << ")";
    Console::Log("Items", "mousePosition " + PointText(worldPoint) + " rect " + rectText.str() + " mInsideIcon " +
                              PointText(inside) + " hit " + (hit ? "True" : "False"));
    return hit;
}

GameObject* SceneItemIcon::ImageGameObject()
{
    Image* picture = Picture();
    return picture ? picture->gameObject() : nullptr;
}

Vector2 SceneItemIcon::ImageCenter()
{
    GameObject* object = ImageGameObject();
    // An interface picture is placed by its rectangle, so its centre is that of its world corners.
    if (RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr) {
        // The middle between two opposite corners is the centre however the picture is turned, and
        // it doesn't depend on where the picture's pivot lies.
        const auto corners = rect->GetWorldCorners();
        return Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    }
    const Vector3 p = object ? object->transform().position() : transform().position();
    return Vector2(p.x, p.y);
}

SceneItem* SceneItemIcon::GetSceneItem()
{
    // Once found, the item is kept, so moving the icon below another item doesn't change the
    // answer while the first one lives.
    if (!item_) item_ = gameObject()->GetComponentInParent<SceneItem>(true);
    // Written on each call, also when the item is already known, so calling this every frame would
    // flood the log.
    Console::Log("Items", TypeName() + " GetSceneItem " + (item_ ? item_->name() : std::string("null")));
    return item_.Get();
}
