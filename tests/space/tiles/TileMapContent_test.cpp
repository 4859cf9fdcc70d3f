/*
 * Loads tile maps from scene files written on the spot, to check that authored tiles are grouped
 * during the load and that a malformed map stops it. LayerScene() builds the JSON text, Write()
 * stores it, InstallBuildList() registers the scene names, and LoadNow() then reads and builds the
 * scene. The list has to be installed before a scene is loaded by name. A refused load reports in
 * two places: the returned GameError names the scene, while the log carries the file, object and
 * field at fault.
 */
#include "platform/content/ContentFixture.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/TileGroupScript.h"
#include "space/tiles/TileMap.h"

#include <string>
#include <vector>

namespace {

// A layer with a 4 x 2 tile map whose bottom row holds four authored floor tiles (no groups).
// cells: the array's entries (a tile id or "null"); indexes: the tileIndex of tiles t0..t3; extra:
// more TileMap fields (", \"tileSize\": [0, 0]").
std::string LayerScene(const std::string& mapSize, const std::vector<std::string>& cells, const std::vector<int>& indexes,
                       const std::string& extra = "")
{
    // Commas go before every entry but the first, since JSON allows no trailing comma. The index
    // also goes into the tile's name, which is why a refusal can speak of 'Ground_9'.
    std::string tiles;
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        if (i) tiles += ",";
        // These are the column centres of a 4-wide map centred on the origin: -1.8, -0.6, 0.6,
        // 1.8, with y = -0.6 for the lower of two rows. They stay the same whatever mapSize is
        // passed.
        const float x = -1.8f + 1.2f * static_cast<float>(i);
        tiles += R"({"id": "t)" + std::to_string(i) + R"(", "name": "Ground_)" + std::to_string(indexes[i]) +
                 R"(", "position": [)" + std::to_string(x) + R"(, -0.6, 0], "components": [{"type": "TileGround", "fields": {"tileIndex": )" +
                 std::to_string(indexes[i]) + "}}]}";
    }
    std::string array;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) array += ",";
        // An id turns into a reference object such as {"ref": "t0"}, which must match the id of
        // one of the tiles built above; an empty cell is a bare null.
        array += cells[i] == "null" ? "null" : R"({"ref": ")" + cells[i] + R"("})";
    }
    // The extra text lands right behind the tiles array inside the same fields object, so it has
    // to bring its own leading comma.
    return R"({"objects": [{"name": "Layer", "children": [{"name": "Tilemap", "components": [
        {"type": "TileMap", "fields": {"mapSize": )" + mapSize + R"(, "tiles": [)" + array + "]" + extra + R"(}},
        {"type": "TileMapGuide"}],
      "children": [{"name": "Tiles", "children": [)" + tiles + R"(]},
                   {"name": "OutSideMapTile", "components": [{"type": "TileScript"}]}]}]}]})";
}

// Eight entries fit a 4 x 2 map only: 0..3 are the lower row, 4..7 the empty upper one. The
// refusal cases reuse it with other sizes.
const std::vector<std::string> kBottomRow{"t0", "t1", "t2", "t3", "null", "null", "null", "null"};

class TileMapContentTest : public ContentTest {};

