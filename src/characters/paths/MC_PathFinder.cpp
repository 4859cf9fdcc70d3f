/*
 * Turns a tapped tile into a path for the heroine. CalculatePath finds what she stands on, picks
 * at most one flight, settles where the walk ends and puts the needed landings of the flight
 * before that end. The member endGoal is working state shared by these steps: CalculatePath sets
 * it to the tapped tile, ChooseStairGroup reads and may move it, and the end goal helpers fall
 * back on it or overwrite it, so they rely on this order. Tile lookups go through a cached guide,
 * which is dropped at the start of a calculation.
 */
#include "characters/paths/MC_PathFinder.h"

#include "characters/MC_MoveGoal.h"
#include "characters/paths/MC_Path.h"
#include "core/shared/Shared.h"
#include "platform/log/Console.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/StairGroupScript.h"
#include "space/tiles/TileGroupScript.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"
#include "space/tiles/WalkableGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kFilter = "Path";
constexpr float kTile = Shared::tileSize;
constexpr float kHalfTile = Shared::halfTileSize;

void Log(const std::string& text) { Console::Log(kFilter, text); }

std::string Num(float v, int decimals)
{
    // The largest float has 39 digits before the point, so with sign, point and terminator up to 6
    // decimals fit into 48 bytes; snprintf cuts off anything longer.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(v));
    return buffer;
}
std::string Text(Vector2 v, int decimals = 2) { return "(" + Num(v.x, decimals) + ", " + Num(v.y, decimals) + ")"; }
std::string Text(Vector3 v) { return "(" + Num(v.x, 2) + ", " + Num(v.y, 2) + ", " + Num(v.z, 2) + ")"; }
std::string NameOf(const Component* c) { return c ? c->name() : std::string("null"); }

Vector2 Pos(const Component* c) { return Vector2(c->transform().position()); }

TileScript* TileOf(const Handle<GameObject>& object)
{
    GameObject* o = object.Get();
    return o ? o->GetComponent<TileScript>() : nullptr;
}

float MinX(const Bounds& b) { return b.center.x - b.extents.x; }
float MaxX(const Bounds& b) { return b.center.x + b.extents.x; }
float MinY(const Bounds& b) { return b.center.y - b.extents.y; }
float MaxY(const Bounds& b) { return b.center.y + b.extents.y; }

// The bounds whose x range a tap is compared with: the walkable span when there is one.
const Bounds& SpanBounds(const TileGroupScript* group)
{
    const WalkableGroup* walkable = group->walkableGroup.Get();
    return walkable ? walkable->bounds : group->bounds;
}

bool IsStairsTile(const TileScript* tile) { return tile && tile->type == TileScript::TileType::stairs; }

bool Active(const Component* c) { return c && c->gameObject() && c->gameObject()->activeInHierarchy(); }

} // namespace

MC_PathFinder::MC_PathFinder() = default;
MC_PathFinder::MC_PathFinder(GuideSource guideSource) : guideSource_(std::move(guideSource)) {}
MC_PathFinder::~MC_PathFinder() = default;

// Looks in the cache first, then asks the source function, then searches the parents of the anchor
// tile. A failed search leaves the cache empty, so the next call tries again.
TileMapGuide* MC_PathFinder::Guide()
{
    if (TileMapGuide* cached = _tileMapGuide.Get()) return cached;
    TileMapGuide* guide = guideSource_ ? guideSource_() : nullptr;
    if (!guide) {
        if (TileScript* anchor = guideAnchor_.Get())
            guide = anchor->gameObject()->GetComponentInParent<TileMapGuide>(true);
    }
    _tileMapGuide = guide;
    return guide;
}

void MC_PathFinder::ResetTileMapGuide() { _tileMapGuide.Reset(); }

TileScript* MC_PathFinder::TileAt(int index, Vector2 offset)
{
    TileMapGuide* guide = Guide();
    return guide ? guide->GetTileAtIndex(index, offset) : nullptr;
}

TileScript* MC_PathFinder::TileUnder(Vector2 point)
{
    TileMapGuide* guide = Guide();
    return guide ? guide->GetTileAtPosition(Vector3(point.x, point.y, 0.0f)) : nullptr;
}

