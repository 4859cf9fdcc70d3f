#pragma once

// Debug line drawing: arrows, rectangles and circles shown for a while, for debugging aids only.
// Static. The lines are kept in a list of the current engine that the debug overlay (or a test)
// reads; each line lives for its time on the game clock. Without an engine nothing is kept.

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

#include <vector>

class DrawTools {
public:
    DrawTools() = delete;

    struct DebugLine {
        Vector3 from;
        Vector3 to;
        Color color;
        float until = 0.0f; // game time after which it is gone
    };

    // A ray along direction and four head rays of arrowHeadLength; nothing for a zero direction.
    static void DrawArrow(Vector3 pos, Vector3 direction, Color color, float arrowHeadLength = 0.25f,
                          float arrowHeadAngle = 20.0f, float time = 0.1f);
    // The four edges at z = 0: bottom, right, top, left.
    static void DrawRectangle2D(const Rect& r, Color color, float time = 0.1f);
    // An open polyline at z = 0 through center + radius * (cos a, sin a), a = 0, 0.1, ... below 2 pi.
    static void DrawCircle2D(Vector2 center, float radius, Color color, float time = 0.1f);
    // The other arrow forms draw nothing.
    static void DrawArrow(Vector3 /*pos*/, Vector3 /*direction*/) {}
    static void DrawArrow(Vector2 /*pos*/, Vector2 /*direction*/) {}
    static void DrawArrow(Vector2 /*pos*/, float /*rotation*/, float /*distance*/) {}

    // The debug line drawing of the platform: one line for time seconds.
    static void DrawLine(Vector3 from, Vector3 to, Color color, float time = 0.1f);
    // The lines still shown at the current game time (older ones are dropped).
    static const std::vector<DebugLine>& Lines();
    static void Clear();
};
