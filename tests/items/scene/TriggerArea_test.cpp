/*
 * Checks how a trigger area turns its position and tile size into a list of tile indexes, and what
 * is built on that: the centre test, the bounds and the warnings about sizes and places that do
 * not fit. The size limit is tested twice, on an area set up in code and on a scene file at load.
 * Indexes run row by row, so one row further is W more.
 */
#include "core/layer/LayerWorld.h"
#include "items/scene/TriggerArea.h"
#include "platform/content/ContentFixture.h"

namespace {

constexpr int W = 48;
// 744 is 15 * 48 + 24, so row 15 and column 24 counted from 0, far enough from the edges for the
// small areas below.
constexpr int I = 744; // a tile in the middle of the 48 x 30 grid

class TriggerAreas : public LayerWorld {
protected:
    void SetUp() override { Load({0}); }
    // Each call makes a new object, so no case inherits indexes or bounds that an earlier area has
    // kept. The size is set before anything asks for the tiles.
    TriggerArea* Area(Vector2 size, int atTile = I)
    {
        GameObject* o = GameObject::Create("Trigger", layers[0]->gameObject()->FindChild("Rooms"));
        o->transform().SetPosition(TileCentre(atTile));
        auto* area = o->AddComponent<TriggerArea>();
        area->tileSize = size;
        return area;
    }
};

TEST_F(TriggerAreas, TheCoveredTilesFollowTheSizeRowByRow)
{
    struct Case {
        Vector2 size;
        std::vector<int> expected;
    };
    // An odd side is centred on the area's own tile, while an even side has its extra tile on the
    // higher side: width 4 runs from I - 1 to I + 2, and height 2 adds the row at + W. A side of 0
    // leaves the list empty.
    const Case cases[] = {
        {{1, 1}, {I}},
        {{2, 1}, {I, I + 1}},
        {{3, 1}, {I - 1, I, I + 1}},
        {{4, 1}, {I - 1, I, I + 1, I + 2}},
        {{3, 2}, {I - 1, I, I + 1, I - 1 + W, I + W, I + 1 + W}},
        {{1, 3}, {I - W, I, I + W}},
        {{1, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
        EXPECT_EQ(Area(c.size)->TriggerIndexes(), c.expected);
    }
}

TEST_F(TriggerAreas, IsInCenterPicksTheMiddleTiles)
{
    struct Case {
        std::vector<int> indexes;
        int tile;
        bool expected;
    };
    // An odd run has one middle tile and an even run two: 5 to 8 has its midpoint at 6.5, so 6 and
    // 7 both count. With two tiles both are the middle.
    const Case cases[] = {
        {{5, 6, 7}, 6, true},      {{5, 6, 7}, 5, false},     {{5, 6, 7}, 7, false},
        {{5, 6, 7, 8}, 6, true},   {{5, 6, 7, 8}, 7, true},   {{5, 6, 7, 8}, 5, false},
        {{5, 6, 7, 8}, 8, false},  {{5, 6}, 5, true},         {{5, 6}, 6, true},
        {{5}, 5, true},            {{5, 6, 7}, 9, false},     {{5, 6, 7, 8, 9}, 7, true},
        {{5, 6, 7, 8, 9}, 6, false},
        // The true extremes count, also past 10000 and below 0.
        {{10001, 10002, 10003}, 10002, true}, {{10001, 10002, 10003}, 10001, false},
        {{-3, -2, -1}, -2, true},  {{-3, -2, -1}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.indexes.size() << " tiles, tile " << c.tile);
        TriggerArea* area = Area({1, 1});
        area->CreateTriggerWithIndexes(c.indexes);
        EXPECT_EQ(area->IsInCenter(c.tile), c.expected);
    }
}

TEST_F(TriggerAreas, GivenIndexesAndResetsAreTakenAsAsked)
{
    TriggerArea* area = Area({1, 1});
    area->CreateTriggerWithIndexes({5, 6, 7});
    EXPECT_TRUE(area->HasIndex(6));
    // The size follows the given list: three indexes in a row make the area three tiles wide.
    EXPECT_FLOAT_EQ(area->tileSize.x, 3.0f);

    // After a reset the list follows the area's current position.
    area->tileSize = {1, 1};
    area->transform().SetPosition(TileCentre(I + 2));
    area->ResetIndexes();
    EXPECT_TRUE(area->HasIndex(I + 2));
    EXPECT_FALSE(area->HasIndex(6));
}

TEST_F(TriggerAreas, AFractionalSizeKeepsTheFilledTilesAndWarns)
{
    struct Case {
        Vector2 size;
        std::vector<int> expected;
    };
    // 0.5 x 4 counts two cells but fills only the first (each row overwrites it): no stray tile 0.
    const Case cases[] = {{{2.5f, 1}, {I, I + 1}}, {{0.5f, 4}, {I + 2 * W}}};
    // Four rows run from I - W to I + 2 * W, and the last one written is what remains of the 0.5
    // wide area. Width 2.5 is filled as width 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
        log.Clear();
        EXPECT_EQ(Area(c.size)->TriggerIndexes(), c.expected);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "TileSize must be two integers Rooms"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "has a fractional tileSize"));
    }
}

