/*
 * Checks how the scan joins stair and climbable tiles into flights and ladders, and what those
 * groups then report about their ends, bounds, connected floors and start points. The tests place
 * tiles on the fixture's 48-wide map, set directions and edges, and then call Scan(), which builds
 * the groups from the tiles as they stand. On that map +48 is the cell above, +49 the one up and
 * right, +47 the one up and left. A group is looked up by the index of its bottom or leftmost
 * tile.
 */
#include "space/tiles/TileFixture.h"

namespace {

using Edge = TileScript::EdgeSide;

Vector3 Pos(const TileScript* t) { return t->transform().position(); }

} // namespace

TEST_F(TileMapTest, FlightsTakeTheirDirectionFromTheRowAbove)
{
    struct Case {
        std::vector<int> steps;
        int authoredDir; // of the bottom step
        int xDirDownUp;
        int top;
    };
    // Steps 100, 149, 198 lie 48 + 1 apart and rise right. Steps 400, 447, 494 lie 48 - 1 apart
    // and rise left, although the bottom one is authored as 1. The lone step 700 has no step above
    // it, so its authored -1 stands.
    const Case cases[] = {
        {{100, 149, 198}, 1, 1, 198},
        {{400, 447, 494}, 1, -1, 494},
        {{700}, -1, -1, 700},
    };
    // The upper steps all start at 1, so in the left-rising flight the scan has to turn each step
    // to -1.
    for (const Case& c : cases)
        for (int i : c.steps) Step(i)->downToUpXDir = i == c.steps.front() ? c.authoredDir : 1;
    Scan();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps.front());
        auto* flight = Group<StairGroupScript>("StairGroup_" + std::to_string(c.steps.front()));
        ASSERT_NE(flight, nullptr);
        EXPECT_EQ(flight->gameObject()->tag(), "Stairs");
        EXPECT_EQ(TileIndexes(flight->gameObject()), c.steps);
        EXPECT_EQ(flight->firstTileIndex, c.steps.front());
        EXPECT_EQ(flight->lastTileIndex, c.top);
        EXPECT_EQ(flight->xDirDownUp, c.xDirDownUp);
        TileStairs* top = flight->TopStep();
        TileStairs* bottom = flight->BottomStep();
        ASSERT_TRUE(top && bottom);
        EXPECT_EQ(top->tileIndex, c.top);
        EXPECT_EQ(bottom->tileIndex, c.steps.front());
        for (int i : c.steps) EXPECT_EQ(map->getTileAtIndex(i)->GetComponent<TileStairs>()->downToUpXDir, c.xDirDownUp);
        // The top start lies half a cell (0.6) past the top step in the climbing direction, the
        // bottom start half a cell the opposite way.
        EXPECT_NEAR(flight->mcStartXTop, Pos(top).x + 0.6f * static_cast<float>(c.xDirDownUp), 1e-4f);
        EXPECT_NEAR(flight->mcStartXBottom, Pos(bottom).x - 0.6f * static_cast<float>(c.xDirDownUp), 1e-4f);
        const float rightmost = c.xDirDownUp == 1 ? Pos(top).x : Pos(bottom).x;
        EXPECT_NEAR(flight->bounds.max().x, rightmost + 0.6f, 1e-4f);
        EXPECT_NEAR(flight->bounds.min().y, Pos(bottom).y - 0.6f, 1e-4f);
        EXPECT_NEAR(flight->TopYPos(), Pos(top).y + 0.6f, 1e-4f);
        EXPECT_NEAR(flight->endYPos(-1), Pos(bottom).y - 0.6f, 1e-4f);
        EXPECT_EQ(flight->GetRightEndTile(top), top);
        EXPECT_EQ(flight->GetLeftEndTile(bottom), bottom);
    }
    EXPECT_EQ(Group<StairGroupScript>("StairGroup_700")->TopStep(), Group<StairGroupScript>("StairGroup_700")->BottomStep());
}

