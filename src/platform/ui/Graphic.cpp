#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

Canvas* Graphic::canvas() const { return RectTransform::CanvasOf(*gameObject()); }

Rect Graphic::CanvasRect() const { return RectTransform::CanvasRectOf(*gameObject()); }

Rect Graphic::ScreenRect() const { return RectTransform::CanvasToScreenRect(canvas(), CanvasRect()); }

Color Graphic::DrawColor() const
{
    if (!groupsStamp_.Holds()) {
        groups_.clear();
        for (const GameObject* o = gameObject(); o; o = o->parent())
            for (const auto& component : o->components())
                if (const auto* g = dynamic_cast<const CanvasGroup*>(component.get())) groups_.push_back(g);
        groupsStamp_.Take();
    }
    // As CanvasGroup::AlphaOf, from the groups found.
    float alpha = 1.0f;
    for (const CanvasGroup* g : groups_)
        if (g->enabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    Color c = color * tint;
    c.a *= alpha;
    return c;
}

bool Graphic::CanvasPointInside(Vector2 screenPoint, Vector2& canvasPoint) const
{
    const Canvas* c = canvas();
    if (!c) {
        canvasPoint = screenPoint;
    } else if (!c->ScreenToCanvas(screenPoint, canvasPoint)) {
        return false;
    }
    return CanvasRect().Contains(canvasPoint);
}

bool Graphic::IsHit(Vector2 screenPoint) const
{
    if (!raycastTarget || !isActiveAndEnabled() || !CanvasGroup::BlocksRaycastsAt(*gameObject())) return false;
    Vector2 point;
    return CanvasPointInside(screenPoint, point);
}
