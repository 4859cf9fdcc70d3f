/*
 * Finds the stretches of neighbouring tiles that can be walked as one and answers where such a
 * span ends, whether a tile lies in it and which of its floors is nearest. CreateWalkableGroups
 * rebuilds the spans from the grid, testing one neighbouring pair at a time with
 * IsTilesOnSameWalkablePlatform; the Connect methods later join groups or spans into a larger one.
 * Both routes call SetEndTiles, which derives the bounds the queries rely on, and then link both
 * ways: the span lists its groups and each group points back at it. A rebuild destroys joined
 * spans too, so joins have to follow it.
 */
#include "space/tiles/WalkableGroup.h"

#include "core/shared/Shared.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/TileGroupScript.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"

#include <algorithm>
#include <cmath>

HUSH_REGISTER_COMPONENT(WalkableGroup);

int WalkableGroup::count = 0;

namespace {

// Sets spans made by a merge apart from the red and blue ones of a rebuild.
const Color kMergedColor{0.0f, 1.0f, 0.0f, 1.0f};

std::string Names(const TileScript* left, const TileScript* right)
{
    return "tileLeft " + (left ? left->name() : std::string("null")) + " tileRight " +
           (right ? right->name() : std::string("null"));
}

// One side of a merge: the group's whole span goes into members (and the span into spent) when it
// has one, else the group alone. Returns the side's end index: the span's end tile's, `end` for a
// span without that end tile, ownEnd for a lone group.
int TakeMergeSide(TileGroupScript* group, bool leftSide, int end, int ownEnd,
                  std::vector<Handle<TileGroupScript>>& members, std::vector<WalkableGroup*>& spent)
{
    // Nothing on the group or its span is changed here, so the caller can still give up the merge.
    // Example for the left side: a lone floor with tiles 10 to 14 adds itself and returns 10; if
    // it belongs to a span that starts at tile 4, all of that span's groups are added and 4 is
    // returned.
    WalkableGroup* w = group->walkableGroup.Get();
    if (!w) {
        members.emplace_back(group);
        return ownEnd;
    }
    const Handle<TileScript>& endTile = leftSide ? w->leftEndTile : w->rightEndTile;
    if (endTile) end = endTile->ResolvedIndex();
    members.insert(members.end(), w->groups.begin(), w->groups.end());
    spent.push_back(w);
    return end;
}

// Replaces the spent spans with one span over members between the tiles at both indexes. An end
// index without a tile would leave a span without an end: the merge is refused instead (logged
// under caller).
void MakeMergedSpan(const TileMap& map, GameObject* tilesObject, const std::vector<Handle<TileGroupScript>>& members,
                    const std::vector<WalkableGroup*>& spent, int leftIndex, int rightIndex, const char* caller)
{
    // Both end tiles are looked up before anything is written, so a refused merge leaves the old
    // spans and their groups as they were.
    TileScript* leftTile = map.TileAt(leftIndex);
    TileScript* rightTile = map.TileAt(rightIndex);
    if (!leftTile || !rightTile) {
        Console::LogWarning("Path", std::string(caller) + " no tile at index " +
                                        std::to_string(leftTile ? rightIndex : leftIndex));
        return;
    }
    auto* walkable = tilesObject->AddComponent<WalkableGroup>();
    walkable->SetEndTiles(leftTile, rightTile);
    // Has to follow SetEndTiles, which sets the red or blue colour itself.
    walkable->gizmoColor = kMergedColor;
    walkable->groups = members;
    // The groups are moved to the new span before the old spans are destroyed, so none is left
    // pointing at a destroyed one.
    for (auto& g : members)
        if (g) g->walkableGroup = walkable;
    for (WalkableGroup* w : spent) Destroy(w);
}

} // namespace

void WalkableGroup::Describe(FieldTable<WalkableGroup>& t)
{
    t.Field("leftEndTile", &WalkableGroup::leftEndTile);
    t.Field("rightEndTile", &WalkableGroup::rightEndTile);
    t.Field("groups", &WalkableGroup::groups);
    t.Field("bounds", &WalkableGroup::bounds);
    t.Field("gizmoColor", &WalkableGroup::gizmoColor);
}

