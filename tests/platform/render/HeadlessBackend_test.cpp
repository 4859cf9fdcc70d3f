/*
 * Checks an off-screen back end by the pixels it produces. A drawing test begins a frame, issues
 * its calls, then has the fixture end the frame, save it as a PNG and read it back, so drawing and
 * saving are tested together. Chosen points of that 64 x 48 picture are compared with expected
 * bytes, with y counted from the top. Other tests look at image loading, failed saves and refused
 * screen sizes through returned values, errors and captured log lines. GoogleTest builds the
 * fixture anew for each test, so no image, clip or file carries over.
 */
#include "platform/render/RenderBackend.h"

#include "platform/log/Console.h"
#include "platform/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

struct PointCase {
    int x, y;
    Rgba expected;
};

// A small off-screen back end; Shoot() ends the frame and reads it back through a PNG.
class HeadlessDrawing : public ::testing::Test {
protected:
    // A failed ASSERT here keeps GoogleTest from running the test body, so the tests use backend_
    // without checking it for null.
    void SetUp() override
    {
        backend_ = CreateRenderBackend(true, 64, 48, error_);
        ASSERT_TRUE(backend_) << error_.FullText();
    }

    // Leaves no frame open, so a test that draws again must call BeginFrame first. Each call
    // writes the same frame.png. The save is checked with EXPECT because ASSERT returns without a
    // value and does not compile in a function that returns one.
    PngPixels Shoot()
    {
        backend_->EndFrame();
        const std::string path = dir_.File("frame.png");
        const GameError error = backend_->SaveScreenshot(path);
        EXPECT_TRUE(error.ok()) << error.FullText();
        return PngPixels(path);
    }

    // The size is asserted first so that points are read only from a picture of the expected size.
    // That ASSERT leaves this helper alone; the calling test goes on.
    void ExpectPoints(const PngPixels& shot, std::initializer_list<PointCase> cases)
    {
        ASSERT_EQ(shot.width(), 64);
        ASSERT_EQ(shot.height(), 48);
        for (const PointCase& c : cases) {
            EXPECT_TRUE(Near(shot.At(c.x, c.y), c.expected)) << "at " << c.x << ", " << c.y << " got " << shot.At(c.x, c.y);
        }
    }

    // Members are destroyed in reverse order, so the back end goes before the scratch folder it
    // wrote to.
    ScratchDir dir_{"hush-render-test"};
    GameError error_;
    std::unique_ptr<RenderBackend> backend_;
};

TEST_F(HeadlessDrawing, FillRectCoversItsPixelsBlendsAlphaAndClipsAtTheEdges)
{
    backend_->BeginFrame(Color::blue());
    backend_->FillRect({10, 10, 20, 10}, Color::red());
    // Half of green over blue: 0.5 * 255 gives about 128 green and leaves 127 blue.
    backend_->FillRect({40, 10, 10, 10}, Color(0, 1, 0, 0.5f));
    // Columns -5 to 9 and rows 40 to 59 are asked for; 0 to 9 and 40 to 47 remain, so (9, 40) is
    // white and (10, 47) is not.
    backend_->FillRect({-5, 40, 15, 20}, Color::white()); // off the left and bottom edges
    backend_->FillRect({0, 0, 0, 10}, Color::red());      // no area
    ExpectPoints(Shoot(), {
        {10, 10, kRed},
        {29, 19, kRed},
        {30, 19, kBlue}, // the maximum edges are outside
        {29, 20, kBlue},
        {45, 15, {0, 128, 127, 255}},
        {0, 47, kWhite},
        {9, 40, kWhite},
        {10, 47, kBlue},
        {0, 39, kBlue},
        {0, 5, kBlue},
    });
}

TEST_F(HeadlessDrawing, BeginFrameReplacesTheLastFrameAlphaIncluded)
{
    backend_->BeginFrame(Color::red());
    backend_->EndFrame();
    // The clear must overwrite, not blend: blending a quarter of blue over the red frame would
    // leave about 191 red. The alpha is stored too, 0.25 * 255 = 64.
    backend_->BeginFrame(Color(0, 0, 1, 0.25f));
    ExpectPoints(Shoot(), {{0, 0, {0, 0, 255, 64}}, {63, 47, {0, 0, 255, 64}}});
}