// Way points are the air tiles she occupies, one row above the floor. The top step lies level with
// the upper floor, so its landing is one column on in the rising direction and one row up: offset
// (1, 1) for a flight rising right, (-1, 1) for one rising left.
TileScript* MC_PathFinder::TopLanding(StairGroupScript* flight)
{
    TileScript* top = TileOf(flight->topSteps);
    return top ? TileAt(top->tileIndex, Vector2(static_cast<float>(flight->xDirDownUp), 1.0f)) : nullptr;
}

// The bottom step already lies in the air row above the lower floor, so its landing is the
// neighbour in the same row, against the rising direction: offset (-1, 0) for a flight rising
// right.
TileScript* MC_PathFinder::BottomLanding(StairGroupScript* flight)
{
    TileScript* bottom = TileOf(flight->bottomSteps);
    return bottom ? TileAt(bottom->tileIndex, Vector2(static_cast<float>(-flight->xDirDownUp), 0.0f)) : nullptr;
}

std::optional<MC_Path> MC_PathFinder::CalculatePath(TileScript* mcAirTile, const MC_MoveGoal& touchGoal, bool onStairs)
{
    TileScript* goalTile = touchGoal.tile.Get();
    if (!mcAirTile || !goalTile) return std::nullopt;
    // A tap on her own tile gives a path without way points, unlike the empty optional, which
    // means that no path could be calculated.
    if (goalTile == mcAirTile) return MC_Path(goalTile, nullptr);

    // The cache has to be cleared before the lookups below, because Guide returns a cached guide
    // without looking at the new anchor, and that guide could belong to another layer.
    ResetTileMapGuide();
    guideAnchor_ = mcAirTile;
    TileMapGuide* guide = Guide();
    // The guide sits on the layer's "Tilemap" child.
    const GameObject* layer = guide ? guide->gameObject()->parent() : nullptr;
    Log("CalculatePath touchTile " + goalTile->name() + "  mcAirTile " + mcAirTile->name() + " currentGameLayer " +
        (layer ? layer->name() : std::string("null")) + " onStairs " + (onStairs ? "True" : "False"));

    TileScript* stand = TileAt(mcAirTile->tileIndex, Vector2(0.0f, -1.0f));
    if (!stand) {
        // Without a tile under her there is nothing to stand on or walk along.
        Console::LogWarning(kFilter, "Cannot calculate path. No tile under mcAirTile " + mcAirTile->name());
        return std::nullopt;
    }
    endGoal = Pos(goalTile);
    // The cast gives null when the tile belongs to no group or to one that is not ground, such as
    // a flight.
    GroundGroupScript* ground = dynamic_cast<GroundGroupScript*>(stand->GetTileGroup());
    Log("Stand on tile " + stand->name());

    // Flights are looked up from a ground group. When she stands on a walkable tile of another
    // kind of group, the nearest ground of the same walkable group takes its place; without one,
    // no flight is considered and she can only walk along her row.
    if (!ground && !onStairs && stand->CanStandOnTile()) {
        TileGroupScript* standGroup = stand->GetTileGroup();
        if (WalkableGroup* walkable = standGroup ? standGroup->walkableGroup.Get() : nullptr) {
            if (walkable->ContainsTile(stand)) ground = walkable->FindNearstGroundGroup(stand);
            if (ground)
                Log("Ground hack " + ground->name() + " tile " + stand->name());
            else
                Log("Could not find any ground");
        }
    }

    StairGroupScript* flight = nullptr;
    // On a flight the step may be the tile under her, the tile she is in or the tile two rows
    // below her, tried in that order. The step found replaces stand, because the later comparisons
    // with the top and bottom step and the height tests need the step itself.
    if (onStairs) {
        TileScript* step = nullptr;
        if (IsStairsTile(stand))
            step = stand;
        else if (IsStairsTile(mcAirTile))
            step = mcAirTile;
        else if (TileScript* below = TileAt(stand->tileIndex, Vector2(0.0f, -1.0f)); IsStairsTile(below))
            step = below;
        if (!step) {
            Console::LogError(kFilter, "Cannot calculate path. Could not find the stairs. mcStandOnTile " + stand->name());
            return std::nullopt;
        }
        flight = dynamic_cast<StairGroupScript*>(step->GetTileGroup());
        stand = step;
    } else if (ground) {
        const std::vector<StairGroupScript*> flights = ground->FindStairsConnectedToFloor();
        if (flights.size() == 2)
            flight = ChooseStairGroup(flights[0], flights[1], ground, nullptr, goalTile);
        else if (flights.size() == 1)
            flight = flights[0];
    }

    // Without an active flight she can't change height, so the goal is moved to her own row and
    // limited to the floor's ends. If she can't stand on the tile either, the goal stays at the
    // tap, and a difference in height then ends the calculation in the error below when there is
    // no flight.
    if (!flight || !Active(flight)) {
        Log("No stairs mcTile " + stand->name());
        if (stand->CanStandOnTile()) {
            endGoal = FindHorizontalEndGoal(mcAirTile, goalTile, stand->GetTileGroup());
            endGoal.y = Pos(mcAirTile).y;
        }
    } else {
        const Bounds& b = flight->bounds;
        Log("Stairs found " + flight->name() + " stairs max " + Text(b.max()) + " min " + Text(b.min()));
        // This tests endGoal, not the tapped tile, because ChooseStairGroup may have moved it to
        // the height of the chosen flight.
        if (b.Contains2D(endGoal))
            endGoal = FindEndGoalInsideStairBounds(touchGoal, mcAirTile, flight);
        else
            endGoal = FindEndGoalOutsideStairBounds(goalTile, stand, flight);
    }

    MC_Path path(goalTile, flight);
    TileScript* endTile = TileUnder(endGoal);

    // A goal at another height needs the flight. The direction follows from the goal and the top
    // of the flight, not from her position: with the top at 4, a goal at 2.5 goes down (top
    // landing, bottom landing, goal) and one at 4.5 goes up (bottom landing, top landing, goal).
    if (std::fabs(endGoal.y - Pos(mcAirTile).y) > 0.001f) {
        if (!flight) {
            Debug::LogError("MC_PathFinder Stairs should not be null. mcAirTile " + mcAirTile->name() + " endGoal " +
                            Text(endGoal));
            return std::nullopt;
        }
        const bool goesDown = flight->TopYPos() > endGoal.y;
        TileScript* entry = goesDown ? TopLanding(flight) : BottomLanding(flight);
        TileScript* exit = goesDown ? BottomLanding(flight) : TopLanding(flight);
        // The entry landing is left out when she is already on it or when no ground was found for
        // her, as on a step. The exit landing is left out when the goal lies on that tile, which
        // would otherwise be listed twice.
        if (entry && entry != mcAirTile && ground) path.AddGoal(Pos(entry));
        if (exit && exit != endTile) path.AddGoal(Pos(exit));
    } else if (onStairs && flight) {
        TileScript* top = TileOf(flight->topSteps);
        TileScript* bottom = TileOf(flight->bottomSteps);
        // The goal is in her row but she is still on the flight, so she first steps off through
        // the landing next to her. From a step in the middle no landing is added.
        if (stand == top) {
            if (TileScript* landing = TopLanding(flight)) path.AddGoal(Pos(landing));
        } else if (bottom && (stand == bottom || mcAirTile == bottom)) {
            if (TileScript* landing = BottomLanding(flight)) path.AddGoal(Pos(landing));
        }
    }
    path.AddGoal(endGoal);

    Log("endGoal " + Text(endGoal, 4));
    return path;
}

