#include "space/tiles/TileFixture.h"

namespace {

using Edge = TileScript::EdgeSide;

} // namespace

TEST_F(TileMapTest, AnEdgeRightEndsAFloorAndAnEdgeBothDoesNot)
{
    struct Case {
        int first;  // five floor tiles from here; the third one carries the edge
        Edge thirdEdge;
        std::vector<std::vector<int>> floors;
    };
    const Case cases[] = {
        {100, Edge::Right, {{100, 101, 102}, {103, 104}}},
        {200, Edge::Both, {{200, 201, 202, 203, 204}}},
        {300, Edge::Left, {{300, 301, 302, 303, 304}}},
    };
    for (const Case& c : cases) {
        Floor(c.first, c.first + 4);
        map->TileAt(c.first + 2)->edgeSide = c.thirdEdge;
    }
    Scan();
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"GroundGroup_300", "GroundGroup_200", "GroundGroup_103",
                                                                 "GroundGroup_100"}))
        << "the children of Tiles run from the highest index down";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        for (const std::vector<int>& tiles : c.floors) {
            auto* floor = Group<GroundGroupScript>("GroundGroup_" + std::to_string(tiles.front()));
            ASSERT_NE(floor, nullptr);
            EXPECT_EQ(TileIndexes(floor->gameObject()), tiles);
            EXPECT_EQ(floor->gameObject()->tag(), "Ground");
            EXPECT_EQ(floor->firstTileIndex, tiles.front());
            EXPECT_EQ(floor->lastTileIndex, tiles.back());
            EXPECT_EQ(floor->bounds.extents, Vector3(0.6f * static_cast<float>(tiles.size()), 0.6f, 0.0f));
            const Vector3 mid = (guide->getTilePositionAtIndex(tiles.front(), 0) + guide->getTilePositionAtIndex(tiles.back(), 0)) * 0.5f;
            EXPECT_EQ(floor->transform().position().xy(), mid.xy());
            EXPECT_EQ(floor->maxTileLayer, 2);
        }
    }
}

TEST_F(TileMapTest, ARescanBuildsNothingNew)
{
    Floor(100, 104);
    Step(105);
    Scan();
    const std::vector<std::string> before = ChildNames(tilesObject);
    const std::vector<std::string> groups = GroupNames();
    Scan();
    EXPECT_EQ(ChildNames(tilesObject), before);
    EXPECT_EQ(groups, (std::vector<std::string>{"StairGroup_105", "GroundGroup_100"})) << "a step right after a floor is examined next";
}

TEST_F(TileMapTest, EmptyGroupsSideBySideAreAllRemovedOutsideAFrame)
{
    // Children of Tiles: GroundGroup_106, GroundGroup_103, GroundGroup_100; the first two lose their tiles.
    for (int from : {100, 103, 106}) Floor(from, from + 1);
    Scan();
    for (const char* name : {"GroundGroup_106", "GroundGroup_103"}) {
        GameObject* group = tilesObject->FindChild(name);
        ASSERT_NE(group, nullptr);
        while (group->childCount() > 0) DestroyImmediate(group->GetChild(0));
    }
    map->RemoveEmptyTileGroups(); // outside a frame each Destroy acts at once
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"GroundGroup_100"}));
}

TEST_F(SmallMap, AFloorEndsWithItsRow)
{
    // Row 0 ends at 7; row 1 starts at 8 on the far side of the map.
    Floor(5, 10);
    Scan();
    ASSERT_NE(Group("GroundGroup_5"), nullptr);
    ASSERT_NE(Group("GroundGroup_8"), nullptr);
    EXPECT_EQ(TileIndexes(Group("GroundGroup_5")->gameObject()), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(TileIndexes(Group("GroundGroup_8")->gameObject()), (std::vector<int>{8, 9, 10}));
}

class SmallMapWithoutOutside : public TileMapTest {
protected:
    SmallMapWithoutOutside() : TileMapTest(8, 6, false) {}
};

TEST_F(SmallMapWithoutOutside, FloorsAtTheArrayBorderGetEdges)
{
    Floor(0, 2);
    Floor(45, 47);
    Scan();
    EXPECT_EQ(map->TileAt(0)->edgeSide, Edge::Left) << "no tile left of index 0";
    EXPECT_EQ(map->TileAt(47)->edgeSide, Edge::Right);
    EXPECT_EQ(map->TileAt(2)->edgeSide, Edge::None) << "the cell right of 2 becomes air, a tile";
}

TEST_F(SmallMap, FloorsFindFlightsAndLaddersAsConnectors)
{
    // Floor A at 8..10 (row 1); a flight rising right from 19 to 28, its bottom step diagonally
    // above A's end; floor B at 29..31 beside the top step (row 3); a ladder at 17, 25 above A.
    Floor(8, 10);
    Step(19);
    Step(28);
    Floor(29, 31);
    Add<TileClimbable>(17);
    Add<TileClimbable>(25);
    Scan();
    auto* a = Group<GroundGroupScript>("GroundGroup_8");
    auto* b = Group<GroundGroupScript>("GroundGroup_29");
    auto* flight = Group<StairGroupScript>("StairGroup_19");
    auto* ladder = Group<ClimbableGroupScript>("DrainGroup_17");
    ASSERT_TRUE(a && b && flight && ladder);
    EXPECT_TRUE(a->HasConnector(flight));
    EXPECT_TRUE(a->HasConnector(ladder));
    EXPECT_TRUE(b->HasConnector(flight));
    EXPECT_EQ(flight->bottomLeftConnector.Get(), a);
    EXPECT_EQ(flight->topRightConnector.Get(), b);
    EXPECT_EQ(flight->FindStairsToGround(b), nullptr) << "a flight asked for the way to a floor is no floor itself";
    EXPECT_EQ(a->FindStairsToGround(b), flight);
    EXPECT_EQ(a->FindConnectingStairs(), flight);
    EXPECT_EQ(a->FindStairsConnectedToFloor(), (std::vector<StairGroupScript*>{flight}));

    flight->gameObject()->SetActive(false);
    EXPECT_TRUE(a->FindStairsConnectedToFloor().empty()) << "an inactive flight is not reachable";
}

TEST_F(SmallMap, AFlightReachedThroughTwoFloorsIsListedOnce)
{
    // Floors A (8, 9) and B (11, 12) at one height; a flight rising from 18, diagonally above both
    // A's right end and B's left end, is a connector of each, and each is one of the flight's.
    Floor(8, 9);
    Floor(11, 12);
    Step(18);
    Step(27);
    Scan();
    auto* a = Group<GroundGroupScript>("GroundGroup_8");
    auto* b = Group<GroundGroupScript>("GroundGroup_11");
    auto* flight = Group<StairGroupScript>("StairGroup_18");
    ASSERT_TRUE(a && b && flight);
    ASSERT_TRUE(b->HasConnector(flight));
    ASSERT_TRUE(flight->HasConnector(a) && flight->HasConnector(b));
    EXPECT_EQ(a->FindStairsConnectedToFloor(), (std::vector<StairGroupScript*>{flight}));
}
