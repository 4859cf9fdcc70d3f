/*
 * Checks how neighbouring floors and standable top steps in one row are joined into a walkable
 * span, and how spans are merged or refused. The tests lay tiles on the map, let Scan build the
 * groups, and then read the spans or ask the map to build or connect them. Edge sides steer the
 * result: a Right edge ends a floor during the scan, and clearing it afterwards lets
 * CreateWalkableGroups pair the two floors. Groups and spans point at each other, so several tests
 * check both directions.
 */
#include "space/tiles/TileFixture.h"

namespace {

using Edge = TileScript::EdgeSide;

} // namespace

TEST_F(TileMapTest, AFloorAStandableTopStepAndAFloorMakeOneSpan)
{
    // Floor 100..102, the standable top step 103 of a flight from 54, floor 104..106: one row.
    Floor(100, 102);
    Step(54);
    Step(103, true);
    Floor(104, 106);
    Scan();
    const auto walkables = Walkables();
    ASSERT_EQ(walkables.size(), 1u);
    WalkableGroup* span = walkables.front();
    // The end tiles come from the outermost groups, while the stair group in the middle only adds
    // its top step to the row.
    EXPECT_EQ(span->leftEndTile.Get(), map->TileAt(100));
    EXPECT_EQ(span->rightEndTile.Get(), map->TileAt(106));
    ASSERT_EQ(span->groups.size(), 3u);
    EXPECT_EQ(span->groups[0].Get(), Group("GroundGroup_100"));
    // The stair group carries the index of its lowest step, 54, although the tile that joins the
    // row is 103.
    EXPECT_EQ(span->groups[1].Get(), Group("StairGroup_54"));
    EXPECT_EQ(span->groups[2].Get(), Group("GroundGroup_104"));
    for (const auto& g : span->groups) EXPECT_EQ(g->walkableGroup.Get(), span);
    EXPECT_EQ(span->GetLeftGoal(), map->TileAt(100)->transform().position().xy());
    // A group in the middle or at the far right answers with the end of the whole span, not with
    // its own first tile.
    EXPECT_EQ(Group("GroundGroup_104")->GetLeftWalkableEndGoal(), span->GetLeftGoal());
    EXPECT_TRUE(span->ContainsTile(map->TileAt(103)));
    // 107 lies one cell past the right end at 106, so this checks that the end is not overshot.
    EXPECT_FALSE(span->ContainsTile(guide->GetTileAtIndex(107)));
}

TEST_F(SmallMap, SpansNeedTwoGroupsInOneRow)
{
    // Each case runs on the same map, so the loop below has to clear the tiles and spans of one
    // case before the next.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> floors; // first and last tile of each floor
        Edge edgeAtSecondFloorStart;
        std::size_t spans;
    };
    const Case cases[] = {
        {"one floor is no span", {{8, 12}}, Edge::None, 0},
        // 7 is the last cell of row 0 and 8 the first of row 1: never a pair.
        {"across a row end", {{5, 7}, {8, 10}}, Edge::None, 0},
        {"an edge between the floors", {{16, 17}, {18, 19}}, Edge::Left, 0},
        {"two floors side by side", {{24, 25}, {26, 28}}, Edge::None, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [from, to] : c.floors) Floor(from, to);
        // Split the run into its floors: a floor ends after its edge Right.
        if (c.floors.size() == 2) {
            // Both edges must be set before Scan, which would otherwise see one continuous run,
            // such as 24 to 28, and build a single group that cannot make a span.
            map->TileAt(c.floors[0].second)->edgeSide = Edge::Right;
            map->TileAt(c.floors[1].first)->edgeSide = c.edgeAtSecondFloorStart;
        }
        Scan();
        // A Right edge between floors forbids the pair; take it away again as a side gate does.
        if (c.floors.size() == 2) map->TileAt(c.floors[0].second)->RemoveRightEdge();
        // The scan saw the floors divided, so the spans have to be built again now that the edge
        // is gone.
        map->CreateWalkableGroups();
        EXPECT_EQ(Walkables().size(), c.spans);
        for (WalkableGroup* w : Walkables()) DestroyImmediate(w);
        // Counting down keeps the remaining indices valid while children are removed at once.
        for (int i = tilesObject->childCount() - 1; i >= 0; --i) DestroyImmediate(tilesObject->GetChild(i));
    }
}