// Picks between the two flights of the ground g. A tap inside a flight's bounds decides at once;
// otherwise the heights of the steps tell whether both flights go up, both go down or there is one
// of each. Null means that no flight suits the tap, and CalculatePath then keeps her on her floor.
StairGroupScript* MC_PathFinder::ChooseStairGroup(StairGroupScript* a, StairGroupScript* b, GroundGroupScript* g,
                                                  TileScript* /*fromTile*/, TileScript* t)
{
    if (!a || !b || !g || !t) return nullptr;
    Log("ChooseStairGroup " + a->name() + " 2 " + b->name());
    const Vector2 tp = Pos(t);
    for (StairGroupScript* flight : {a, b})
        if (flight->bounds.Contains2D(tp)) return flight;

    TileScript* aBottom = a->BottomStep();
    TileScript* bBottom = b->BottomStep();
    TileScript* aTop = a->TopStep();
    TileScript* bTop = b->TopStep();
    if (!aBottom || !bBottom || !aTop || !bTop) return nullptr;
    const float gy = Pos(g).y;
    const float m = floorMarginY;

    // Bottom steps one tile above the ground mean that both flights lead up. The tap's x selects
    // the floors they reach, and the floor decides the flight.
    if (Mathf::Approximately(Pos(aBottom).y, gy + kTile) && Mathf::Approximately(Pos(bBottom).y, gy + kTile)) {
        Log("Two stairs up " + a->name() + " 2 " + b->name());
        std::vector<GroundGroupScript*> floors;
        for (StairGroupScript* flight : {a, b})
            for (TileGroupScript* group : flight->GroundsContainingXValue(tp.x))
                if (auto* floor = dynamic_cast<GroundGroupScript*>(group)) floors.push_back(floor);
        if (floors.empty()) return nullptr;
        // Ends on the highest floor below the tap: with floors at 2, 5 and 8 and a tap at 6, the
        // pick goes from 2 to 5 and stays there. The first floor is the starting pick without a
        // test, so it remains when no other floor fits.
        GroundGroupScript* f = floors.front();
        for (std::size_t i = 1; i < floors.size(); ++i) {
            GroundGroupScript* l = floors[i];
            if (tp.y > Pos(l).y && Pos(f).y < Pos(l).y) f = l;
        }
        return f->FindStairsToGround(g);
    }

    if (Pos(aTop).y == gy && Pos(bTop).y == gy) {
        Log("Two stairs down " + a->name() + " 2 " + b->name());
        StairGroupScript* right = Pos(aTop).x < Pos(g).x ? b : a;
        StairGroupScript* left = right == a ? b : a;
        TileScript* rightEnd = g->GetRightEndTile();
        if (!rightEnd) return nullptr;
        const float endX = Pos(rightEnd).x;
        if (tp.x > endX) return right;
        if (tp.x < endX) return left;
        return nullptr;
    }

    // One flight goes up and one down. The one whose top step is level with the ground leads down;
    // if that isn't a, b is taken without a test.
    StairGroupScript* down = std::fabs(gy - Pos(aTop).y) < 0.001f ? a : b;
    StairGroupScript* up = down == a ? b : a;
    Log("ground " + g->name() + " topStairs " + up->name() + " bottomStairs " + down->name());
    if (down->xDirDownUp == up->xDirDownUp) {
        Log("Bottom and Top has same slope");
        const Vector2 e = endGoal;
        const Bounds& gb = g->bounds;
        const Bounds& db = down->bounds;
        const Bounds& ub = up->bounds;
        // The down flight reaches beyond the ground's right end and the up flight beyond its left
        // end. A ground from 4 to 8, a down flight ending at 11 and an up flight starting at 1
        // match this case.
        if (MaxX(gb) < MaxX(db) && MinX(gb) > MinX(ub)) {
            if (e.x > MaxX(gb)) {
                // A group connected at the top right could be where the tap points, so the flight
                // is then taken only for a tap lower than its top edge by more than the margin.
                // Moving endGoal to that edge affects the bounds test in CalculatePath.
                if (!down->topRightConnector || e.y + m < MaxY(db)) {
                    endGoal.y = MaxY(db);
                    return down;
                }
            } else if (e.x < MinX(gb)) {
                if (!up->bottomLeftConnector || e.y + m > MaxY(ub)) {
                    endGoal.y = Pos(up).y;
                    return up;
                }
            }
        } else if (MaxX(gb) < MaxX(ub) && MinX(gb) > MinX(db)) {
            Log("topStairs to the right bottomStairs to the left");
            if (e.x < MinX(gb)) {
                if (!down->topLeftConnector || e.y + m < MaxY(db)) return down;
            } else if (e.x > MaxX(gb)) {
                if (!up->bottomRightConnector || e.y + m > MinY(ub)) return up;
            }
        }
    }
    Log("Two stairs top " + up->name() + " bottom " + down->name());
    // What is left is decided by height. If the margin were 0.5, the up flight began at 6 and the
    // down flight ended at 5, a tap at 5.5 would go up, one at 4.4 down, and one at 5 would give
    // null and keep her on this floor.
    if (tp.y + m >= MinY(up->bounds)) return up;
    if (tp.y + m < MaxY(down->bounds)) return down;
    return nullptr;
}

