/*
 * Fits a panel to the screen's safe rectangle by moving its anchors, then measures the result and
 * keeps the four margins for MarginForEdge. ApplySafeArea has to run before the margins mean
 * anything; until then they are all 0.
 */
#include "ui/level/SafeArea.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Screen.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

HUSH_REGISTER_COMPONENT(SafeArea);

Canvas* SafeArea::HoldingCanvas()
{
    // A failed search is not remembered: while the handle is empty, the next call looks again.
    if (!canvas_) canvas_ = gameObject()->GetComponentInParent<Canvas>(true);
    return canvas_.Get();
}

void SafeArea::ApplySafeArea()
{
    RectTransform* panel = gameObject()->GetComponent<RectTransform>();
    Canvas* canvas = HoldingCanvas();
    if (!panel || !canvas) {
        Console::LogError("Screen", "SafeArea " + gameObject()->Path() + " cannot apply the safe area: " +
                                        (panel ? "no canvas above it" : "no RectTransform on it"));
        return;
    }

    const float pixelsPerUnit = canvas->PixelsPerUnit();
    const Vector2 canvasUnits = canvas->size();
    const float w = canvasUnits.x * pixelsPerUnit;
    const float h = canvasUnits.y * pixelsPerUnit;
    // A minimised window has no canvas to fit into; the panel keeps its last fit.
    if (!(w > 0.0f) || !(h > 0.0f)) return;

    const Rect s = Screen::safeArea();
    // Pixels become fractions of the whole canvas: at 1000 units and 2 pixels per unit w is 2000,
    // so a safe area starting at pixel 100 puts the left anchor at 0.05.
    panel->SetAnchors({s.x / w, s.y / h}, {(s.x + s.width) / w, (s.y + s.height) / h});

    // Read only after the anchors are set, so the margins describe the new fit.
    const Rect inCanvas = panel->CanvasRect();
    safeMarginsInCanvas[Left] = std::fabs(0.0f - inCanvas.xMin());
    safeMarginsInCanvas[Right] = std::fabs(inCanvas.xMax() - canvasUnits.x);
    safeMarginsInCanvas[Top] = std::fabs(canvasUnits.y - inCanvas.yMax());
    safeMarginsInCanvas[Bottom] = std::fabs(inCanvas.yMin() - 0.0f);
}

float SafeArea::MarginForEdge(int edge) const
{
    if (edge < 0 || edge >= static_cast<int>(safeMarginsInCanvas.size())) return 0.0f;
    return safeMarginsInCanvas[static_cast<std::size_t>(edge)];
}

void SafeArea::Describe(FieldTable<SafeArea>&) {}
