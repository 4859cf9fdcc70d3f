#include "space/tiles/WalkableGroup.h"

#include "core/shared/Shared.h"
#include "platform/core/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/ComponentRegistry.h"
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

const Color kMergedColor{0.0f, 1.0f, 0.0f, 1.0f};

std::string Names(const TileScript* left, const TileScript* right)
{
    return "tileLeft " + (left ? left->name() : std::string("null")) + " tileRight " +
           (right ? right->name() : std::string("null"));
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

void WalkableGroup::SetEndTiles(TileScript* left, TileScript* right)
{
    leftEndTile = left;
    rightEndTile = right;
    const float half = Shared::halfTileSize;
    const Vector3 l = left ? left->transform().position() : Vector3();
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
    return bounds.Contains2D(tile->transform().position().xy());
}

GroundGroupScript* WalkableGroup::FindNearstGroundGroup(const TileScript* tile) const
{
    if (!ContainsTile(tile)) return nullptr;
    const float x = tile->transform().position().x;
    GroundGroupScript* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& g : groups) {
        auto* floor = dynamic_cast<GroundGroupScript*>(g.Get());
        if (!floor) continue;
        const Bounds& b = floor->bounds;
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
    if (!guide || !guide->IsIndexesInSameRow(tileIndex, tileIndex + 1)) return false;
    const TileScript* left = TileAt(tileIndex);
    const TileScript* right = TileAt(tileIndex + 1);
    if (!left || !right) return false;
    if (left->edgeSide == TileScript::EdgeSide::Right || left->edgeSide == TileScript::EdgeSide::Both) return false;
    if (right->edgeSide == TileScript::EdgeSide::Left || right->edgeSide == TileScript::EdgeSide::Both) return false;
    return left->CanStandOnTile() && right->CanStandOnTile();
}

void TileMap::CreateWalkableGroups()
{
    GameObject* tilesObject = TilesParent();
    if (!tilesObject) return;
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
        while (i < n) {
            const int at = i++;
            if (!getTileAtIndex(at) || !IsTilesOnSameWalkablePlatform(at)) break;
            if (!leftEnd) {
                leftEnd = TileAt(at);
                if (TileGroupScript* g = leftEnd->GetTileGroup()) members.emplace_back(g);
            }
            rightEnd = TileAt(i);
            if (TileGroupScript* g = rightEnd->GetTileGroup(); g && !isMember(g)) members.emplace_back(g);
        }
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
    TileGroupScript* left = ground1->firstTileIndex < ground2->lastTileIndex ? ground1 : ground2;
    TileGroupScript* right = left == ground1 ? ground2 : ground1;
    int leftIndex = left->firstTileIndex;
    int rightIndex = right->lastTileIndex;
    std::vector<Handle<TileGroupScript>> list;
    std::vector<WalkableGroup*> toRemove;
    if (WalkableGroup* w = left->walkableGroup.Get()) {
        if (w->leftEndTile) leftIndex = w->leftEndTile->ResolvedIndex();
        list.insert(list.end(), w->groups.begin(), w->groups.end());
        toRemove.push_back(w);
    } else {
        list.emplace_back(left);
    }
    if (WalkableGroup* w = right->walkableGroup.Get()) {
        if (w->rightEndTile) rightIndex = w->rightEndTile->ResolvedIndex();
        list.insert(list.end(), w->groups.begin(), w->groups.end());
        toRemove.push_back(w);
    } else {
        list.emplace_back(right);
    }
    TileScript* leftTile = TileAt(leftIndex);
    TileScript* rightTile = TileAt(rightIndex);
    // An end index without a tile would leave a span without an end: refuse the merge instead.
    if (!leftTile || !rightTile) {
        Console::LogWarning("Path", "ConnectWalkableGroup no tile at index " + std::to_string(leftTile ? rightIndex : leftIndex));
        return;
    }
    auto* walkable = tilesObject->AddComponent<WalkableGroup>();
    walkable->SetEndTiles(leftTile, rightTile);
    walkable->gizmoColor = kMergedColor;
    walkable->groups = list;
    for (auto& g : list)
        if (g) g->walkableGroup = walkable;
    for (WalkableGroup* w : toRemove) Destroy(w);
}

void TileMap::ConnectWalkableTiles(TileScript* tileLeft, TileScript* tileRight)
{
    GameObject* tilesObject = TilesParent();
    if (!tileLeft || !tileRight || !tilesObject) return;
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
    if (leftGroup->walkableGroup && leftGroup->walkableGroup == rightGroup->walkableGroup) {
        Console::Log("Path", "ConnectWalkableTiles tiles are already on Same walkable " + Names(tileLeft, tileRight));
        return;
    }
    std::vector<Handle<TileGroupScript>> list;
    std::vector<WalkableGroup*> toRemove;
    int leftIndex = tileLeft->ResolvedIndex();
    int rightIndex = tileRight->ResolvedIndex();
    if (WalkableGroup* w = leftGroup->walkableGroup.Get()) {
        if (w->leftEndTile) leftIndex = w->leftEndTile->ResolvedIndex();
        list.insert(list.end(), w->groups.begin(), w->groups.end());
        toRemove.push_back(w);
    } else {
        if (dynamic_cast<GroundGroupScript*>(leftGroup)) leftIndex = leftGroup->firstTileIndex;
        list.emplace_back(leftGroup);
    }
    if (WalkableGroup* w = rightGroup->walkableGroup.Get()) {
        if (w->rightEndTile) rightIndex = w->rightEndTile->ResolvedIndex();
        list.insert(list.end(), w->groups.begin(), w->groups.end());
        toRemove.push_back(w);
    } else {
        if (dynamic_cast<GroundGroupScript*>(rightGroup)) rightIndex = rightGroup->lastTileIndex;
        list.emplace_back(rightGroup);
    }
    TileScript* leftTile = TileAt(leftIndex);
    TileScript* rightTile = TileAt(rightIndex);
    if (!leftTile || !rightTile) {
        Console::LogWarning("Path", "ConnectWalkableTiles no tile at index " + std::to_string(leftTile ? rightIndex : leftIndex));
        return;
    }
    auto* walkable = tilesObject->AddComponent<WalkableGroup>();
    walkable->SetEndTiles(leftTile, rightTile);
    walkable->gizmoColor = kMergedColor;
    walkable->groups = list;
    for (auto& g : list)
        if (g) g->walkableGroup = walkable;
    for (WalkableGroup* w : toRemove) Destroy(w);
}