TEST_F(TileMapTest, AFlightConnectsBesideItsTopUnlessItsEdgeClosesIt)
{
    // A flight rising right from 100 to 149; floors left and right of the top step (148, 150)
    // and diagonally below the bottom step on both sides (51, 53).
    for (int i : {51, 53, 148, 150}) Ground(i, Edge::Both);
    Step(100);
    Step(149)->edgeSide = Edge::Both;
    Scan();
    auto* flight = Group<StairGroupScript>("StairGroup_100");
    ASSERT_NE(flight, nullptr);
    EXPECT_FALSE(flight->topLeftConnector);
    EXPECT_FALSE(flight->topRightConnector);
    EXPECT_EQ(flight->bottomLeftConnector.Get(), Group("GroundGroup_51"));
    EXPECT_EQ(flight->bottomRightConnector.Get(), Group("GroundGroup_53"));
    EXPECT_EQ(flight->connectors.size(), 2u);

    // With only the left side closed, floor 150 becomes reachable. UpdateConnectors() works on the
    // existing groups, so the flight pointer stays good without a new scan.
    map->TileAt(149)->edgeSide = Edge::Left;
    map->UpdateConnectors();
    EXPECT_FALSE(flight->topLeftConnector);
    EXPECT_EQ(flight->topRightConnector.Get(), Group("GroundGroup_150"));
    // Both stop points are the cells right above the connected floors: 150 + 48 = 198 and 51 + 48
    // = 99.
    EXPECT_EQ(flight->MCStopPoint(MoveDirection::SlopeUpRight), guide->getTilePositionAtIndex(198, 0).xy());
    EXPECT_EQ(flight->MCStopPoint(MoveDirection::SlopeDownLeft), guide->getTilePositionAtIndex(99, 0).xy());
    EXPECT_EQ(flight->MCStopPoint(MoveDirection::Up), Vector2(0, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Not a Stair direction Up"));
    EXPECT_EQ(flight->GroundsContainingXValue(Pos(map->TileAt(150)).x), (std::vector<TileGroupScript*>{Group("GroundGroup_150")}));
}

TEST_F(TileMapTest, LaddersRunUpwardInStepsOfTheWidth)
{
    for (int i : {300, 348, 396}) Add<TileClimbable>(i);
    Scan();
    auto* ladder = Group<ClimbableGroupScript>("DrainGroup_300");
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(ladder->GetArrayOfIndexes(), (std::vector<int>{300, 348, 396}));
    EXPECT_EQ(ladder->firstTileIndex, 300);
    EXPECT_EQ(ladder->lastTileIndex, 396);
    EXPECT_EQ(TileIndexes(ladder->gameObject()), (std::vector<int>{300, 348, 396}));
    EXPECT_EQ(ladder->bottomTile.Get(), map->TileAt(300));
    EXPECT_EQ(ladder->topTile.Get(), map->TileAt(396));
    // Three tiles put the centre on the middle one, 348, and make the half height 3 * 0.6 = 1.8.
    EXPECT_EQ(ladder->transform().position().xy(), Pos(map->TileAt(348)).xy());
    EXPECT_EQ(ladder->bounds.extents, Vector3(0.6f, 1.8f, 0.0f));
    EXPECT_EQ(ladder->BottomStartPoint(), Pos(map->TileAt(300)));
    // The top start is the cell above the top tile and one to the side: 443 on the left, 445 once
    // drainOnRightSide is set, with no rescan between.
    EXPECT_EQ(ladder->TopStartPoint(), guide->getTilePositionAtIndex(396 + 48 - 1, 0.0f));
    ladder->drainOnRightSide = true;
    EXPECT_EQ(ladder->TopStartPoint(), guide->getTilePositionAtIndex(396 + 48 + 1, 0.0f));
    EXPECT_EQ(ladder->ViewDirection(), -1);
}
