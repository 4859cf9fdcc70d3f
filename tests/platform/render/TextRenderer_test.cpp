/*
 * Draws and measures text with real fonts and judges it by inked pixels and relative sizes, not by
 * stored images. The first fixture goes through a RenderBackend: a test begins a frame, draws, and
 * calls Shoot, which ends the frame and reads it back from a PNG. The second drives a TextRenderer
 * directly on a small software surface, so that font files can be chosen, warnings captured and
 * cached texts counted.
 */
#include "platform/render/TextRenderer.h"

#include "platform/log/Console.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/SdlRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr FontStyle kBody{20, false};

// Text through the off-screen back end, read back from a screenshot.
class TextDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend_ = CreateRenderBackend(true, 160, 80, error_);
        ASSERT_TRUE(backend_) << error_.FullText();
    }

    // Ends the frame the test began, so each call needs its own BeginFrame. Every shot goes to the
    // same file, but PngPixels copies the pixels, so an earlier result outlives the next save.
    PngPixels Shoot()
    {
        backend_->EndFrame();
        const std::string path = dir_.File("text.png");
        EXPECT_TRUE(backend_->SaveScreenshot(path).ok());
        return PngPixels(path);
    }

    ScratchDir dir_{"hush-text-test"};
    GameError error_;
    std::unique_ptr<RenderBackend> backend_;
};

TEST_F(TextDrawing, DrawsTintedGlyphsOnlyInsideTheMeasuredBox)
{
    const Vector2 size = backend_->MeasureText("Hush now", kBody);
    ASSERT_GT(size.x, 0);
    ASSERT_GT(size.y, 0);
    const Vector2 at{12, 9};
    backend_->BeginFrame(Color::black());
    backend_->DrawText("Hush now", kBody, at, Color::red());
    const PngPixels shot = Shoot();

    int inked = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const Rgba c = shot.At(x, y);
            if (c.r == 0 && c.g == 0 && c.b == 0) continue;
            ++inked;
            // The box is half open: it starts at column 12 and row 9 and excludes the column and
            // row at at + size.
            EXPECT_TRUE(x >= at.x && x < at.x + size.x && y >= at.y && y < at.y + size.y) << x << ", " << y;
            EXPECT_EQ(c.g, 0);
            EXPECT_EQ(c.b, 0);
        }
    }
    // Without a minimum of ink, a blank frame would pass the loop above.
    EXPECT_GT(inked, 40);

    // Glyph edges carry coverage in alpha only: white on white stays white, with no dark fringe.
    backend_->BeginFrame(Color::white());
    // Colour darkened by coverage would show here: a half-covered edge pixel stored as grey 128
    // would blend to about 64 + 127 = 191, far outside the tolerance of 2.
    backend_->DrawText("Hush now", kBody, at, Color::white());
    const PngPixels white = Shoot();
    for (int y = 0; y < white.height(); ++y) {
        for (int x = 0; x < white.width(); ++x) {
            ASSERT_TRUE(Near(white.At(x, y), {255, 255, 255, 255})) << x << ", " << y << " " << white.At(x, y);
        }
    }
}

TEST_F(TextDrawing, MeasureGrowsWithLengthBoldAndLines)
{
    const Vector2 short_ = backend_->MeasureText("Hush", kBody);
    const Vector2 long_ = backend_->MeasureText("Hush, hush", kBody);
    EXPECT_GT(long_.x, short_.x);
    EXPECT_EQ(long_.y, short_.y);
    EXPECT_GT(backend_->MeasureText("Hush", {20, true}).x, short_.x);
    EXPECT_GT(backend_->MeasureText("Hush", {40, false}).y, short_.y);

    const Vector2 twoLines = backend_->MeasureText("Hush\nnow", kBody);
    EXPECT_LT(twoLines.x, long_.x);
    EXPECT_GT(twoLines.y, 1.8f * short_.y);

    EXPECT_EQ(backend_->MeasureText("", kBody), Vector2());
    EXPECT_EQ(backend_->MeasureText("Hush", {0, false}), Vector2());
}