// Limits the walk to the end tile on the side of the tap and keeps the start's height. From x 2
// with the right end at 6, a tap at 9 gives 6 and a tap at 5 stays 5. The ends of the walkable
// group take precedence over those of the tile group, and a missing end tile sets no limit.
Vector2 MC_PathFinder::FindHorizontalEndGoal(TileScript* startTile, TileScript* desiredTile, TileGroupScript* group)
{
    if (!startTile || !desiredTile) return Vector2(0.0f, 0.0f);
    const Vector2 start = Pos(startTile);
    const Vector2 desired = Pos(desiredTile);
    // Without a group nothing limits the walk: the tapped x stays (not the world's x 0).
    if (!group) return Vector2(desired.x, start.y);
    const WalkableGroup* walkable = group->walkableGroup.Get();
    float x = desired.x;
    if (desired.x > start.x) {
        TileScript* limit = walkable ? walkable->rightEndTile.Get() : group->GetRightEndTile(startTile);
        if (limit && desired.x > Pos(limit).x) x = Pos(limit).x;
    } else {
        TileScript* limit = walkable ? walkable->leftEndTile.Get() : group->GetLeftEndTile(startTile);
        if (limit && desired.x < Pos(limit).x) x = Pos(limit).x;
    }
    return Vector2(x, start.y);
}