TEST_F(TileMapContentTest, AuthoredTilesBecomeGroupsWhenTheSceneLoads)
{
    // No scan is called here; the group found below can only come from the load itself.
    Write("build.json", R"({"scenes": ["Floor"]})");
    Write("scenes/Floor.json", LayerScene("[4, 2]", kBottomRow, {0, 1, 2, 3}));
    ASSERT_FALSE(InstallBuildList(engine.scenes(), root));
    LogCapture log;
    // A GameError that tests false means success, hence ASSERT_FALSE around the load.
    ASSERT_FALSE(engine.scenes().LoadNow("Floor", LoadSceneMode::Single));
    GameObject* layer = SceneManager::GetActiveScene().GetRootGameObjects()[0];
    // The group is named after its first tile, index 0, and the four authored tiles must have
    // become its children.
    GameObject* floor = layer->Find("Tilemap/Tiles/GroundGroup_0");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->childCount(), 4);
    EXPECT_EQ(floor->GetComponent<GroundGroupScript>()->lastTileIndex, 3);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(TileMapContentTest, AMapAsWideAsTheLimitLoads)
{
    // The cell count comes from kMaxSide but the scene text says 4096, so a change of the limit
    // needs both edited, or the array no longer matches mapSize.
    std::vector<std::string> cells(TileMap::kMaxSide, "null");
    for (int i = 0; i < 4; ++i) cells[static_cast<std::size_t>(i)] = "t" + std::to_string(i);
    Write("build.json", R"({"scenes": ["Wide"]})");
    Write("scenes/Wide.json", LayerScene("[4096, 1]", cells, {0, 1, 2, 3}));
    ASSERT_FALSE(InstallBuildList(engine.scenes(), root));
    LogCapture log;
    ASSERT_FALSE(engine.scenes().LoadNow("Wide", LoadSceneMode::Single));
    GameObject* layer = SceneManager::GetActiveScene().GetRootGameObjects()[0];
    EXPECT_EQ(layer->Find("Tilemap")->GetComponent<TileMap>()->CellCount(), 4096);
    // The tiles still sit near the origin, about the middle of so wide a map, yet they must group
    // as cells 0..3: array slot and tileIndex decide, not position.
    EXPECT_NE(layer->Find("Tilemap/Tiles/GroundGroup_0"), nullptr);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(TileMapContentTest, ABrokenTileMapIsRefusedWithTheFileAndObject)
{
    struct Case {
        const char* what;
        std::string scene;
        // Text to be found within a logged error, not the whole of it; several cases stop early,
        // such as after "got [70000".
        std::string error;
    };
    // Each size case breaks one limit on its own where it can: 4097 x 1 is too wide but has few
    // cells, while 1000 x 1001 keeps both sides under 4096 and exceeds only the total of 1000000.
    const Case cases[] = {
        {"array too short", LayerScene("[4, 2]", {"t0", "t1", "t2", "t3", "null", "null", "null"}, {0, 1, 2, 3}),
         "scenes/Broken.json: Layer/Tilemap: TileMap.tiles: the tile array holds 7 cells, but mapSize 4 x 2 needs 8"},
        {"array too long", LayerScene("[2, 2]", kBottomRow, {0, 1, 2, 3}),
         "scenes/Broken.json: Layer/Tilemap: TileMap.tiles: the tile array holds 8 cells, but mapSize 2 x 2 needs 4"},
        {"tile index past the map", LayerScene("[4, 2]", kBottomRow, {0, 1, 2, 9}),
         "scenes/Broken.json: Layer/Tilemap: TileMap.tiles[3]: tile 'Layer/Tilemap/Tiles/Ground_9' has index 9, "
         "outside the map's 0..7"},
        {"negative tile index", LayerScene("[4, 2]", kBottomRow, {-5, 1, 2, 3}),
         "scenes/Broken.json: Layer/Tilemap: TileMap.tiles[0]: tile 'Layer/Tilemap/Tiles/Ground_-5' has index -5"},
        {"size not whole", LayerScene("[4.5, 2]", kBottomRow, {0, 1, 2, 3}),
         "scenes/Broken.json: Layer/Tilemap: TileMap.mapSize: must be whole numbers of at least 1"},
        // Past the size limits, before any cell is counted (70000 x 70000 overflows an int).
        {"sides far past the limit", LayerScene("[70000, 70000]", kBottomRow, {0, 1, 2, 3}),
         "scenes/Broken.json: Layer/Tilemap: TileMap.mapSize: each side may have at most 4096 cells, got [70000"},
        {"one side a cell past the limit", LayerScene("[4097, 1]", kBottomRow, {0, 1, 2, 3}),
         "scenes/Broken.json: Layer/Tilemap: TileMap.mapSize: each side may have at most 4096 cells, got [4097"},
        {"a thousand cells too many", LayerScene("[1000, 1001]", kBottomRow, {0, 1, 2, 3}),
         "scenes/Broken.json: Layer/Tilemap: TileMap.mapSize: may have at most 1000000 cells, got 1000 x 1001 = 1001000"},
        // Cell sizes that grid sums divide by: a zero cell would send every position to infinity.
        {"zero cell size", LayerScene("[4, 2]", kBottomRow, {0, 1, 2, 3}, R"(, "tileSize": [0, 0])"),
         "scenes/Broken.json: Layer/Tilemap: TileMap.tileSize: each side must lie within 1..10000 pixels, got [0.000000, 0.000000]"},
        {"huge cell size", LayerScene("[4, 2]", kBottomRow, {0, 1, 2, 3}, R"(, "tileSize": [120, 1e30])"),
         "scenes/Broken.json: Layer/Tilemap: TileMap.tileSize: each side must lie within 1..10000 pixels"},
        {"zero world cell", LayerScene("[4, 2]", kBottomRow, {0, 1, 2, 3}, R"(, "tileSizeInCoords": [1.2, 0])"),
         "scenes/Broken.json: Layer/Tilemap: TileMap.tileSizeInCoords: must be finite, above 0 and at most 1000000"},
    };
    // "Broken" is listed before its file exists. The list is installed once, and each round
    // rewrites the file, which LoadNow() reads afresh.
    Write("build.json", R"({"scenes": ["Floor", "Broken"]})");
    Write("scenes/Floor.json", LayerScene("[4, 2]", kBottomRow, {0, 1, 2, 3}));
    ASSERT_FALSE(InstallBuildList(engine.scenes(), root));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("scenes/Broken.json", c.scene);
        // Every round starts from a good active scene, so the check that "Floor" is still active
        // afterwards means something.
        ASSERT_FALSE(engine.scenes().LoadNow("Floor", LoadSceneMode::Single));
        // Created after the good load, so it holds only what the refused one logs.
        LogCapture log;
        const GameError error = engine.scenes().LoadNow("Broken", LoadSceneMode::Single);
        EXPECT_NE(error.FullText().find("Scene 'Broken' was refused"), std::string::npos) << error.FullText();
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Floor") << "the game stays where it was";
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << (log.lines().empty() ? "no log" : log.lines()[0].text);
    }
}

} // namespace