TEST_F(TextDrawing, WrapWidthBreaksBetweenWordsAndInsideOverlongWords)
{
    const std::string sentence = "the guard turns and the corridor falls quiet again";
    const Vector2 oneLine = backend_->MeasureText(sentence, kBody);
    const float lineHeight = backend_->MeasureText("x", kBody).y;

    struct Case {
        std::string text;
        float wrap;
    };
    // The sentence can break at its spaces, while the long word has none and must be split inside.
    // The last text puts double spaces where lines may break, and they must not push a line past
    // the wrap width.
    const Case cases[] = {{sentence, 120}, {"unbreakablecorridorwordwithoutspaces", 60}, {"a  b  c  d  e  f  g", 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Vector2 wrapped = backend_->MeasureText(c.text, kBody, c.wrap);
        EXPECT_LE(wrapped.x, c.wrap);
        EXPECT_GT(wrapped.y, 1.5f * lineHeight);
    }
    // Shows that the sentence really is too wide for 120, so the first case above had something to
    // wrap.
    EXPECT_GT(oneLine.x, 120);
    EXPECT_EQ(backend_->MeasureText(sentence, kBody, 10000), oneLine);
    // NaN compares false with every number, so it needs to end up as no wrapping, just like a
    // negative width.
    EXPECT_EQ(backend_->MeasureText(sentence, kBody, std::nanf("")), oneLine);
    EXPECT_EQ(backend_->MeasureText(sentence, kBody, -5), oneLine);
}

TEST_F(TextDrawing, AlignmentPlacesLinesInTheWrapWidth)
{
    struct Case {
        TextAlign align;
        int firstInkedColumnAtLeast, lastInkedColumnAtMost;
    };
    // The wrap width of 160 equals the frame width, so the limits are screen columns. Left text
    // must end by column 40, centred text stay within 50 to 110, evenly about 80, and
    // right-aligned text start at 120 or later.
    const Case cases[] = {{TextAlign::Left, 0, 40}, {TextAlign::Center, 50, 110}, {TextAlign::Right, 120, 159}};
    for (const Case& c : cases) {
        backend_->BeginFrame(Color::black());
        backend_->DrawText("Hm", {20, false, c.align}, {0, 0}, Color::white(), 160);
        const PngPixels shot = Shoot();
        int first = shot.width(), last = -1;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (shot.At(x, y).r > 0) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        EXPECT_GE(first, c.firstInkedColumnAtLeast) << static_cast<int>(c.align);
        EXPECT_LE(last, c.lastInkedColumnAtMost) << static_cast<int>(c.align);
    }
}

// A TextRenderer on its own software renderer, to give it other font files.
class TextRendererFonts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime_.error().ok());
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_TRUE(renderer_);
    }
    void TearDown() override
    {
        // The renderer draws into surface_ without owning it, so it is destroyed before the
        // surface is freed. runtime_ is a member and outlives both.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    SdlRuntime runtime_{false};
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(TextRendererFonts, MissingFontsWarnOnceAndMakeTextANoOp)
{
    LogCapture log;
    {
        // Two sizes and two faces are tried, yet each path may be logged only once, so a failed
        // file has to be remembered across sizes. The inner scope ends the renderer's life before
        // the log is counted.
        TextRenderer text(renderer_, {"/no/such/Regular.ttf", "/no/such/Bold.ttf"});
        for (int size : {12, 20}) {
            EXPECT_EQ(text.Measure("Hush", {size, false}, 0), Vector2());
            EXPECT_EQ(text.Measure("Hush", {size, true}, 0), Vector2());
            text.Draw("Hush", {size, true}, {0, 0}, Color::white(), 0);
        }
        EXPECT_EQ(text.cachedCount(), 0u);
    }
    EXPECT_EQ(log.Count("/no/such/Regular.ttf"), 1);
    EXPECT_EQ(log.Count("/no/such/Bold.ttf"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not open font"));
}

TEST_F(TextRendererFonts, MissingBoldFaceFallsBackToTheRegularFaceMadeBold)
{
    LogCapture log;
    TextRenderer fallback(renderer_, {FontFiles{}.regular, "/no/such/Bold.ttf"});
    // Made-bold glyphs keep their advances but cover more pixels.
    const auto ink = [&](bool bold) {
        // This clears the pixels behind the renderer's back, which works because the flush below
        // leaves no drawing queued from an earlier call.
        SDL_FillRect(surface_, nullptr, 0);
        fallback.Draw("Hush", {20, bold}, {0, 0}, Color::white(), 0);
        SDL_RenderFlush(renderer_);
        long sum = 0;
        for (int y = 0; y < surface_->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
            // Byte 0 of an RGBA32 pixel is red. White text on zeroed pixels makes it a measure of
            // coverage, so faint edges count for less than solid strokes.
            for (int x = 0; x < surface_->w; ++x) sum += row[x * 4];
        }
        return sum;
    };
    const long regular = ink(false);
    EXPECT_GT(regular, 0);
    // Multiplying before dividing keeps the ten percent in integer arithmetic: a regular sum of
    // 1000 requires more than 1100, whereas 11 / 10 alone would be 1.
    EXPECT_GT(ink(true), regular * 11 / 10);
    EXPECT_EQ(fallback.Measure("Hush", {20, false}, 0), TextRenderer(renderer_).Measure("Hush", {20, false}, 0));
    EXPECT_EQ(log.Count("/no/such/Bold.ttf"), 1);
}

TEST_F(TextRendererFonts, TextCacheStaysBoundedAndReusesEntries)
{
    TextRenderer text(renderer_);
    text.Draw("Score 0", {14, false}, {0, 0}, Color::white(), 0);
    text.Draw("Score 0", {14, false}, {0, 0}, Color::red(), 0); // another colour is the same texture
    EXPECT_EQ(text.cachedCount(), 1u);
    // Score 0 is already cached, so the loop brings the distinct texts to 40 more than the limit.
    // The count must then end exactly at the limit, not merely below it.
    for (std::size_t i = 0; i < TextRenderer::kMaxCachedTexts + 40; ++i) {
        text.Draw("Score " + std::to_string(i), {14, false}, {0, 0}, Color::white(), 0);
    }
    EXPECT_EQ(text.cachedCount(), TextRenderer::kMaxCachedTexts);
}

} // namespace
