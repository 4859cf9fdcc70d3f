/*
 * Checks single tiles on the fixture's map: how the edge side answers queries and changes on
 * removal, how tiles sort, accept a landing and give a slope direction, and how a tile gets its
 * index and flashes its outline. The first two tests set fields directly and call the tile without
 * running a frame. The last one needs engine frames, because it waits for the tile's start and for
 * a fade to end.
 */
#include "space/tiles/TileFixture.h"

#include "core/fade/FadeTool.h"
#include "platform/graphics/SpriteRenderer.h"

#include <algorithm>

namespace {

using Edge = TileScript::EdgeSide;

} // namespace

TEST_F(TileMapTest, EdgeOperationsFollowTheEdgeSide)
{
    struct Case {
        Edge edge;
        bool left, right, dirMinus, dirZero, dirPlus;
        Edge afterRemoveRight, afterRemoveLeft;
    };
    // Direction 0 counts as an edge only for Both; Left answers to -1 alone and Right to 1 alone.
    // Removing a side that is not there leaves the value as it was.
    const Case cases[] = {
        {Edge::Left, true, false, true, false, false, Edge::Left, Edge::None},
        {Edge::Right, false, true, false, false, true, Edge::None, Edge::Right},
        {Edge::Both, true, true, true, true, true, Edge::Left, Edge::Right},
        {Edge::None, false, false, false, false, false, Edge::None, Edge::None},
    };
    TileGround* tile = Ground(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edge));
        tile->edgeSide = c.edge;
        EXPECT_EQ(tile->HasLeftEdge(), c.left);
        EXPECT_EQ(tile->HasRightEdge(), c.right);
        EXPECT_EQ(tile->isAtEdge(), c.edge != Edge::None);
        EXPECT_EQ(tile->HasEdgeInDir(-1), c.dirMinus);
        EXPECT_EQ(tile->HasEdgeInDir(0), c.dirZero);
        EXPECT_EQ(tile->HasEdgeInDir(1), c.dirPlus);
        tile->RemoveRightEdge();
        EXPECT_EQ(tile->edgeSide, c.afterRemoveRight);
        // The removal above may have changed the side, so it is set back before the other removal
        // is tried on the same tile.
        tile->edgeSide = c.edge;
        tile->RemoveLeftEdge();
        EXPECT_EQ(tile->edgeSide, c.afterRemoveLeft);
    }
}

TEST_F(TileMapTest, KindsSortLandAndChooseSlopes)
{
    std::vector<TileScript*> tiles{Ground(812), Ground(5), Ground(740)};
    // CompareTo is negative when this tile has the smaller index, so 812, 5, 740 come out as 5,
    // 740, 812.
    std::sort(tiles.begin(), tiles.end(), [](const TileScript* a, const TileScript* b) { return a->CompareTo(*b) < 0; });
    EXPECT_EQ(tiles[0]->tileIndex, 5);
    EXPECT_EQ(tiles[2]->tileIndex, 812);
    EXPECT_EQ(tiles[0]->CompareTo(*tiles[0]), 0);

    TileGround* wide = Ground(6);
    wide->minTileLayer = 0;
    wide->maxTileLayer = 2;
    // The tile covers layers 0 to 2: the range -1 to 0 meets it at 0, while 3 to 4 starts above
    // its top.
    EXPECT_TRUE(wide->CanLandInTileLayer(0, {-1, 0}));
    EXPECT_FALSE(wide->CanLandInTileLayer(0, {3, 4}));

    TileStairs* step = Step(100);
    // With -1 the flight rises to the left, so walking left goes up and walking right goes down.
    // Standing still, direction 0, is answered with the downward left slope.
    step->downToUpXDir = -1;
    EXPECT_EQ(step->GetMCDirection(-1), MoveDirection::SlopeUpLeft);
    EXPECT_EQ(step->GetMCDirection(1), MoveDirection::SlopeDownRight);
    EXPECT_EQ(step->GetMCDirection(0), MoveDirection::SlopeDownLeft);
    step->downToUpXDir = 1;
    EXPECT_EQ(step->GetMCDirection(1), MoveDirection::SlopeUpRight);

    EXPECT_TRUE(Ground(7)->CanStandOnTile());
    EXPECT_FALSE(step->CanStandOnTile());
    EXPECT_FALSE(outside->GetComponent<TileScript>()->CanStandOnTile());
    EXPECT_EQ(Add<TileClimbable>(9)->TileLayers(), Vector2(0, 0));
    EXPECT_EQ(TileScript::nameWithNewIndex("Ground_812", 5), "Ground_5");
}

TEST_F(TileMapTest, IndexComesFromTheNameAtStartAndOutlinesFlashOnce)
{
    GameObject* o = GameObject::Create("Ground_812", tilesObject);
    auto* named = o->AddComponent<TileGround>();
    GameObject::Create("Outline", o)->AddComponent<SpriteRenderer>();
    engine.Frame();
    EXPECT_EQ(named->tileIndex, 812);

    FadeTool* fade = named->OutlineFade();
    ASSERT_NE(fade, nullptr);
    named->FlashOutlineAfterStart();
    EXPECT_TRUE(fade->FadeInProgress());
    // Two seconds of frames let the first fade end. Without the assertion that it did, the check
    // after the second call could not tell a new fade from the old one.
    engine.RunFrames(120);
    ASSERT_FALSE(fade->FadeInProgress());
    named->FlashOutlineAfterStart();
    EXPECT_FALSE(fade->FadeInProgress()) << "a second flash does nothing";
    EXPECT_EQ(Ground(3)->OutlineFade(), nullptr) << "no Outline child, no fader";
}