// Opaque colours are written, not blended; over a see-through frame they must still come out
// exactly as blending gives them: the colour itself with full alpha, after an unblended draw too.
TEST_F(HeadlessDrawing, OpaqueDrawsWriteTheirExactColourOverASeeThroughFrame)
{
    const Color odd(0.2f, 0.6f, 0.9f);
    // 0.2, 0.6 and 0.9 times 255 are 51, 153 and 229.5, the last rounded up.
    const Rgba oddBytes{51, 153, 230, 255};
    backend_->BeginFrame(Color(0, 0, 1, 0.25f));
    backend_->FillRect({0, 0, 10, 10}, odd);
    backend_->DrawLine({20, 5}, {30, 5}, odd);
    const Vector2 triangle[3] = {{40, 0}, {60, 0}, {40, 20}};
    backend_->FillTriangles(triangle, odd);
    // Blended after the unblended ones: triangles draw in the renderer's draw mode, which an
    // opaque fill must not leave switched off.
    backend_->FillRect({0, 20, 10, 10}, Color(1, 0, 0, 0.5f));
    const Vector2 seeThrough[3] = {{20, 20}, {40, 20}, {20, 40}};
    backend_->FillTriangles(seeThrough, Color(1, 0, 0, 0.5f));
    const PngPixels shot = Shoot();
    // Tolerance 0: a rounding error of one step from blending would fail here.
    for (const auto& [x, y] : {std::pair{5, 5}, {25, 5}, {42, 2}}) EXPECT_TRUE(Near(shot.At(x, y), oddBytes, 0)) << shot.At(x, y);
    // Alpha adds up as 128 + 64 * 0.5 = 160, while colour mixes to half red and half blue. The
    // last point was never drawn on and keeps the clear colour.
    ExpectPoints(shot, {{5, 25, {128, 0, 127, 160}}, {22, 22, {128, 0, 127, 160}}, {15, 15, {0, 0, 255, 64}}});
}

TEST_F(HeadlessDrawing, OutlinesLinesAndTrianglesBlendEachPixelOnce)
{
    backend_->BeginFrame(Color::black());
    // The two-pixel border lies inside the rectangle: columns 10 and 11 are drawn, 12 is not. A
    // corner blended twice would come out near 191 red instead of 128.
    backend_->DrawRectOutline({10, 10, 20, 20}, Color(1, 0, 0, 0.5f), 2);
    // Both end points belong to the line, so x 63 is drawn, unlike the far edge of a rectangle.
    backend_->DrawLine({0, 40}, {63, 40}, Color::green());
    backend_->FillTriangles(std::vector<Vector2>{{40, 0}, {60, 0}, {40, 20}, {0, 0}}, Color::white());
    ExpectPoints(Shoot(), {
        {10, 10, {128, 0, 0, 255}}, // a corner, where top and side meet, is blended once
        {29, 29, {128, 0, 0, 255}},
        {11, 20, {128, 0, 0, 255}},
        {12, 20, kBlack},
        {20, 20, kBlack},
        {0, 40, kGreen},
        {63, 40, kGreen},
        {30, 41, kBlack},
        {42, 2, kWhite},
        {58, 18, kBlack},
        {2, 2, kBlack}, // the fourth vertex makes no triangle
    });
}

TEST_F(HeadlessDrawing, ClipRectLimitsDrawingUntilTheNextFrame)
{
    backend_->BeginFrame(Color::black());
    backend_->SetClipRect(Rect{10, 10, 10, 10});
    backend_->FillRect({0, 0, 64, 48}, Color::red());
    // An empty clip is not the same as no clip: were it ignored, green would replace the red at
    // (15, 15).
    backend_->SetClipRect(Rect{30, 30, 0, 5}); // empty: nothing at all
    backend_->FillRect({0, 0, 64, 48}, Color::green());
    ExpectPoints(Shoot(), {{15, 15, kRed}, {5, 5, kBlack}, {20, 20, kBlack}});

    // The empty clip is still set here; the green fill shows only if BeginFrame drops it.
    backend_->BeginFrame(Color::black());
    backend_->FillRect({0, 0, 64, 48}, Color::green());
    ExpectPoints(Shoot(), {{5, 5, kGreen}, {32, 32, kGreen}});
}

