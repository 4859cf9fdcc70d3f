/*
 * Gives a graphic its rectangles, its final colour and its hit test. Layout questions go to
 * RectTransform, and fading and press blocking go to CanvasGroup.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

Canvas* Graphic::canvas() const { return RectTransform::CanvasOf(*gameObject()); }

Rect Graphic::CanvasRect() const { return RectTransform::CanvasRectOf(*gameObject()); }

Rect Graphic::ScreenRect() const { return RectTransform::CanvasToScreenRect(canvas(), CanvasRect()); }

Color Graphic::DrawColor() const
{
    // Only the list of groups is kept; alphas are read on each call, so a fade shows at once.
    if (!groupsStamp_.Holds()) {
        CanvasGroup::GroupsAt(*gameObject(), groups_);
        groupsStamp_.Take();
    }
    Color c = color * tint;
    c.a *= CanvasGroup::AlphaOf(groups_);
    return c;
}

bool Graphic::CanvasPointInside(Vector2 screenPoint, Vector2& canvasPoint) const
{
    const Canvas* c = canvas();
    if (!c) {
        // Without a canvas, screen pixels serve directly as canvas points.
        canvasPoint = screenPoint;
    } else if (!c->ScreenToCanvas(screenPoint, canvasPoint)) {
        return false;
    }
    return CanvasRect().Contains(canvasPoint);
}

bool Graphic::IsHit(Vector2 screenPoint) const
{
    // The cheap flags come before the walk up the parents. Alpha is not consulted, so a fully
    // faded graphic can still be hit.
    if (!raycastTarget || !isActiveAndEnabled() || !CanvasGroup::BlocksRaycastsAt(*gameObject())) return false;
    Vector2 point;
    return CanvasPointInside(screenPoint, point);
}
