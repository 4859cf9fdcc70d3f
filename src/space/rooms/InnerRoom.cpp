/*
 * Swaps the outside and inside images of a small room and reshapes the strip of floor under it, so
 * that the walkable floor ends at its walls while the heroine is inside. Start has to run first:
 * it stores the tile indices of the strip and their outside edge sides. Enter overwrites the edges
 * in the tiles themselves, and Exit puts them back from that stored list. Both have the tile map
 * build its walkable groups again, and isInInnerRoom tells ChangeRoom which of the two comes next.
 */
#include "space/rooms/InnerRoom.h"

#include "core/fade/FadeTool.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "core/shared/Shared.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/TileGroupScript.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/WalkableGroup.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(InnerRoom);

void InnerRoom::Describe(FieldTable<InnerRoom>& t)
{
    t.Field("sizeInTiles", &InnerRoom::sizeInTiles);
    t.Field("enterPoint", &InnerRoom::enterPoint);
    t.Field("exitPoint", &InnerRoom::exitPoint);
    t.Field("doorToRoom", &InnerRoom::doorToRoom);
    t.Field("fadeTimeOnEnterAndExit", &InnerRoom::fadeTimeOnEnterAndExit, ContentRanges::kSeconds);
    t.Field("exteriorImages", &InnerRoom::exteriorImages);
    t.Method("ChangeRoom", &InnerRoom::ChangeRoom);
    t.Method("Enter", &InnerRoom::Enter);
    t.Method("Exit", &InnerRoom::Exit);
    t.Validate([](const InnerRoom& r, ContentIssues& issues) {
        if (r.sizeInTiles.x < 1.0f || r.sizeInTiles.y < 1.0f || r.sizeInTiles.x > 64.0f || r.sizeInTiles.y > 64.0f)
            issues.Error("sizeInTiles", "must be 1 to 64 tiles on each side");
    });
}

TileMapGuide* InnerRoom::Guide()
{
    if (guideForTests_) return guideForTests_.Get();
    ::GameLayer* layer = GameLayer();
    return layer ? layer->TileMapGuide<TileMapGuide>() : nullptr;
}

void InnerRoom::Start()
{
    exterior = gameObject()->Find("Images/Exterior");
    interior = gameObject()->Find("Images/Interior");
    TileMapGuide* guide = Guide();
    GameObject* centreMark = gameObject()->FindChild("RoomBorderCenter");
    // The images are already found here: without a guide or a centre mark they still fade, while
    // groundIDs stays empty and no tile is changed.
    if (!guide || !centreMark) return;
    // Fractions are cut off, so 2.9 counts as 2 tiles.
    const int w = static_cast<int>(sizeInTiles.x);
    const int h = static_cast<int>(sizeInTiles.y);
    Vector3 c = guide->GetTilePositionAt(centreMark->transform().position(), Vector2(0.0f, 0.0f));
    // An even count has its middle on the border between two tiles, hence the half-tile shift. A
    // width of 4 covers the mark's own tile, one to its left and two to its right.
    if (w % 2 == 0) c.x += Shared::halfTileSize;
    if (h % 2 == 0) c.y += Shared::halfTileSize;
    bounds = Bounds(Vector3(c.x, c.y, 0.0f), Vector3(w * Shared::tileSize, h * Shared::tileSize, 0.0f));
    // The middle of the leftmost cell in the row just below the area: half a tile in from the left
    // edge and half a tile under the bottom edge. With a width of 3 that is one tile left of the
    // centre.
    const Vector3 floorCell(bounds.min().x + Shared::halfTileSize, bounds.min().y - Shared::halfTileSize, c.z);
    const int first = guide->GetIndexFromPosition(floorCell);
    // Cleared first, so that running Start again does not double the row.
    groundIDs.clear();
    exteriorEdgeSides.clear();
    for (int i = 0; i < w; ++i) {
        // Relies on the guide numbering the tiles of a row one after another from left to right.
        // An index without a tile is stored too, with edge None, so that entry i of both lists
        // means the same cell.
        groundIDs.push_back(first + i);
        TileScript* tile = guide->GetTileAtIndex(first + i);
        exteriorEdgeSides.push_back(tile ? tile->edgeSide : TileScript::EdgeSide::None);
    }
}

void InnerRoom::ChangeRoom()
{
    if (isInInnerRoom) Exit();
    else Enter();
}

void InnerRoom::Enter()
{
    // Turned before the rest, so that whatever asks IsInside during the icon updates below already
    // gets the new state.
    isInInnerRoom = true;
    if (exterior) {
        Shared::FadeOutChildrenWithFadeTool(&exterior->transform(), fadeTimeOnEnterAndExit, 0.0f, 1.0f);
        for (const Handle<FadeTool>& tool : exteriorImages)
            if (tool) tool->StartFadeOut({}, fadeTimeOnEnterAndExit);
    }
    if (interior) Shared::FadeInChildrenWithFadeTool(&interior->transform(), fadeTimeOnEnterAndExit, 0.0f, 1.0f);

    ChangeToInteriorGround();
    ::GameLayer* layer = GameLayer();
    if (ILayerItems* items = layer ? layer->Items() : nullptr) items->UnactivateItems();
    for (ILayerSceneItem* item : GetSceneItems()) item->UpdateAndShowIcon();
    if (ILayerSceneItem* door = DoorItem()) door->UpdateAndShowIcon();
}

