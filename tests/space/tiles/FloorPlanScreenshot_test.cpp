#include "platform/content/ContentFixture.h"
#include "platform/graphics/RenderSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The start layer of the sample level, drawn headless: 640 x 360 pixels for 10 world units of
// height (36 pixels a unit), the grid of 14 x 8 cells of 1.2 centred on the origin. The fixture
// scene is written by tools/content/floorplans.py. HUSH_TILES_SHOT names a file to keep the shot.
class FloorPlanScreenshot : public ContentTest {
protected:
    // The pixel of a world point (top-left origin).
    static std::pair<int, int> Pixel(float x, float y) { return {320 + static_cast<int>(x * 36.0f), 180 - static_cast<int>(y * 36.0f)}; }
    // The world centre of cell (column, row).
    static std::pair<float, float> Cell(int column, int row) { return {1.2f * (column + 0.5f - 7.0f), 1.2f * (row + 0.5f - 4.0f)}; }
};

TEST_F(FloorPlanScreenshot, TheFloorPlanIsDrawnAsFloorsFlightsAndLaddersWithoutMarks)
{
    std::ifstream in(std::string(HUSH_SOURCE_DIR) + "/tests/space/tiles/fixtures/FloorPlan.json");
    std::stringstream scene;
    scene << in.rdbuf();
    ASSERT_FALSE(scene.str().empty());
    Write("build.json", R"({"scenes": ["FloorPlan"]})");
    Write("scenes/FloorPlan.json", scene.str());
    ASSERT_FALSE(InstallBuildList(engine.scenes(), root));
    ASSERT_FALSE(engine.scenes().LoadNow("FloorPlan", LoadSceneMode::Single));
    engine.Frame(); // Start builds the looks

    GameError error;
    auto backend = CreateRenderBackend(true, 640, 360, error);
    ASSERT_TRUE(backend) << error.FullText();
    engine.screen().SetSize(640, 360);
    RenderSystem renderer(engine, *backend);
    renderer.Render();
    ScratchDir scratch{"hush-floorplan"};
    const char* keep = std::getenv("HUSH_TILES_SHOT");
    const std::string file = keep ? std::string(keep) : scratch.File("floorplan.png");
    ASSERT_FALSE(backend->SaveScreenshot(file));
    const PngPixels shot(file);
    ASSERT_EQ(shot.width(), 640);

    auto at = [&](int column, int row, float dx, float dy) {
        const auto [cx, cy] = Cell(column, row);
        const auto [px, py] = Pixel(cx + dx, cy + dy);
        return shot.At(px, py);
    };
    // The drawing's colours: the boards, the body of floors and flights, the ladders' wood.
    const Rgba background{15, 18, 23, 255};
    const Rgba boards{143, 115, 84, 255};
    const Rgba body{77, 64, 54, 255};
    const Rgba ladder{117, 97, 71, 255};
    struct Spot {
        const char* what;
        int column, row;
        float dx, dy; // from the cell's centre; the cell is 1.2 wide and high
        Rgba colour;
    };
    const Spot spots[] = {
        {"the boards at the top of a bottom-floor tile", 4, 0, 0.0f, 0.55f, boards},
        {"the bottom row is solid down to the grid's foot", 4, 0, 0.0f, -0.5f, body},
        {"the boards of the upper floor", 9, 3, 0.0f, 0.55f, boards},
        {"the upper floor's slab below its boards", 9, 3, 0.0f, 0.3f, body},
        {"below the slab the cell is open", 9, 3, 0.0f, -0.3f, background},
        {"no bar marks the upper floor's right end", 13, 3, 0.52f, 0.3f, body},
        {"no bar marks the bottom floor's left end", 0, 0, -0.52f, 0.0f, body},
        {"the air gap is empty", 11, 3, 0.0f, 0.0f, background},
        {"above a step's line she walks in the open", 5, 1, -0.3f, 0.3f, background},
        {"a ladder rail", 2, 2, -0.42f, 0.0f, ladder},
    };
    for (const Spot& spot : spots)
        EXPECT_TRUE(Near(at(spot.column, spot.row, spot.dx, spot.dy), spot.colour, 6)) << spot.what;
    EXPECT_FALSE(Near(at(5, 1, 0.15f, 0.0f), background, 10)) << "a step of the flight, below its line";
}

} // namespace