TEST_F(TileMapTest, MergingTwoSpansMakesOneAndDropsTheOldOnesAfterTheFrame)
{
    // Span 1: floors 100..101 and 102..103; span 2: floors 106..107 and 108..109 (edges Right split
    // the runs and are removed again so the floors pair up).
    for (int from : {100, 102, 106, 108}) {
        Floor(from, from + 1);
        map->TileAt(from + 1)->edgeSide = Edge::Right;
    }
    Scan();
    // Only the edges inside each pair are cleared. 103 keeps its Right edge, and cells 104 and 105
    // are empty, so two separate spans remain.
    for (int i : {101, 107}) map->TileAt(i)->edgeSide = Edge::None;
    map->CreateWalkableGroups();
    ASSERT_EQ(Walkables().size(), 2u);
    auto* a = Group("GroundGroup_102");
    auto* b = Group("GroundGroup_106");
    WalkableGroup* oldA = a->walkableGroup.Get();
    WalkableGroup* oldB = b->walkableGroup.Get();
    // The right group is passed first, yet the merged span must still run from 100 to 109.
    map->ConnectWalkableGroup(b, a);
    // The old spans are still there until the frame ends; counting them before this would find
    // more than one.
    engine.Frame();
    const auto walkables = Walkables();
    ASSERT_EQ(walkables.size(), 1u);
    WalkableGroup* merged = walkables.front();
    // The old pointers are only compared here, never read, because their objects are gone by now.
    EXPECT_NE(merged, oldA);
    EXPECT_NE(merged, oldB);
    EXPECT_EQ(merged->leftEndTile.Get(), map->TileAt(100));
    EXPECT_EQ(merged->rightEndTile.Get(), map->TileAt(109));
    EXPECT_EQ(merged->groups.size(), 4u);
    EXPECT_EQ(merged->gizmoColor, Color(0, 1, 0, 1));
    for (int first : {100, 102, 106, 108}) EXPECT_EQ(Group("GroundGroup_" + std::to_string(first))->walkableGroup.Get(), merged);
}

TEST_F(TileMapTest, MergingTwoFloorsOfOneSpanOutsideAFrameRebuildsItOnce)
{
    for (int from : {100, 102}) {
        Floor(from, from + 1);
        map->TileAt(from + 1)->edgeSide = Edge::Right;
    }
    Scan();
    map->TileAt(101)->edgeSide = Edge::None;
    map->CreateWalkableGroups();
    ASSERT_EQ(Walkables().size(), 1u);
    auto* a = Group("GroundGroup_100");
    auto* b = Group("GroundGroup_102");
    ASSERT_EQ(a->walkableGroup.Get(), b->walkableGroup.Get());
    // Both groups already belong to the same span, so its groups must not be collected twice.
    map->ConnectWalkableGroup(a, b); // outside a frame the old span is destroyed at once
    const auto walkables = Walkables();
    ASSERT_EQ(walkables.size(), 1u);
    WalkableGroup* merged = walkables.front();
    EXPECT_EQ(merged->leftEndTile.Get(), map->TileAt(100));
    EXPECT_EQ(merged->rightEndTile.Get(), map->TileAt(103));
    ASSERT_EQ(merged->groups.size(), 2u) << "each floor once";
    EXPECT_EQ(merged->groups[0].Get(), a);
    EXPECT_EQ(merged->groups[1].Get(), b);
    for (auto* g : {a, b}) EXPECT_EQ(g->walkableGroup.Get(), merged);
}

TEST_F(TileMapTest, TheNearestFloorIsTheOneWithTheNearerEnd)
{
    // Floor A spans x 0 to 6 (cells 744..748), floor B x 7.2 to 12 (750..753); a span holds both.
    Floor(744, 748);
    Floor(750, 753);
    Scan();
    auto* a = Group<GroundGroupScript>("GroundGroup_744");
    auto* b = Group<GroundGroupScript>("GroundGroup_750");
    ASSERT_TRUE(a && b);
    // Cell 749 is empty at the scan, which parts the floors, so the span over both is put together
    // by hand.
    auto* span = tilesObject->AddComponent<WalkableGroup>();
    span->SetEndTiles(map->TileAt(744), map->TileAt(753));
    span->groups = {a, b};
    TileScript* between = Ground(749);
    between->transform().SetPosition({7.0f, 0.6f, 0.0f});
    // The distance is taken to the nearer end of each floor: at x 7, B begins at 7.2 and A ends at
    // 6. At 6.3 the distances are 0.9 and 0.3, so A wins. At 20 the tile is beyond the span's end
    // at 12.
    EXPECT_EQ(span->FindNearstGroundGroup(between), b) << "B is 0.2 away, A 1";
    between->transform().SetPosition({6.3f, 0.6f, 0.0f});
    EXPECT_EQ(span->FindNearstGroundGroup(between), a);
    between->transform().SetPosition({20.0f, 0.6f, 0.0f});
    EXPECT_EQ(span->FindNearstGroundGroup(between), nullptr) << "outside the span";
}

TEST_F(TileMapTest, JoiningTilesRefusesWhatCannotBeJoined)
{
    Floor(100, 101);
    Step(55);
    Step(104, true);
    Scan();
    TileScript* floorEnd = map->TileAt(101);
    TileScript* topStep = map->TileAt(104);
    // Cells 102 and 103 lie between the two, so they are not neighbours although both can be stood
    // on.
    map->ConnectWalkableTiles(floorEnd, topStep);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ConnectWalkableTiles Tiles must be neighbours tileLeft Ground_101 tileRight Stairs_104"));
    map->ConnectWalkableTiles(map->TileAt(100), floorEnd);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ConnectWalkableTiles IsInSameTileGroup"));
    // 55 is a lower step that cannot be stood on, and that is the reason to be logged although it
    // is not next to 101 either.
    map->ConnectWalkableTiles(floorEnd, map->TileAt(55));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ConnectWalkableTiles cannot stand on both"));
    // A refused join must leave nothing behind: no span, and no reference to one in the group.
    EXPECT_TRUE(Walkables().empty());
    EXPECT_FALSE(Group("GroundGroup_100")->walkableGroup);
}