// Bounds are computed only here, so changing an end tile directly leaves them stale. With a half
// size of 0.6, end tiles at x 3.0 and 6.6 give a box from 2.4 to 7.2: centre 4.8, extent 2.4.
void WalkableGroup::SetEndTiles(TileScript* left, TileScript* right)
{
    leftEndTile = left;
    rightEndTile = right;
    const float half = Shared::halfTileSize;
    const Vector3 l = left ? left->transform().position() : Vector3();
    // A missing right end falls back to the left position, which gives a box of one tile.
    const Vector3 r = right ? right->transform().position() : l;
    const Vector3 lo{l.x - half, l.y - half, 0.0f};
    const Vector3 hi{r.x + half, r.y + half, 0.0f};
    bounds.center = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, 0.0f};
    bounds.extents = {(hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f, 0.0f};
    gizmoColor = count % 2 == 0 ? Color(1.0f, 0.0f, 0.0f, 1.0f) : Color(0.0f, 0.0f, 1.0f, 1.0f);
    ++count;
}

Vector2 WalkableGroup::GetLeftGoal() const
{
    return leftEndTile ? leftEndTile->transform().position().xy() : Vector2();
}

Vector2 WalkableGroup::GetRightGoal() const
{
    return rightEndTile ? rightEndTile->transform().position().xy() : Vector2();
}

bool WalkableGroup::ContainsTile(const TileScript* tile) const
{
    if (!tile) return false;
    // A test of position, not of membership: a tile inside the box counts even if its group is not
    // in groups.
    return bounds.Contains2D(tile->transform().position().xy());
}

GroundGroupScript* WalkableGroup::FindNearstGroundGroup(const TileScript* tile) const
{
    if (!ContainsTile(tile)) return nullptr;
    const float x = tile->transform().position().x;
    GroundGroupScript* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& g : groups) {
        // Spans may also hold groups of other kinds, such as stairs or ladders; these are passed
        // over.
        auto* floor = dynamic_cast<GroundGroupScript*>(g.Get());
        if (!floor) continue;
        const Bounds& b = floor->bounds;
        // Measured to the floor's nearer end, even for a tile standing on that floor. For a tile
        // at x 7.8 between floors 0 to 6 and 8.4 to 12, the distances are 1.8 and 0.6, so the
        // second floor wins.
        const float d = std::min(std::fabs(b.min().x - x), std::fabs(b.max().x - x));
        if (!best || d < bestDistance) {
            best = floor;
            bestDistance = d;
        }
    }
    return best;
}

bool TileMap::IsTilesOnSameWalkablePlatform(int tileIndex)
{
    ::TileMapGuide* guide = TileMapGuide();
    // Indexes run on from one row to the next, so without this test the last cell of a row would
    // join the first cell of the following one.
    if (!guide || !guide->IsIndexesInSameRow(tileIndex, tileIndex + 1)) return false;
    const TileScript* left = TileAt(tileIndex);
    const TileScript* right = TileAt(tileIndex + 1);
    if (!left || !right) return false;
    // Only the edges that face each other part the two tiles; an edge on the far side of either
    // merely ends the span there.
    if (left->edgeSide == TileScript::EdgeSide::Right || left->edgeSide == TileScript::EdgeSide::Both) return false;
    if (right->edgeSide == TileScript::EdgeSide::Left || right->edgeSide == TileScript::EdgeSide::Both) return false;
    return left->CanStandOnTile() && right->CanStandOnTile();
}

void TileMap::CreateWalkableGroups()
{
    GameObject* tilesObject = TilesParent();
    if (!tilesObject) return;
    // Old spans go first, since the new ones are added to the same object and would otherwise be
    // collected with them.
    for (WalkableGroup* old : tilesObject->GetComponents<WalkableGroup>()) DestroyImmediate(old);
    const int n = static_cast<int>(tiles.size());
    int i = 0;
    while (i < n) {
        std::vector<Handle<TileGroupScript>> members;
        TileScript* leftEnd = nullptr;
        TileScript* rightEnd = nullptr;
        auto isMember = [&members](const TileGroupScript* g) {
            return std::any_of(members.begin(), members.end(), [g](const auto& m) { return m.Get() == g; });
        };
        // Each pass tests the pair at and at + 1. If tiles 10 to 14 join and 14 has a right edge,
        // the passes for 10 to 13 extend the span to 14, and the pass for 14 breaks with i at 15,
        // where the next run starts. No pair is skipped, and each outer pass uses up at least one
        // index, so the scan ends.
        while (i < n) {
            const int at = i++;
            if (!getTileAtIndex(at) || !IsTilesOnSameWalkablePlatform(at)) break;
            if (!leftEnd) {
                // Cannot be null: the pair test has just found tiles at both indexes.
                leftEnd = TileAt(at);
                if (TileGroupScript* g = leftEnd->GetTileGroup()) members.emplace_back(g);
            }
            // i has already moved on, so this is the right tile of the pair.
            rightEnd = TileAt(i);
            if (TileGroupScript* g = rightEnd->GetTileGroup(); g && !isMember(g)) members.emplace_back(g);
        }
        // A run within a single group gets no span, and that group is not given a walkableGroup
        // here.
        if (members.size() < 2) continue;
        auto* walkable = tilesObject->AddComponent<WalkableGroup>();
        walkable->SetEndTiles(leftEnd, rightEnd);
        walkable->groups = members;
        for (auto& m : members)
            if (m) m->walkableGroup = walkable;
    }
}