Vector2 MC_PathFinder::FindEndGoalInsideStairBounds(const MC_MoveGoal& desiredGoal, TileScript* mcTile,
                                                    StairGroupScript* flight)
{
    Log("FindEndGoalInsideStairBounds " + flight->name());
    // With connectors on both sides of the foot, the lower floor runs on beneath the flight, so a
    // tap inside the bounds can mean that floor instead of the steps.
    if (flight->bottomLeftConnector && flight->bottomRightConnector) {
        const Vector2 g = desiredGoal.GoalPosition();
        const Bounds& b = flight->bounds;
        const float x0 = flight->xDirDownUp == -1 ? MaxX(b) : MinX(b);
        const float y0 = MinY(b);
        // Distance from the foot in the rising direction minus height above the foot, which is 0
        // on a slope of 45 degrees. With the foot at (0, 0) rising right, a tap at (3, 1) gives 2
        // and lies under the flight, while (2, 2) gives 0 and means the steps. The factor
        // xDirDownUp mirrors this for flights rising left.
        const float below = (g.x - x0) * static_cast<float>(flight->xDirDownUp) - (g.y - y0);
        if (below > 0.7f) {
            const bool risesRight = flight->xDirDownUp >= 1;
            // The start is a floor tile, one row below the flight's first tile and beside it. That
            // is why the result is raised by one tile to reach the row she walks in.
            TileScript* start = TileAt(flight->firstTileIndex, Vector2(risesRight ? -1.0f : 1.0f, -1.0f));
            TileScript* desired = TileUnder(g);
            TileGroupScript* connector = risesRight ? flight->bottomRightConnector.Get() : flight->bottomLeftConnector.Get();
            const Vector2 r = FindHorizontalEndGoal(start, desired, connector);
            return Vector2(r.x, r.y + kTile);
        }
    }
    return FindStairEndPointOppositeOfMC(flight, mcTile);
}