TEST_F(HeadlessDrawing, ImagesLoadOnceAndDrawStretchedTintedFlippedAndTurned)
{
    // 2x2: red, green over blue, white.
    const std::string path = dir_.File("quad.png");
    SDL_Surface* quad = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    const std::uint32_t colours[4] = {SDL_MapRGBA(quad->format, 255, 0, 0, 255), SDL_MapRGBA(quad->format, 0, 255, 0, 255),
                                      SDL_MapRGBA(quad->format, 0, 0, 255, 255),
                                      SDL_MapRGBA(quad->format, 255, 255, 255, 255)};
    for (int i = 0; i < 4; ++i) {
        // The pitch is in bytes and may include padding, so the row is found on a byte pointer
        // before the cast to whole pixels. Index 3 lands in row 1, column 1.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(quad->pixels) + (i / 2) * quad->pitch);
        row[i % 2] = colours[i];
    }
    ASSERT_EQ(IMG_SavePNG(quad, path.c_str()), 0);
    SDL_FreeSurface(quad);

    const ImageId id = backend_->LoadImage(path);
    ASSERT_TRUE(id.valid());
    // The second load must return the same id, not a new one for the same picture.
    EXPECT_EQ(backend_->LoadImage(path), id);
    EXPECT_EQ(backend_->ImageSize(id), (Vector2Int{2, 2}));

    struct Case {
        const char* name;
        Color tint;
        bool flipX;
        float rotation;
        Rgba topLeft, topRight, bottomLeft;
    };
    // A clockwise quarter turn moves the bottom left (blue) to the top left, the top left (red) to
    // the top right and the bottom right (white) to the bottom left.
    const Case cases[] = {
        {"plain", Color::white(), false, 0, kRed, kGreen, kBlue},
        {"tinted", Color(0.5f, 1, 1, 1), false, 0, {128, 0, 0, 255}, kGreen, kBlue},
        {"half alpha over black", Color(1, 1, 1, 0.5f), false, 0, {128, 0, 0, 255}, {0, 128, 0, 255}, {0, 0, 128, 255}},
        {"flipped", Color::white(), true, 0, kGreen, kRed, kWhite},
        {"quarter turn clockwise", Color::white(), false, 90, kBlue, kRed, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend_->BeginFrame(Color::black());
        backend_->DrawImage(id, {20, 10, 20, 20}, c.tint, c.flipX, c.rotation);
        // Each source pixel becomes a 10 x 10 block; the points sit mid-block, away from the
        // seams, and x 45 lies past the right edge at 40.
        ExpectPoints(Shoot(), {{25, 15, c.topLeft}, {35, 15, c.topRight}, {25, 25, c.bottomLeft}, {45, 15, kBlack}});
    }
}

TEST_F(HeadlessDrawing, BadImagesGiveAnInvalidIdWarnOncePerPathAndDrawNothing)
{
    const std::string garbage = dir_.File("garbage.png");
    std::ofstream(garbage) << "not a picture";
    // Readable pictures of other kinds named .png: only the PNG reader is ever handed a file.
    const std::string bmp = dir_.File("bitmap.png");
    SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(SDL_SaveBMP(pixel, bmp.c_str()), 0);
    SDL_FreeSurface(pixel);
    const std::string svg = dir_.File("drawing.png");
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";
    const std::string paths[] = {dir_.File("missing.png"), garbage, bmp, svg, ""};

    LogCapture log;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const ImageId id = backend_->LoadImage(path);
        EXPECT_FALSE(id.valid());
        EXPECT_FALSE(backend_->LoadImage(path).valid());
        EXPECT_EQ(backend_->ImageSize(id), (Vector2Int{0, 0}));
        // Counted after two loads of the path, so a second warning for it would fail.
        EXPECT_EQ(log.Count("'" + path + "'"), 1);
    }
    ASSERT_EQ(log.lines().size(), 5u);
    // The three files that exist but hold text, a bitmap and an SVG, whatever their names end in.
    EXPECT_EQ(log.Count("not a PNG file"), 3);
    for (const LogLine& line : log.lines()) {
        EXPECT_EQ(line.filter, "Render");
        EXPECT_EQ(line.level, LogLevel::Warning);
    }

    backend_->BeginFrame(Color::blue());
    backend_->DrawImage(ImageId{}, {0, 0, 64, 48}, Color::white());
    backend_->DrawImage(ImageId{42}, {0, 0, 64, 48}, Color::white()); // never handed out
    ExpectPoints(Shoot(), {{0, 0, kBlue}, {32, 24, kBlue}});
}

TEST_F(HeadlessDrawing, ScreenshotToAnUnwritablePathNamesThePath)
{
    backend_->BeginFrame(Color::blue());
    backend_->EndFrame();
    // The parent folder is never created, so the file cannot be opened. Shoot() would not do here,
    // as it expects the save to succeed.
    const std::string path = dir_.File("no-such-folder/shot.png");
    const GameError error = backend_->SaveScreenshot(path);
    ASSERT_FALSE(error.ok());
    EXPECT_EQ(error.code(), ErrorCode::WriteFailed);
    EXPECT_NE(error.message().find(path), std::string::npos) << error.message();
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Needs no fixture, since it creates back ends of its own sizes.
TEST(RenderBackendFactory, HeadlessTakesTheAskedSizeAndRefusesBadSizes)
{
    GameError error;
    const auto backend = CreateRenderBackend(true, 320, 200, error);
    ASSERT_TRUE(backend) << error.FullText();
    EXPECT_EQ(backend->ScreenSize(), (Vector2Int{320, 200}));
    std::vector<SDL_Event> events;
    backend->PollEvents(events);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(backend->quitRequested());

    const Vector2Int bad[] = {{0, 720}, {1280, -1}, {20000, 10}};
    for (const Vector2Int size : bad) {
        // A new error for each size, so a code left by the previous one cannot pass the check.
        GameError sizeError;
        EXPECT_FALSE(CreateRenderBackend(true, size.x, size.y, sizeError));
        EXPECT_EQ(sizeError.code(), ErrorCode::Malformed);
        EXPECT_NE(sizeError.message().find(std::to_string(size.x) + "x" + std::to_string(size.y)), std::string::npos);
    }
}

} // namespace

TEST_F(HeadlessDrawing, ScreenshotOnAFullDiskSaysSo)
{
    // On Linux this device opens normally but fails writes with "no space left", which gives a
    // full disk without filling one. Elsewhere the test is skipped.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    backend_->BeginFrame(Color::blue());
    backend_->EndFrame();
    const GameError error = backend_->SaveScreenshot("/dev/full");
    ASSERT_FALSE(error.ok());
    EXPECT_EQ(error.code(), ErrorCode::DiskFull) << error.FullText();
}
