#pragma once

// An object's placement on an interface canvas. The rectangle hangs off the parent's rectangle:
// the anchors pick two points of the parent (0..1 of its width and height), the pivot is the point
// of this rectangle that anchoredPosition places relative to the anchors, and sizeDelta is how much
// larger than the distance between the anchors the rectangle is. All values are canvas units with
// y up. The parent's rectangle is its own RectTransform's, or the canvas rectangle when the parent
// carries the Canvas; an object without a RectTransform inside a canvas covers its parent's
// rectangle. The object's Transform position is not used for interface placement. Lives on its
// object like any component.

#include "platform/content/FieldTable.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <array>

class Canvas;
class GameObject;

class RectTransform : public Component {
public:
    // An edge of the parent rectangle, for SetInsetAndSizeFromParentEdge.
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    // The rectangle these settings give inside a parent rectangle (both in the same units).
    static Rect Layout(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                       Vector2 anchoredPosition, Vector2 sizeDelta);

    // The rectangle relative to the pivot (the pivot is the origin).
    Rect rect() const;
    // Lower-left corner relative to the lower-left anchor point; upper-right relative to the
    // upper-right anchor point. With stretch anchors these are the insets from the parent's edges
    // (offsetMax negative inwards).
    Vector2 offsetMin() const { return anchoredPosition - Vector2(sizeDelta.x * pivot.x, sizeDelta.y * pivot.y); }
    Vector2 offsetMax() const
    {
        return anchoredPosition + Vector2(sizeDelta.x * (1.0f - pivot.x), sizeDelta.y * (1.0f - pivot.y));
    }
    // Move one corner, keeping the other where it is.
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Sets both anchors to the same point or to a stretch range in one call.
    void SetAnchors(Vector2 min, Vector2 max)
    {
        anchorMin = min;
        anchorMax = max;
    }

    // Pins the rectangle to one edge of its parent along that edge's axis: the anchors and the
    // pivot of that axis move to the edge, the rectangle lies inset units inside it and is size
    // units long. The other axis is left as it is. Negative sizes count as 0.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Sets the rectangle's length along an axis, keeping its anchors and pivot.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // A vector (a length, not a point) between this rectangle's units and screen pixels: the
    // canvas's pixels per unit on an overlay canvas (1 without a canvas).
    Vector2 LocalToScreenVector(Vector2 local) const;
    Vector2 ScreenToLocalVector(Vector2 screen) const;

    // The rectangle in the units of its canvas, origin at the canvas's lower-left corner.
    Rect CanvasRect() const;
    // Bottom-left, top-left, top-right, bottom-right: screen pixels (z 0) on an overlay canvas,
    // world positions on a world-space canvas. Without a canvas, screen pixels at scale 1.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The axis-aligned screen rectangle in pixels, bottom-left origin (as Input reports points).
    Rect ScreenRect() const;

    // The canvas rectangle any object covers: its RectTransform's, its canvas's when it carries
    // one, else its parent's; an object outside every canvas covers the screen in pixels.
    static Rect CanvasRectOf(const GameObject& object);
    // The nearest enabled canvas on the object or above it; null when there is none.
    static Canvas* CanvasOf(const GameObject& object);
    // The screen rectangle (pixels, bottom-left origin) of a canvas-unit rectangle on a canvas
    // (null: pixels at scale 1).
    static Rect CanvasToScreenRect(const Canvas* canvas, const Rect& canvasRect);

    static void Describe(FieldTable<RectTransform>& t);
};