// Starts from the tapped position and corrects only what the case calls for, so a branch that
// finds no connector or end tile leaves the tap's value in place. The result is both stored in
// endGoal and returned.
Vector2 MC_PathFinder::FindEndGoalOutsideStairBounds(TileScript* t, TileScript* stand, StairGroupScript* flight)
{
    const Bounds& b = flight->bounds;
    const Vector2 tp = Pos(t);
    Log("FindEndGoalOutsideStairBounds " + Text(tp) + " touchTile " + t->name());
    TileGroupScript* topLeft = flight->topLeftConnector.Get();
    TileGroupScript* topRight = flight->topRightConnector.Get();
    TileGroupScript* bottomLeft = flight->bottomLeftConnector.Get();
    TileGroupScript* bottomRight = flight->bottomRightConnector.Get();
    const int xDir = flight->xDirDownUp;
    TileGroupScript* floor = nullptr;
    endGoal = tp;

    if (tp.x < MinX(b)) {
        Log("Touched is left of stairs");
        // The lower floor is the default. The upper one is used when it is the only one on this
        // side, or when the tap is above the flight and either she stands in that floor's row or
        // the tap is within its x range.
        float level = MinY(b);
        floor = bottomLeft;
        if (topLeft && bottomLeft) {
            if (tp.y > MaxY(b) && (IsOnSameFloor(stand, topLeft->GetLeftEndTile()) || TouchIsInsideBounds(topLeft, t))) {
                level = MaxY(b);
                floor = topLeft;
            }
        } else if (topLeft) {
            level = MaxY(b);
            floor = topLeft;
        }
        // Half a tile leads from the edge of the bounds to the centre of the row she walks in.
        // With tiles of size 1 and bounds from 2 to 4, this gives 2.5 for the lower floor and 4.5
        // for the upper.
        endGoal.y = level + kHalfTile;
        if (floor) {
            const Vector2 end = floor->GetLeftWalkableEndGoal();
            if (tp.x < MinX(floor->bounds) && tp.x < end.x) endGoal.x = end.x;
        }
    } else if (tp.x > MaxX(b)) {
        Log("touch is right of stairs");
        float level = MinY(b);
        floor = bottomRight;
        if (topRight && bottomRight) {
            if (tp.y > MaxY(b)) {
                Log("Top of stairs");
                if (IsOnSameFloor(stand, topRight->GetLeftEndTile()) || TouchIsInsideBounds(topRight, t)) {
                    level = MaxY(b);
                    floor = topRight;
                }
            } else {
                Log("below of stairs");
            }
        } else if (topRight) {
            level = MaxY(b);
            floor = topRight;
        }
        endGoal.y = level + kHalfTile;
        if (floor) {
            const Vector2 end = floor->GetRightWalkableEndGoal();
            // The x is pulled back only when the tap lies beyond both the floor's bounds and its
            // walkable end; otherwise the tapped column stays.
            if (tp.x > MaxX(floor->bounds) && tp.x > end.x) endGoal.x = end.x;
        }
    } else {
        Log("Touch x inside bounds and y outside bounds");
        if (tp.y > MaxY(b) - kHalfTile) {
            Log("Touch over stair bounds");
            TileScript* top = flight->TopStep();
            // A connector on the side the flight rises from means that the upper floor extends
            // over the steps, so the tapped column can be reached up there. Otherwise she goes to
            // the landing at the other end: down if she is on the top step's row and the foot has
            // a connector, else up.
            if ((xDir >= 1 && topLeft) || (xDir < 0 && topRight)) {
                endGoal.y = MaxY(b) + kHalfTile;
            } else if (top && Mathf::Approximately(Pos(stand).y, Pos(top).y) &&
                       ((xDir >= 1 && bottomLeft) || (xDir < 0 && bottomRight))) {
                if (TileScript* landing = BottomLanding(flight)) endGoal = Pos(landing);
            } else {
                Log("Should stop on top of stairs");
                if (TileScript* landing = TileAt(flight->lastTileIndex, Vector2(static_cast<float>(xDir), 1.0f)))
                    endGoal = Pos(landing);
            }
        } else {
            Log("Touch below stairs inside x bounds below y bounds xDir " + std::to_string(xDir));
            const float standY = Pos(stand).y;
            auto raisedEnd = [](TileScript* end) { return Vector2(Pos(end).x, Pos(end).y + kTile); };
            // A connector at the foot on the rising side means that the lower floor passes under
            // the flight, so she walks there in the tapped column. Without it she is sent to the
            // other end of the flight, and a flight with direction 0 leaves the goal at the tap.
            if ((xDir >= 1 && bottomRight) || (xDir < 0 && bottomLeft)) {
                endGoal.y = MinY(b) + kHalfTile;
            } else if (xDir == 0) {
            } else if (xDir > 0 && standY < MaxY(b)) {
                // She is below the top, so the goal is up: in the tapped column if the upper floor
                // covers the flight, else above the nearest tile of the floor beyond the top.
                if (topLeft)
                    endGoal.y = flight->TopYPos() + kHalfTile;
                else if (TileScript* end = topRight ? topRight->GetLeftEndTile() : nullptr)
                    endGoal = raisedEnd(end);
                else
                    Console::LogWarning(kFilter, "Stairs need either topRight or topLeftConnector");
            } else if (xDir > 0) {
                // She is at the top or higher, so the goal is down, above the tile of the lower
                // floor that is nearest to the foot.
                if (TileScript* end = bottomLeft ? bottomLeft->GetRightEndTile() : nullptr)
                    endGoal = raisedEnd(end);
                else
                    Console::LogWarning(kFilter, "Stairs have no bottom connectors " + flight->name());
            } else if (standY < MaxY(b)) {
                // Mirror image of the branches above for a flight rising left, with left and right
                // connectors and end tiles exchanged.
                if (topRight)
                    endGoal.y = flight->TopYPos() + kHalfTile;
                else if (TileScript* end = topLeft ? topLeft->GetRightEndTile() : nullptr)
                    endGoal = raisedEnd(end);
                else
                    Console::LogWarning(kFilter, "Stairs need either topRight or topLeftConnector");
            } else {
                if (TileScript* end = bottomRight ? bottomRight->GetLeftEndTile() : nullptr)
                    endGoal = raisedEnd(end);
                else
                    Console::LogWarning(kFilter, "Stairs have no bottoms connectors " + flight->name());
            }
        }
        floor = nullptr;
    }
    Log("Endground " + NameOf(floor) + " endGoal " + Text(endGoal));
    return endGoal;
}