void TileMap::ConnectWalkableGroup(TileGroupScript* ground1, TileGroupScript* ground2)
{
    GameObject* tilesObject = TilesParent();
    if (!ground1 || !ground2 || !tilesObject) return;
    // Puts the two in grid order whichever way they are passed. For floors 10 to 14 and 15 to 20,
    // 10 < 20 keeps the first on the left; swapped, 15 < 14 fails and the other becomes left.
    TileGroupScript* left = ground1->firstTileIndex < ground2->lastTileIndex ? ground1 : ground2;
    TileGroupScript* right = left == ground1 ? ground2 : ground1;
    std::vector<Handle<TileGroupScript>> members;
    std::vector<WalkableGroup*> spent;
    const int leftIndex = TakeMergeSide(left, true, left->firstTileIndex, left->firstTileIndex, members, spent);
    const int rightIndex = TakeMergeSide(right, false, right->lastTileIndex, right->lastTileIndex, members, spent);
    MakeMergedSpan(*this, tilesObject, members, spent, leftIndex, rightIndex, "ConnectWalkableGroup");
}

void TileMap::ConnectWalkableTiles(TileScript* tileLeft, TileScript* tileRight)
{
    GameObject* tilesObject = TilesParent();
    if (!tileLeft || !tileRight || !tilesObject) return;
    // Tiles without a group pass this test, because IsInSameTileGroup is false for them; they are
    // turned away further down.
    if (tileLeft->IsInSameTileGroup(*tileRight)) {
        Console::LogWarning("Path", "ConnectWalkableTiles IsInSameTileGroup " + Names(tileLeft, tileRight));
        return;
    }
    if (!tileLeft->CanStandOnTile() || !tileRight->CanStandOnTile()) {
        Console::LogWarning("Path", "ConnectWalkableTiles cannot stand on both " + Names(tileLeft, tileRight));
        return;
    }
    TileGroupScript* leftGroup = tileLeft->GetTileGroup();
    TileGroupScript* rightGroup = tileRight->GetTileGroup();
    // Two floors are joined as wholes, before the neighbour test, so the given tiles need not
    // touch.
    if (dynamic_cast<GroundGroupScript*>(leftGroup) && dynamic_cast<GroundGroupScript*>(rightGroup)) {
        ConnectWalkableGroup(leftGroup, rightGroup);
        return;
    }
    if (tileRight->ResolvedIndex() != tileLeft->ResolvedIndex() + 1) {
        Console::LogWarning("Path", "ConnectWalkableTiles Tiles must be neighbours " + Names(tileLeft, tileRight));
        return;
    }
    // A standable tile without a group has no span to join: nothing to connect.
    if (!leftGroup || !rightGroup) {
        Console::LogWarning("Path", "ConnectWalkableTiles tile without a tile group " + Names(tileLeft, tileRight));
        return;
    }
    // The first check matters: two groups without a span hold equal, empty handles and must still
    // be joined.
    if (leftGroup->walkableGroup && leftGroup->walkableGroup == rightGroup->walkableGroup) {
        Console::Log("Path", "ConnectWalkableTiles tiles are already on Same walkable " + Names(tileLeft, tileRight));
        return;
    }
    // A lone floor joins with its whole length; any other lone group ends at the tile itself.
    const int leftTileIndex = tileLeft->ResolvedIndex();
    const int rightTileIndex = tileRight->ResolvedIndex();
    // Example: a lone floor with tiles 20 to 29 left of ladder tile 30 gives own ends 20 and 30,
    // so the new span runs from 20 to 30.
    const int leftOwnEnd = dynamic_cast<GroundGroupScript*>(leftGroup) ? leftGroup->firstTileIndex : leftTileIndex;
    const int rightOwnEnd = dynamic_cast<GroundGroupScript*>(rightGroup) ? rightGroup->lastTileIndex : rightTileIndex;
    std::vector<Handle<TileGroupScript>> members;
    std::vector<WalkableGroup*> spent;
    const int leftIndex = TakeMergeSide(leftGroup, true, leftTileIndex, leftOwnEnd, members, spent);
    const int rightIndex = TakeMergeSide(rightGroup, false, rightTileIndex, rightOwnEnd, members, spent);
    MakeMergedSpan(*this, tilesObject, members, spent, leftIndex, rightIndex, "ConnectWalkableTiles");
}
