/*
 * Checks the guide's conversions between world points, cell indexes and tiles, and what a lookup
 * gives for empty cells and for places off the map. An index is row * width + column, counted from
 * the bottom left, with the map centred on the origin. Lookups are not pure reads: an empty cell
 * inside the array gets an air tile, which is stored there and returned from then on. Off the map
 * they give the outside tile or null, depending on the call and on whether such a tile exists.
 */
#include "space/tiles/TileFixture.h"

#include <limits>

namespace {

using Edge = TileScript::EdgeSide;

// The index is the raw result, expected even where inside is false, so the two answers are checked
// apart.
struct GridCase {
    Vector2 point;
    int index;
    bool inside;
};

} // namespace

TEST_F(TileMapTest, PositionsFallIntoTheirCellsOnTheDefaultGrid)
{
    // On 48 x 30 cells of 1.2 the origin is 28.8 / 1.2 = 24 columns and 18 / 1.2 = 15 rows in, so
    // its index is 15 * 48 + 24 = 744. The last case shows that a valid index alone does not make
    // a point inside.
    const GridCase cases[] = {
        {{0.0f, 0.0f}, 744, true},
        {{-0.1f, 0.0f}, 743, true},
        {{-28.8f, -18.0f}, 0, true},
        // The right border: column 24 of row 15, i.e. the first cell of the next row (no row check).
        {{28.8f, 0.0f}, 768, true},
        // The top border passes the rectangle test, but the index lies past the array.
        {{0.0f, 18.0f}, 1464, false},
        {{28.9f, 0.0f}, 768, false},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        EXPECT_EQ(guide->GetIndexFromPosition(c.point), c.index);
        EXPECT_EQ(guide->IsInsideTilemap(c.point), c.inside);
    }
    // Column 24 has its centre at (24 + 0.5 - 24) * 1.2 = 0.6, and row 15 likewise; the second
    // argument is passed through as z.
    EXPECT_EQ(guide->getTilePositionAtIndex(744, 2.0f), Vector3(0.6f, 0.6f, 2.0f));
    EXPECT_EQ(guide->getTilePositionAtIndex(0, 0.0f), Vector3(-28.2f, -17.4f, 0.0f));
    EXPECT_EQ(guide->GetIndexFromPosition(guide->getTilePositionAtIndex(1000, 0.0f)), 1000) << "centre and index agree";
}

TEST_F(TileMapTest, OffsetsRowsAndColumnsFollowTheIndexArithmetic)
{
    EXPECT_EQ(guide->GetTileIndexAtIndex(48, {-1, 0}), 47) << "left of a row's first cell is the row below's last";
    // One right and one up adds 1 + 48. The position overload below applies its offset the same
    // way: 744 - 48 = 696.
    EXPECT_EQ(guide->GetTileIndexAtIndex(100, {1, 1}), 149);
    EXPECT_EQ(guide->GetIndexFromPosition(Vector2(0, 0), {0, -1}), 696);
    EXPECT_TRUE(guide->IsIndexesInSameRow(-1, 0)) << "-1 / 48 truncates to row 0";
    EXPECT_FALSE(guide->IsIndexesInSameRow(47, 48));
    EXPECT_TRUE(guide->IsIndexesInSameColumn(5, 53));
    EXPECT_FALSE(guide->IsIndexesInSameColumn(5, 6));
}

TEST_F(TileMapTest, EmptyCellsBecomeAirTilesOnceInAscendingOrder)
{
    // This query creates the tile; all checks up to the repeat query look at that one object.
    TileScript* first = guide->GetTileAtIndex(10);
    ASSERT_NE(first, nullptr);
    GameObject* air = first->gameObject();
    EXPECT_EQ(air->name(), "Air_10");
    EXPECT_EQ(air->tag(), "Air");
    EXPECT_EQ(first->type, TileScript::TileType::air);
    EXPECT_EQ(static_cast<int>(first->type), 8);
    EXPECT_EQ(first->TileLayers(), Vector2(-1, -1));
    EXPECT_EQ(first->tileIndex, 10);
    EXPECT_EQ(air->parent(), tilesObject->Find("AirTiles"));
    EXPECT_EQ(air->transform().position(), guide->getTilePositionAtIndex(10, 0.0f));
    EXPECT_EQ(guide->GetTileAtIndex(10), first) << "a repeat query gives the same object";
    EXPECT_EQ(map->getTileAtIndex(10), air) << "the air tile is stored in the array";

    // Asked for in the order 10, 3, 7, yet the children must be sorted by index, so a new air tile
    // is inserted rather than appended.
    guide->GetTileAtIndex(3);
    guide->GetTileGameObjecAtPosition(guide->getTilePositionAtIndex(7, 0.0f));
    EXPECT_EQ(ChildNames(tilesObject->Find("AirTiles")), (std::vector<std::string>{"Air_3", "Air_7", "Air_10"}));
    EXPECT_EQ(ChildNames(tilesObject), (std::vector<std::string>{"AirTiles"})) << "AirTiles is made once";
}

