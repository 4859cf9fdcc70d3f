/*
 * Handles a vertical run of climbable tiles as one group, known by the map indexes of its lowest
 * and highest tile. Indexes grow by the map width per row upwards, and both building the group and
 * listing its indexes rest on that. CreateClimbableGroup collects the run, then centres and sizes
 * the group around it; StartSubClass finds the end tiles again from the stored indexes, and the
 * point queries read those tiles or the group's children.
 */
#include "space/tiles/ClimbableGroupScript.h"

#include "core/fade/FadeTool.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"

HUSH_REGISTER_COMPONENT(ClimbableGroupScript);
HUSH_REGISTER_ENUM(ClimbableGroupScript::ClimbableType, {{"Ladder", ClimbableGroupScript::ClimbableType::Ladder},
                                                         {"LadderOnFence", ClimbableGroupScript::ClimbableType::LadderOnFence}});

void ClimbableGroupScript::Describe(FieldTable<ClimbableGroupScript>& t)
{
    TileGroupScript::Describe(t);
    t.Field("outlineFadeTool", &ClimbableGroupScript::outlineFadeTool);
    t.Field("topTile", &ClimbableGroupScript::topTile);
    t.Field("bottomTile", &ClimbableGroupScript::bottomTile);
    t.Field("drainOnRightSide", &ClimbableGroupScript::drainOnRightSide);
    t.Field("type", &ClimbableGroupScript::type);
}

void ClimbableGroupScript::StartSubClass()
{
    if (::TileMap* map = TileMap()) {
        topTile = map->TileAt(lastTileIndex);
        bottomTile = map->TileAt(firstTileIndex);
    }
}

std::vector<int> ClimbableGroupScript::GetArrayOfIndexes() const
{
    std::vector<int> out;
    auto* self = const_cast<ClimbableGroupScript*>(this);
    const ::TileMap* map = self->TileMap();
    const int w = map ? map->Width() : 0;
    // Without a map or a width there is no row step to divide by, so only the first index is
    // returned.
    if (w <= 0) return {firstTileIndex};
    // Both ends count: with w = 10, first 23 and last 53, 30 / 10 + 1 = 4 gives 23, 33, 43 and 53.
    const int count = (lastTileIndex - firstTileIndex) / w + 1;
    for (int i = 0; i < count; ++i) out.push_back(firstTileIndex + i * w);
    return out;
}

void ClimbableGroupScript::FlashOutlinesForWholeGroup()
{
    if (outlineFadeTool) {
        outlineFadeTool->Flash(1.0f);
        return;
    }
    TileGroupScript::FlashOutlinesForWholeGroup();
}

void ClimbableGroupScript::CreateClimbableGroup(int id, const std::vector<Handle<GameObject>>& tiles, Vector2 mapSize,
                                                GameObject* parent)
{
    gameObject()->SetName("DrainGroup_" + std::to_string(id));
    if (parent && gameObject()->parent() != parent) gameObject()->SetParent(parent, true);
    const int w = static_cast<int>(mapSize.x);
    std::vector<TileScript*> collected;
    firstTileIndex = id;
    lastTileIndex = id;
    // id is the lowest cell's index as well as the name suffix. The walk ends at the first cell
    // without a climbable tile, so climbable tiles beyond a gap are left out; w > 0 keeps a zero
    // width from visiting the same cell forever.
    for (int index = id; w > 0 && index >= 0 && index < static_cast<int>(tiles.size()); index += w) {
        GameObject* cell = tiles[static_cast<std::size_t>(index)].Get();
        TileScript* tile = cell ? cell->GetComponent<TileScript>() : nullptr;
        if (!tile || tile->type != TileScript::TileType::climbable) break;
        collected.push_back(tile);
        lastTileIndex = index;
    }
    if (collected.empty()) return;
    const Vector3 bottom = collected.front()->transform().position();
    const Vector3 top = collected.back()->transform().position();
    Vector3 world{bottom.x + (top.x - bottom.x) * 0.5f, top.y - (top.y - bottom.y) * 0.5f, 0.0f};
    Vector3 local = world;
    if (Transform* p = transform().parent()) {
        local = p->InverseTransformPoint(Vector3(world.x, world.y, p->position().z));
        local.z = 0.0f;
    }
    transform().SetLocalPosition(local);
    const Vector2 size = TileSizeInCoords();
    bounds.center = {transform().position().x, transform().position().y, bottom.z};
    // Tile positions are taken as centres, so half the count times the height reaches the outer
    // edges: three tiles of height 1 at y 2, 3 and 4 give centre 3 and half-height 1.5, from 1.5
    // to 4.5.
    bounds.extents = {size.x * 0.5f, size.y * static_cast<float>(collected.size()) * 0.5f, 0.0f};
    // Tiles join only after the group is placed; joined earlier, they would be dragged along by
    // the move.
    for (TileScript* tile : collected) tile->gameObject()->SetParent(gameObject(), true);
    topTile = collected.back();
    bottomTile = collected.front();
    if (::TileMap* map = TileMap()) map->SetSieblingIndexOnTileGroup(this);
}

Vector3 ClimbableGroupScript::TopStartPoint()
{
    ::TileMapGuide* guide = TileMapGuide();
    if (!topTile || !guide) return {};
    const int index = guide->GetTileIndexAtIndex(topTile->ResolvedIndex(), Vector2(drainOnRightSide ? 1.0f : -1.0f, 1.0f));
    return guide->getTilePositionAtIndex(index, topTile->transform().position().z);
}

Vector3 ClimbableGroupScript::BottomStartPoint() { return bottomTile ? bottomTile->transform().position() : Vector3(); }

Vector3 ClimbableGroupScript::GetStopPoint(Vector3 mcPosition, Vector3 moveGoalPos)
{
    const bool above = mcPosition.y > moveGoalPos.y;
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        const auto* tile = gameObject()->GetChild(i)->GetComponent<TileClimbable>();
        if (!tile || !tile->isIntersection) continue;
        const float y = tile->transform().position().y;
        // Going down from y 5 to a goal at 2 accepts an intersection at or below 2; going up or
        // staying level accepts one at or above the goal. The first match in child order wins, and
        // a zero vector means there was none.
        if (above ? y <= moveGoalPos.y : y >= moveGoalPos.y) return tile->transform().position();
    }
    return {};
}
