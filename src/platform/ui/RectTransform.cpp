/*
 * Turns anchors, pivot, position and size into rectangles by walking up the parents, then converts
 * them to screen or world coordinates through the nearest enabled canvas. CanvasRectOf is the
 * centre: it recurses to a canvas or the root and applies Layout on the way back down. Nothing is
 * cached, so a changed field counts at the next query, and each query costs a walk up the
 * hierarchy. The setters only rewrite the stored fields.
 */
#include "platform/ui/RectTransform.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/device/ScreenState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(RectTransform);

void RectTransform::Describe(FieldTable<RectTransform>& t)
{
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
    t.Validate([](const RectTransform& r, ContentReport& report) {
        // NaN fails these comparisons, so it is reported as out of range.
        auto inUnit = [](Vector2 v) { return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f; };
        if (!inUnit(r.anchorMin)) report.Error("anchorMin", "anchors go from 0 to 1");
        if (!inUnit(r.anchorMax)) report.Error("anchorMax", "anchors go from 0 to 1");
        // Equal anchors are allowed: they make a point, and sizeDelta is then the full size.
        if (r.anchorMax.x < r.anchorMin.x || r.anchorMax.y < r.anchorMin.y)
            report.Error("anchorMax", "must not lie below or left of anchorMin");
    });
}

// In a 200 x 100 parent at the origin, with anchors (0, 0) and (1, 1), a centred pivot, no offset
// and sizeDelta (-20, -20), the size is 180 x 80 and the pivot lands at (100, 50). The result
// starts at (10, 10), an inset of 10 on each side.
Rect RectTransform::Layout(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                           Vector2 anchoredPosition, Vector2 sizeDelta)
{
    const Vector2 lo(parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y);
    const Vector2 hi(parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y);
    const Vector2 size = hi - lo + sizeDelta;
    // The pivot sits at the same fraction between the anchors as it does inside the rectangle.
    const Vector2 anchorPoint(lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y);
    const Vector2 pivotAt = anchorPoint + anchoredPosition;
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

// With a pivot of 0.5 and a width of 100, x runs from -50 to 50.
Rect RectTransform::rect() const
{
    const Rect r = CanvasRect();
    return {-r.width * pivot.x, -r.height * pivot.y, r.width, r.height};
}

// Growing the lower-left offset by d shrinks the size by d, and the position shift makes up for
// the pivot. With pivot 0.5 and d.x 10, sizeDelta.x falls by 10 and anchoredPosition.x rises by 5,
// so the left edge moves 10 and the right edge 0.
void RectTransform::SetOffsetMin(Vector2 value)
{
    const Vector2 d = value - offsetMin();
    sizeDelta -= d;
    anchoredPosition += Vector2(d.x * (1.0f - pivot.x), d.y * (1.0f - pivot.y));
}

void RectTransform::SetOffsetMax(Vector2 value)
{
    const Vector2 d = value - offsetMax();
    sizeDelta += d;
    // The shift is weighted by the pivot itself, which cancels the growth at the lower-left
    // corner.
    anchoredPosition += Vector2(d.x * pivot.x, d.y * pivot.y);
}

// In a parent 200 wide, Right with inset 10 and size 50 puts anchor and pivot at 200 and the
// position at -10, so the rectangle spans 140 to 190.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool farEdge = edge == Edge::Top || edge == Edge::Right;
    const float at = farEdge ? 1.0f : 0.0f;
    size = std::max(size, 0.0f);
    if (axis == 0) {
        anchorMin.x = anchorMax.x = pivot.x = at;
        // Both anchors of this axis now coincide, so sizeDelta is the length itself.
        sizeDelta.x = size;
        anchoredPosition.x = farEdge ? -inset : inset;
    } else {
        anchorMin.y = anchorMax.y = pivot.y = at;
        sizeDelta.y = size;
        anchoredPosition.y = farEdge ? -inset : inset;
    }
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const Rect parent = [&] {
        const GameObject* up = gameObject()->parent();
        if (gameObject()->GetComponent<Canvas>() || !up) return CanvasRect();
        return CanvasRectOf(*up);
    }();
    // Takes off the distance between the anchors, which Layout adds back. With anchors 0.25 and
    // 0.75 in a parent 200 wide, a size of 150 stores 150 - 100 = 50.
    if (axis == Axis::Horizontal) sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    else sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
}

