#pragma once

// The common part of everything an interface canvas draws (images, texts): a colour, whether it
// takes presses, and a tint that a Button drives at run time. Its rectangle is its object's
// RectTransform rectangle (RectTransform::CanvasRectOf). Lives on its object like any component.

#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/scene/Component.h"
#include "platform/scene/LookupStamp.h"

#include <vector>

class Canvas;
class CanvasGroup;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    // Whether presses stop at this graphic (and reach the control above it).
    bool raycastTarget = true;
    // Multiplied into the colour when drawn; set by a Button, never saved.
    Color tint = Color::white();

    // The nearest enabled canvas above it; null outside every canvas.
    Canvas* canvas() const;
    // The rectangle in canvas units and on the screen (pixels, bottom-left origin).
    Rect CanvasRect() const;
    Rect ScreenRect() const;
    // The colour as drawn: colour x tint, alpha x the canvas groups above.
    Color DrawColor() const;
    // Whether a press at this screen point lands on the graphic: active and enabled, a raycast
    // target, not below a group that lets presses through, and inside the rectangle.
    virtual bool IsHit(Vector2 screenPoint) const;

    template <class D>
    static void Describe(FieldTable<D>& t)
    {
        t.Field("color", &Graphic::color);
        t.Field("raycastTarget", &Graphic::raycastTarget);
    }

protected:
    // The canvas point under a screen point when it lies inside the rectangle.
    bool CanvasPointInside(Vector2 screenPoint, Vector2& canvasPoint) const;

private:
    // The canvas groups on its object and above it, found again only when the world's structure
    // has changed (their flags and alphas are read at each use).
    mutable std::vector<const CanvasGroup*> groups_;
    mutable LookupStamp groupsStamp_;
};