TEST_F(TriggerAreas, AnAreaThatLeavesTheGridIsReported)
{
    struct Case {
        Vector2 size;
        int atTile;
        bool reported;
    };
    // Tile 47 ends row 0, so a second tile to its right would be 48, the start of the next row.
    // Tile 49 is row 1, column 1, where 3 x 3 just fits, from tile 0 to tile 98.
    const Case cases[] = {
        {{3, 2}, I, false},       {{3, 1}, 0, true},          {{2, 1}, 47, true}, {{2, 1}, 46, false},
        {{1, 3}, 5, true},        {{1, 2}, 48 * 29 + 3, true}, {{3, 3}, 49, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y << " at " << c.atTile);
        log.Clear();
        Area(c.size, c.atTile)->TriggerIndexes();
        EXPECT_EQ(log.Contains(LogLevel::Warning, "reaches past the tile grid"), c.reported);
    }
}

TEST_F(TriggerAreas, BoundsSpanTheCoveredTilesAndAreKept)
{
    // Half a tile: a tile is 1.2 units wide and high, so the 3 x 2 area below measures 3.6 by 2.4.
    const Vector3 half{0.6f, 0.6f, 0.0f};
    TriggerArea* one = Area({1, 1});
    EXPECT_EQ(one->Bounds().center, TileCentre(I));
    EXPECT_EQ(one->Bounds().extents, half);

    TriggerArea* area = Area({3, 2});
    // A copy, so the comparison at the end is with the box as it was before the move.
    const Bounds box = area->Bounds();
    EXPECT_EQ(box.min(), TileCentre(I - 1) - half);
    EXPECT_EQ(box.max(), TileCentre(I + 1 + W) + half);
    EXPECT_FLOAT_EQ(box.size().z, 0.0f);

    // The box is kept: a reset of the indexes does not touch it.
    area->transform().SetPosition(TileCentre(I + 5));
    area->ResetIndexes();
    // An area moved after its bounds were first asked for keeps reporting the old box, even though
    // its tile list follows the move.
    EXPECT_EQ(area->Bounds().center, box.center);
}

} // namespace

namespace {

TEST_F(TriggerAreas, ASizePastTheLimitSetInCodeCoversNothing)
{
    // 20000 x 20000 would be 1.6 GB of indexes; 50000 x 50000 overflows an int.
    for (const Vector2 size : {Vector2{20000, 20000}, Vector2{50000, 50000}, Vector2{-3, 1}, Vector2{257, 1}}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        EXPECT_TRUE(Area(size)->TriggerIndexes().empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "outside 0..256 tiles: it covers no tile"));
    }
    // The list is not cut to the grid: 256 columns are far more than its 48, yet 256 * 2 indexes
    // come back.
    EXPECT_EQ(Area({256, 2})->TriggerIndexes().size(), 512u) << "the limit itself is taken";
}

} // namespace

namespace {

class TriggerAreaContent : public ContentTest {};

TEST_F(TriggerAreaContent, ASizeOutsideTheLimitIsRefusedAtLoad)
{
    for (const char* size : {"[20000, 20000]", "[30000, 30000]", "[50000, 50000]", "[-1, 2]"}) {
        SCOPED_TRACE(size);
        Write("scenes/T.json", std::string(R"({"objects": [{"name": "Door", "children": [{"name": "Trigger", "components": [
            {"type": "TriggerArea", "fields": {"tileSize": )") + size + "}}]}]}]}");
        const std::vector<std::string> errors = SceneErrors("scenes/T.json");
        // Stops the test here if there is no error, as the next check reads errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("scenes/T.json: Door/Trigger: TriggerArea.tileSize: each side must lie within 0..256 tiles, got ("),
                  std::string::npos)
            << errors[0];
    }
    Write("scenes/T.json", R"({"objects": [{"name": "Trigger", "components": [{"type": "TriggerArea", "fields": {"tileSize": [256, 3]}}]}]})");
    EXPECT_TRUE(SceneErrors("scenes/T.json").empty());
}

} // namespace
