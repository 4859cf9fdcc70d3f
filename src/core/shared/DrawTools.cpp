/*
 * Keeps timed debug lines in one shared list. Arrows, rectangles and circles are broken into
 * DrawLine calls, which stamp each line with an expiry time. Expired lines leave the list only
 * when Lines() is called, which prunes before it returns, or with Clear().
 */
#include "core/shared/DrawTools.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<DrawTools::DebugLine>& Store()
{
    static std::vector<DrawTools::DebugLine> lines;
    return lines;
}

// Without an engine the clock stands at 0, so lines drawn with a time of 0 or more do not expire.
float Now() { return Engine::Current() ? Time::time() : 0.0f; }

// v turned by degrees about the up (y) or the side (x) axis.
Vector3 TurnAboutY(Vector3 v, float degrees)
{
    const float r = degrees * Mathf::Deg2Rad;
    return {v.x * std::cos(r) + v.z * std::sin(r), v.y, -v.x * std::sin(r) + v.z * std::cos(r)};
}
Vector3 TurnAboutX(Vector3 v, float degrees)
{
    const float r = degrees * Mathf::Deg2Rad;
    return {v.x, v.y * std::cos(r) - v.z * std::sin(r), v.y * std::sin(r) + v.z * std::cos(r)};
}

} // namespace

void DrawTools::DrawLine(Vector3 from, Vector3 to, Color color, float time)
{
    Store().push_back({from, to, color, Now() + time});
}

const std::vector<DrawTools::DebugLine>& DrawTools::Lines()
{
    const float now = Now();
    auto& lines = Store();
    // The strict comparison keeps a line drawn with time 0 for as long as the clock still shows
    // the moment it was drawn. The returned reference is to the live list, so drawing while
    // iterating over it can invalidate the iterators.
    lines.erase(std::remove_if(lines.begin(), lines.end(), [now](const DebugLine& l) { return l.until < now; }), lines.end());
    return lines;
}

void DrawTools::Clear() { Store().clear(); }

void DrawTools::DrawArrow(Vector3 pos, Vector3 direction, Color color, float arrowHeadLength, float arrowHeadAngle, float time)
{
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    // A zero direction has no heading and would divide by zero below, so nothing is drawn.
    if (length == 0.0f) return;
    DrawLine(pos, pos + direction, color, time);
    // The head rays start from the tip and point back along the direction, opened by the angle.
    const Vector3 back = direction * (-1.0f / length);
    const Vector3 tip = pos + direction;
    // For direction (0, 0, 2) and 20 degrees, back is (0, 0, -1); the turns about y give x of
    // about -0.34 and 0.34, those about x give y of about -0.34 and 0.34, and all four keep z at
    // about -0.94.
    const Vector3 heads[4] = {TurnAboutY(back, arrowHeadAngle), TurnAboutY(back, -arrowHeadAngle),
                              TurnAboutX(back, -arrowHeadAngle), TurnAboutX(back, arrowHeadAngle)};
    for (const Vector3& h : heads) DrawLine(tip, tip + h * arrowHeadLength, color, time);
}

void DrawTools::DrawRectangle2D(const Rect& r, Color color, float time)
{
    const Vector3 bl(r.xMin(), r.yMin(), 0), br(r.xMax(), r.yMin(), 0), tr(r.xMax(), r.yMax(), 0), tl(r.xMin(), r.yMax(), 0);
    DrawLine(bl, br, color, time);
    DrawLine(br, tr, color, time);
    DrawLine(tr, tl, color, time);
    DrawLine(tl, bl, color, time);
}

void DrawTools::DrawCircle2D(Vector2 center, float radius, Color color, float time)
{
    bool first = true;
    Vector3 previous;
    // Steps of 0.1 radian give 63 points joined by 62 lines whatever the radius, so larger circles
    // have longer segments.
    for (float a = 0.0f; a < 2.0f * Mathf::PI; a += 0.1f) {
        const Vector3 p(center.x + radius * std::cos(a), center.y + radius * std::sin(a), 0.0f);
        // The first point has no predecessor to join to.
        if (!first) DrawLine(previous, p, color, time);
        previous = p;
        first = false;
    }
}