Vector2 MC_PathFinder::FindStairEndPointOppositeOfMC(StairGroupScript* flight, TileScript* mcTile)
{
    // Compares her centre with the upper edge of the flight. With that edge at 4, she is sent to
    // the top from 2.5 and to the bottom from 4.5. Without a tile for her the bottom is chosen.
    if (mcTile && MaxY(flight->bounds) - Pos(mcTile).y > 0.0f) return MC_GoalOnTopOfStairs(flight);
    return MC_GoalOnBottomOfStairs(flight);
}

// Computes the same place as TopLanding, but from the step's position, so it needs no tile there.
// Without a top step the current endGoal stays.
Vector2 MC_PathFinder::MC_GoalOnTopOfStairs(StairGroupScript* flight)
{
    TileScript* top = flight->TopStep();
    if (!top) return endGoal;
    const Vector2 p = Pos(top);
    return Vector2(p.x + static_cast<float>(flight->xDirDownUp) * kTile, p.y + kTile);
}

Vector2 MC_PathFinder::MC_GoalOnBottomOfStairs(StairGroupScript* flight)
{
    TileScript* bottom = flight->BottomStep();
    if (!bottom) return endGoal;
    const Vector2 p = Pos(bottom);
    return Vector2(p.x - static_cast<float>(flight->xDirDownUp) * kTile, p.y);
}

// Compares x alone, with both edges included; height must be checked by the caller.
bool MC_PathFinder::TouchIsInsideBounds(TileGroupScript* groundGroup, TileScript* touchTile)
{
    if (!groundGroup || !touchTile) return false;
    const Bounds& b = SpanBounds(groundGroup);
    const float x = Pos(touchTile).x;
    return MinX(b) <= x && x <= MaxX(b);
}

// Two tiles count as being on one floor when their indexes share a row, even with a gap between
// them. A missing guide or tile gives false.
bool MC_PathFinder::IsOnSameFloor(TileScript* tile1, TileScript* tile2)
{
    TileMapGuide* guide = Guide();
    return guide && tile1 && tile2 && guide->IsIndexesInSameRow(tile1->tileIndex, tile2->tileIndex);
}

void MC_PathFinder::AddAllConnectors(TileGroupScript* tileGroup, std::vector<TileGroupScript*>& list)
{
    // The list doubles as the record of visited groups. Connectors can lead back to where they
    // came from, and without this test the recursion would not end. A group already in the list at
    // the first call is not followed.
    if (!tileGroup || std::find(list.begin(), list.end(), tileGroup) != list.end()) return;
    list.push_back(tileGroup);
    for (const Handle<TileGroupScript>& connector : tileGroup->Connectors()) AddAllConnectors(connector.Get(), list);
}

void MC_PathFinder::PrintAllGoals(TileMapGuide* tmg, const MC_Path& path)
{
    for (Vector2 goal : path.goals) {
        TileScript* tile = tmg ? tmg->GetTileAtPosition(Vector3(goal.x, goal.y, 0.0f)) : nullptr;
        Log("Path goal " + NameOf(tile));
    }
}