TEST_F(TileMapTest, CellsOffTheMapGiveTheOutsideTileOrNone)
{
    const Vector2 off{0.0f, 18.0f};
    // 1440 is 48 * 30, one past the last cell, and the offset goes a further row up.
    EXPECT_EQ(guide->GetTileGameObjecAtIndex(1440, {0, 1}), outside);
    EXPECT_EQ(guide->GetTileGameObjecAtIndex(-1, {0, 0}), outside);
    EXPECT_EQ(guide->GetTileGameObjecAtPosition(off), outside);
    EXPECT_EQ(guide->GetTileGameObjecAtPosition(off, {0, 0}), nullptr) << "the overload with an offset gives none";
    // The map's own lookup has no outside tile to fall back on and gives null.
    EXPECT_EQ(map->getTileAtIndex(-1), nullptr);
    EXPECT_EQ(map->getTileAtIndex(1440), nullptr);
    EXPECT_EQ(tilesObject->Find("AirTiles"), nullptr) << "no air tile is made off the map";
}

class TileMapWithoutOutsideTile : public TileMapTest {
protected:
    // 32 cells, so index 40 is off the map, and with no outside tile the guide has only null to
    // return.
    TileMapWithoutOutsideTile() : TileMapTest(8, 4, false) {}
};

TEST_F(TileMapWithoutOutsideTile, ReadsPastTheArrayGiveNoneEvenWhenTheArrayIsShort)
{
    EXPECT_EQ(guide->GetTileAtIndex(40), nullptr);
    EXPECT_EQ(guide->GetTileAtIndex(-3), nullptr);
    EXPECT_FALSE(guide->IsInsideTilemap(guide->getTilePositionAtIndex(-3, 0.0f)));
    // A map built in code whose array is short of W x H: every read stays inside the array.
    map->tiles.resize(20);
    // Index 25 fits the 32 cells of mapSize but not the 20 slots left, so the bound has to be the
    // array's length. Slot 19 is the last usable one.
    EXPECT_EQ(guide->GetTileAtIndex(25), nullptr);
    EXPECT_EQ(guide->GetTileGameObjecAtPosition(guide->getTilePositionAtIndex(25, 0.0f)), nullptr);
    EXPECT_EQ(guide->GetTileGameObjecAtPosition(guide->getTilePositionAtIndex(25, 0.0f), {0, 0}), nullptr);
    EXPECT_EQ(map->TileAt(25), nullptr);
    ASSERT_NE(guide->GetTileAtIndex(19), nullptr) << "inside the short array an empty cell still becomes air";
    EXPECT_EQ(guide->GetTileAtIndex(19)->type, TileScript::TileType::air);
}

TEST_F(TileMapTest, SizesSetInCodeAndFarPositionsStayOffTheMapWithoutOverflow)
{
    // A position at any distance, or a cell size of 0 set in code (loading refuses it), gives an
    // index off the map: never a wrapped one, never a float-to-int overflow.
    const Vector3 far[] = {{1e30f, 0.0f, 0.0f}, {0.0f, -1e30f, 0.0f}, {std::numeric_limits<float>::infinity(), 0.0f, 0.0f}};
    // 1e30 fits a float but no int, and converting such a value is undefined behaviour in C++, so
    // the range has to be checked before the cast.
    for (const Vector3& p : far) {
        SCOPED_TRACE(::testing::Message() << "(" << p.x << ", " << p.y << ")");
        EXPECT_FALSE(map->IsInArray(guide->GetIndexFromPosition(p)));
        EXPECT_EQ(guide->GetTileGameObjecAtPosition(p), outside);
    }
    EXPECT_FALSE(map->IsInArray(guide->GetTileIndexAtIndex(744, {1e30f, -1e30f})));
    // Dividing by 0 gives NaN for a zero numerator and infinity otherwise, so a point at the
    // origin and one away from it are both tried. The size is not restored, so this step comes
    // last.
    map->tileSize = {0.0f, 0.0f};
    EXPECT_FALSE(map->IsInArray(guide->GetIndexFromPosition({0.0f, 0.0f, 0.0f})));
    EXPECT_FALSE(map->IsInArray(guide->GetIndexFromPosition({1.0f, -1.0f, 0.0f})));
}