namespace {

float PixelsPerUnitAt(const GameObject& object)
{
    const Canvas* canvas = RectTransform::CanvasOf(object);
    // World-space canvases have no fixed pixel scale here, so vectors pass through unchanged, as
    // they do without a canvas.
    if (!canvas || canvas->renderMode == RenderMode::WorldSpace) return 1.0f;
    return canvas->scaleFactor();
}

} // namespace

Vector2 RectTransform::LocalToScreenVector(Vector2 local) const { return local * PixelsPerUnitAt(*gameObject()); }

Vector2 RectTransform::ScreenToLocalVector(Vector2 screen) const
{
    const float ppu = PixelsPerUnitAt(*gameObject());
    // A scale of 0 would divide by zero, so the vector is then returned as it came.
    return ppu > 0.0f ? screen / ppu : screen;
}

Rect RectTransform::CanvasRect() const { return CanvasRectOf(*gameObject()); }

Rect RectTransform::CanvasRectOf(const GameObject& object)
{
    // A canvas ends the recursion and sets the origin, so a RectTransform on the same object does
    // not affect the result.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        const Vector2 size = canvas->size();
        return {0.0f, 0.0f, size.x, size.y};
    }
    const GameObject* parent = object.parent();
    // The screen is used only at a root without a canvas, and that case needs a current
    // SceneRuntime.
    const Rect outer = parent ? CanvasRectOf(*parent)
                              : Rect(0.0f, 0.0f, static_cast<float>(SceneRuntime::Current()->screen().width()),
                                     static_cast<float>(SceneRuntime::Current()->screen().height()));
    if (const RectTransform* r = object.GetComponent<RectTransform>())
        return Layout(outer, r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition, r->sizeDelta);
    return outer;
}

// Looks at each canvas on an object before going up, so a disabled one does not hide an enabled
// one beside it or above.
Canvas* RectTransform::CanvasOf(const GameObject& object)
{
    for (const GameObject* o = &object; o; o = o->parent())
        for (Canvas* c : o->GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

Rect RectTransform::CanvasToScreenRect(const Canvas* canvas, const Rect& r)
{
    if (!canvas) return r;
    const Vector2 a = canvas->CanvasToScreen(r.min());
    const Vector2 b = canvas->CanvasToScreen(r.max());
    // Taking the minimum and the absolute difference keeps width and height from going negative if
    // the mapping swaps the corners.
    return {std::min(a.x, b.x), std::min(a.y, b.y), Mathf::Abs(b.x - a.x), Mathf::Abs(b.y - a.y)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    const Rect r = CanvasRect();
    // The order is part of the result: clockwise from the bottom-left, with y up.
    const Vector2 points[4] = {r.min(), {r.x, r.yMax()}, r.max(), {r.xMax(), r.y}};
    const Canvas* canvas = CanvasOf(*gameObject());
    std::array<Vector3, 4> out;
    for (int i = 0; i < 4; ++i) {
        if (!canvas) out[i] = Vector3(points[i].x, points[i].y, 0.0f);
        else if (canvas->renderMode == RenderMode::WorldSpace) out[i] = canvas->CanvasToWorld(points[i]);
        else {
            const Vector2 s = canvas->CanvasToScreen(points[i]);
            out[i] = Vector3(s.x, s.y, 0.0f);
        }
    }
    return out;
}

// Lays out in canvas units first, then converts; without an enabled canvas the units already count
// as pixels.
Rect RectTransform::ScreenRect() const { return CanvasToScreenRect(CanvasOf(*gameObject()), CanvasRect()); }
