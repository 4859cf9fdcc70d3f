#pragma once

// An interface panel that stretches itself over the screen's safe area (the part clear of rounded
// corners and camera cut-outs), so that everything laid out inside it stays visible, and records
// how far each of its edges lies from the canvas edge. It lives on its object, below a canvas; the
// level interface's SafeAreaManager applies the safe area to it when the interface lays out again.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <array>

class Canvas;

class SafeArea : public Behaviour {
public:
    enum Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    // Canvas units from each canvas edge to the panel's edge, indexed by Edge.
    std::array<float, 4> safeMarginsInCanvas{};

    // Anchors the panel to the safe area as fractions of its parent and records the margins. Does
    // nothing while the canvas has no size in pixels (a minimised window); without a canvas or a
    // RectTransform it logs an error naming the panel and changes nothing.
    void ApplySafeArea();
    // The recorded margin of edge 0 to 3; 0 for any other edge.
    float MarginForEdge(int edge) const;

    static void Describe(FieldTable<SafeArea>& t);

private:
    // The canvas among the panel's parents, looked up once.
    Canvas* HoldingCanvas();

    Handle<Canvas> canvas_;
};