void InnerRoom::ChangeToInteriorGround()
{
    TileMapGuide* guide = Guide();
    ::TileMap* map = guide ? guide->TileMap() : nullptr;
    if (!guide) return;
    std::vector<TileGroupScript*> groups;
    const int n = static_cast<int>(groundIDs.size());
    for (int i = 0; i < n; ++i) {
        TileScript* tile = guide->GetTileAtIndex(groundIDs[i]);
        if (!tile) continue;
        // A row of four becomes Left, None, None, Right. The inner tiles are reset as well, since
        // an outside edge left in the middle would split the floor.
        tile->edgeSide = i == 0 ? TileScript::EdgeSide::Left : (i == n - 1 ? TileScript::EdgeSide::Right : TileScript::EdgeSide::None);
        TileGroupScript* group = tile->GetTileGroup();
        // Each group is kept once, in order from left to right, because the joining below links
        // each one to the one before it.
        if (group && std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
    }
    if (!map) return;
    // A span running on past the walls would let her path go on past them: the spans are built
    // again with the walls in place before the row's groups are joined.
    map->CreateWalkableGroups();
    // Groups A, B and C are joined as A with B, then B with C. With a single group there is
    // nothing to join.
    for (size_t i = 1; i < groups.size(); ++i) map->ConnectWalkableGroup(groups[i - 1], groups[i]);
}

void InnerRoom::Exit()
{
    isInInnerRoom = false;
    if (interior) Shared::FadeOutChildrenWithFadeTool(&interior->transform(), fadeTimeOnEnterAndExit, 0.0f, 1.0f);
    if (exterior) {
        Shared::FadeInChildrenWithFadeTool(&exterior->transform(), fadeTimeOnEnterAndExit, 0.0f, 1.0f);
        for (const Handle<FadeTool>& tool : exteriorImages)
            if (tool) tool->StartFadeIn(false, {}, fadeTimeOnEnterAndExit);
    }
    ChangeToExteriorGround();
    for (ILayerSceneItem* item : GetSceneItems()) item->HideIcon();
    LevelContext* context = LevelContext::Current();
    ILayerHeroine* mc = context ? context->Heroine<ILayerHeroine>() : nullptr;
    ::GameLayer* layer = GameLayer();
    ILayerItems* items = layer ? layer->Items() : nullptr;
    // Her tile is looked up only after the floor is rebuilt, and its index is read after that; the
    // other way round the items would be checked against the tile she had before.
    if (mc) mc->UpdateCurrentTile();
    if (mc && items) items->UpdateCurrentIndexBeginSelected(mc->GetCurrentTileIndex(), true);
}

void InnerRoom::ChangeToExteriorGround()
{
    TileMapGuide* guide = Guide();
    if (!guide || groundIDs.empty()) return;
    // The merged group is reached through the first tile's group, so it has to be read before the
    // loop below clears those pointers.
    TileScript* firstTile = guide->GetTileAtIndex(groundIDs[0]);
    TileGroupScript* firstGroup = firstTile ? firstTile->GetTileGroup() : nullptr;
    WalkableGroup* merged = firstGroup ? firstGroup->walkableGroup.Get() : nullptr;
    for (size_t i = 0; i < groundIDs.size(); ++i) {
        TileScript* tile = guide->GetTileAtIndex(groundIDs[i]);
        if (!tile) continue;
        // Edge and group are restored tile by tile. Tiles that share a group reset the same
        // pointer more than once, which changes nothing.
        if (i < exteriorEdgeSides.size()) tile->edgeSide = exteriorEdgeSides[i];
        if (TileGroupScript* group = tile->GetTileGroup()) group->walkableGroup.Reset();
    }
    // Every group that still names the merged span lets go of it before it goes.
    if (merged) {
        for (const Handle<TileGroupScript>& group : merged->groups)
            if (group && group->walkableGroup.Get() == merged) group->walkableGroup.Reset();
        ::Destroy(merged);
    }
    // The outside edges are back: so are the spans across the row, which entering had cut at the
    // walls (without them she could no longer walk past the inner room).
    if (::TileMap* map = guide->TileMap()) map->CreateWalkableGroups();
}

std::vector<ILayerSceneItem*> InnerRoom::GetSceneItems() const { return gameObject()->GetComponentsInChildren<ILayerSceneItem>(false); }

ILayerSceneItem* InnerRoom::DoorItem() const
{
    GameObject* door = doorToRoom.Get();
    return door ? door->GetComponent<ILayerSceneItem>() : nullptr;
}

Vector2 InnerRoom::GetEnterPointToNextRoom() const
{
    // A point that is not set gives (0, 0).
    const GameObject* point = isInInnerRoom ? exitPoint.Get() : enterPoint.Get();
    return point ? point->transform().position().xy() : Vector2();
}
