// The recorder in front of a back end: it passes a frame's calls on unchanged, draws a frame only
// when it differs from the last one drawn (or that one was lost), draws nothing of an unwanted
// frame, and draws the shown frame again for a screenshot when the back end cannot read it back.

#include "platform/render/RecordingBackend.h"

#include "platform/render/PngWriter.h"
#include "platform/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A back end that writes each call down as a line of text.
class LogBackend : public RenderBackend {
public:
    std::vector<std::string> calls;
    Vector2Int size{64, 48};
    bool keeps = true;
    bool part = false;
    bool exact = false;

    void BeginFrame(Color c) override { Log("begin", c.r, c.g, c.b, c.a); }
    void EndFrame() override { Log("end"); }
    Vector2Int ScreenSize() const override { return size; }
    void FillRect(const Rect& r, Color c) override { Log("fill", r.x, r.y, r.width, r.height, c.r, c.a); }
    void DrawRectOutline(const Rect& r, Color c, float t) override { Log("outline", r.x, r.width, c.g, t); }
    void DrawLine(Vector2 a, Vector2 b, Color c) override { Log("line", a.x, a.y, b.x, b.y, c.b); }
    void FillTriangles(std::span<const Vector2> v, Color c) override
    {
        std::ostringstream out;
        for (const Vector2& p : v) out << p.x << "," << p.y << " ";
        Log("triangles", out.str(), c.r);
    }
    void SetClipRect(std::optional<Rect> clip) override
    {
        if (clip) Log("clip", clip->x, clip->y, clip->width, clip->height);
        else Log("noclip");
    }
    ImageId LoadImage(const std::string&) override { return ImageId{7}; }
    Vector2Int ImageSize(ImageId) const override { return {3, 4}; }
    void DrawImage(ImageId id, const Rect& d, Color t, bool flip, float turn) override
    {
        Log("image", id.value, d.x, d.height, t.a, flip, turn);
    }
    void DrawImagePart(ImageId id, const Rect& s, const Rect& d, Color t) override
    {
        Log("part", id.value, s.x, s.y, s.width, s.height, d.x, d.y, d.width, d.height, t.a);
    }
    void DrawText(std::string_view text, const FontStyle& f, Vector2 at, Color c, float wrap) override
    {
        Log("text", std::string(text), f.size, f.bold, static_cast<int>(f.align), at.x, at.y, c.r, wrap);
    }
    Vector2 MeasureText(std::string_view text, const FontStyle&, float) override
    {
        return {static_cast<float>(text.size()), 1.0f};
    }
    GameError SaveScreenshot(const std::string& path) override
    {
        Log("shot", path);
        return {};
    }
    void PollEvents(std::vector<SDL_Event>&) override {}
    bool quitRequested() const override { return false; }
    bool keepsShownFrame() const override { return keeps; }
    bool redrawsInPart() const override { return part; }
    bool cutsPicturesExactly() const override { return exact; }
    void BeginFrameIn(const Rect& a, Color c) override { Log("beginin", a.x, a.y, a.width, a.height, c.r); }
    void EndFrameIn(std::span<const Rect> areas) override
    {
        std::ostringstream out;
        out << "endin";
        for (const Rect& a : areas) out << " " << a.x << " " << a.y << " " << a.width << " " << a.height;
        calls.push_back(out.str());
    }

private:
    template <typename... Args>
    void Log(const char* name, const Args&... args)
    {
        std::ostringstream out;
        out << name;
        ((out << " " << args), ...);
        calls.push_back(out.str());
    }
};

// One frame with every kind of call; `x` moves the rectangle, `word` changes the text.
void DrawFrame(RenderBackend& b, float x = 1.0f, const std::string& word = "hush", Color clear = Color::black())
{
    b.BeginFrame(clear);
    b.FillRect({x, 2, 3, 4}, Color::red());
    b.DrawRectOutline({5, 6, 7, 8}, Color(0, 1, 0, 0.5f), 2.0f);
    b.DrawLine({1, 2}, {3, 4}, Color::blue());
    const Vector2 triangle[3] = {{0, 0}, {4, 0}, {0, 4}};
    b.FillTriangles(triangle, Color::white());
    b.SetClipRect(Rect{1, 1, 10, 10});
    b.DrawImage(ImageId{7}, {2, 3, 4, 5}, Color(1, 1, 1, 0.25f), true, 90.0f);
    b.SetClipRect(std::nullopt);
    FontStyle font;
    font.size = 12;
    font.bold = true;
    font.align = TextAlign::Right;
    b.DrawText(word, font, {9, 8}, Color::white(), 30.0f);
    b.EndFrame();
}

class Recording : public ::testing::Test {
protected:
    LogBackend inner;
    RecordingBackend recorder{inner};
};

TEST_F(Recording, AFrameReachesTheBackEndCallForCallAndOnceWhileItStaysTheSame)
{
    LogBackend direct;
    DrawFrame(direct);
    DrawFrame(recorder);
    EXPECT_EQ(inner.calls, direct.calls);
    EXPECT_TRUE(recorder.presentedLastFrame());

    inner.calls.clear();
    DrawFrame(recorder);
    EXPECT_TRUE(inner.calls.empty()) << "an unchanged frame is neither drawn nor shown";
    EXPECT_FALSE(recorder.presentedLastFrame());
    EXPECT_EQ(recorder.framesDrawn(), 1);
    // Measuring and loading go straight through, drawn frame or not.
    EXPECT_EQ(recorder.MeasureText("abc", {}, 0.0f).x, 3.0f);
    EXPECT_EQ(recorder.LoadImage("x.png"), ImageId{7});
}

TEST_F(Recording, AnyChangeDrawsTheFrameAgain)
{
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"a rectangle moved by a hair", [&] { DrawFrame(recorder, 1.0001f); }},
        {"another text", [&] { DrawFrame(recorder, 1.0f, "hash"); }},
        {"another clear colour", [&] { DrawFrame(recorder, 1.0f, "hush", Color::blue()); }},
        {"a resized screen", [&] { inner.size = {80, 48}; DrawFrame(recorder); }},
        {"a lost picture", [&] { recorder.Invalidate(); DrawFrame(recorder); }},
    };
    for (const Case& c : cases) {
        inner.size = {64, 48};
        DrawFrame(recorder); // the frame on screen before the change
        const int before = recorder.framesDrawn();
        c.change();
        EXPECT_EQ(recorder.framesDrawn(), before + 1) << c.what;
        EXPECT_TRUE(recorder.presentedLastFrame()) << c.what;
        EXPECT_EQ(inner.calls.back(), "end") << c.what;
    }
}

TEST_F(Recording, AnUnwantedFrameDrawsNothingAndTheScreenshotShowsTheLastDrawnOne)
{
    DrawFrame(recorder);
    recorder.SetFrameWanted(false);
    EXPECT_FALSE(recorder.frameWanted());
    inner.calls.clear();
    DrawFrame(recorder, 5.0f);
    EXPECT_TRUE(inner.calls.empty());
    EXPECT_FALSE(recorder.presentedLastFrame());

    // An off-screen back end still holds its picture: the screenshot just reads it.
    ASSERT_TRUE(recorder.SaveScreenshot("a.png").ok());
    EXPECT_EQ(inner.calls, std::vector<std::string>{"shot a.png"});

    // A window's back buffer is gone once shown: the shown frame (not the unwanted one) is drawn
    // into it again, without being shown, then read.
    inner.keeps = false;
    LogBackend direct;
    DrawFrame(direct);
    direct.calls.back() = "shot b.png";
    inner.calls.clear();
    ASSERT_TRUE(recorder.SaveScreenshot("b.png").ok());
    EXPECT_EQ(inner.calls, direct.calls);
}

TEST_F(Recording, ABackEndThatKeepsItsPictureRedrawsOnlyTheAreaOfTheChangedCalls)
{
    inner.part = true;
    inner.size = {640, 480};
    DrawFrame(recorder, 100.0f);
    inner.calls.clear();
    // The rectangle moves from x 100 to x 102: the old and the new one, two pixels wider all round.
    DrawFrame(recorder, 102.0f);
    LogBackend direct;
    DrawFrame(direct, 102.0f);
    EXPECT_EQ(inner.calls.front(), "beginin 98 0 9 8 0");
    EXPECT_EQ(inner.calls.back(), "endin 98 0 9 8");
    EXPECT_EQ(recorder.framesDrawnInPart(), 1);
    // Only the calls that meet the area are drawn again (cut to it by the back end), and the clips.
    std::vector<std::string> meeting;
    for (const std::string& call : direct.calls)
        if (call.rfind("fill", 0) == 0 || call.rfind("clip", 0) == 0 || call.rfind("noclip", 0) == 0) meeting.push_back(call);
    EXPECT_EQ(std::vector<std::string>(inner.calls.begin() + 1, inner.calls.end() - 1), meeting);

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> whole = {
        {"another clear colour", [&] { DrawFrame(recorder, 102.0f, "hush", Color::blue()); }},
        {"a lost picture", [&] { recorder.Invalidate(); DrawFrame(recorder, 100.0f); }},
        {"a change over most of the screen", [&] {
             const auto cover = [&](Color c) {
                 recorder.BeginFrame(Color::black());
                 recorder.FillRect({0, 0, 640, 400}, c);
                 recorder.EndFrame();
             };
             cover(Color::red());
             inner.calls.clear();
             cover(Color::blue());
         }},
        {"another clip", [&] {
             recorder.BeginFrame(Color::black());
             recorder.SetClipRect(Rect{0, 0, 5, 5});
             recorder.EndFrame();
         }},
    };
    for (const Case& c : whole) {
        DrawFrame(recorder, 102.0f);
        inner.calls.clear();
        c.change();
        ASSERT_FALSE(inner.calls.empty()) << c.what;
        EXPECT_EQ(inner.calls.front().rfind("begin ", 0), 0u) << c.what << ": " << inner.calls.front();
        EXPECT_EQ(inner.calls.back(), "end") << c.what;
    }

    // A line and a turned picture that the changed area reaches over: the area grows to hold
    // them whole, as a cut would draw them otherwise.
    DrawFrame(recorder, 102.0f);
    inner.calls.clear();
    DrawFrame(recorder, 0.0f);
    EXPECT_EQ(inner.calls.front(), "beginin 100 0 7 8 0");
    EXPECT_EQ(inner.calls.back(), "endin 100 0 7 8 -2 0 11.2016 10.7016");
}

TEST_F(Recording, ChangesFarApartAreRedrawnEachInItsOwnAreaAndShownTogether)
{
    inner.part = true;
    inner.size = {640, 480};
    // Two figures at opposite sides, a still backdrop between them.
    auto draw = [&](RenderBackend& b, float left, float right, float shade) {
        b.BeginFrame(Color::black());
        b.FillRect({200, 100, 200, 200}, Color(0.5f, 0.5f, 0.5f, 1.0f));
        b.FillRect({left, 300, 20, 40}, Color::red());
        b.FillRect({right, 300, 20, 40}, Color(0, 0, shade, 1.0f));
        b.EndFrame();
    };
    struct Case {
        const char* what;
        float left, right, shade;
        std::vector<std::string> calls;
    } const cases[] = {
        {"both move: two areas", 12, 612, 1,
         {"beginin 8 298 26 44 0", "fill 12 300 20 40 1 1", "beginin 598 298 36 44 0", "fill 612 300 20 40 0 1",
          "endin 8 298 26 44 598 298 36 44"}},
        {"one changes in place: one area", 12, 612, 0.5f,
         {"beginin 610 298 24 44 0", "fill 612 300 20 40 0 1", "endin 610 298 24 44"}},
        {"both jump next to each other: their old places, and one area for the new", 300, 318, 0.5f,
         {"beginin 10 298 24 44 0", "beginin 610 298 24 44 0", "beginin 298 298 42 44 0", "fill 200 100 200 200 0.5 1",
          "fill 300 300 20 40 1 1", "fill 318 300 20 40 0 1", "endin 10 298 24 44 610 298 24 44 298 298 42 44"}},
    };
    draw(recorder, 10, 600, 1);
    for (const Case& c : cases) {
        inner.calls.clear();
        draw(recorder, c.left, c.right, c.shade);
        EXPECT_EQ(inner.calls, c.calls) << c.what;
    }
}

TEST_F(Recording, AnAreaIsRedrawnFromTheLastOpaqueFillThatCoversItWhole)
{
    inner.part = true;
    inner.size = {640, 480};
    // A picture under an opaque wall, then a see-through wall and a cut wall over it. The replay
    // starts at the opaque wall, the last unclipped one; the cut wall's clip holds the area, so
    // it paints over the walls below it too.
    auto draw = [&](float x) {
        recorder.BeginFrame(Color::black());
        recorder.DrawImage(ImageId{2}, {100, 100, 5, 5}, Color::white(), false, 0.0f);
        recorder.FillRect({0, 0, 640, 480}, Color::blue());
        recorder.FillRect({0, 0, 640, 480}, Color(0, 1, 0, 0.5f));
        recorder.SetClipRect(Rect{0, 0, 640, 480});
        recorder.FillRect({0, 0, 640, 480}, Color::red());
        recorder.SetClipRect(std::nullopt);
        recorder.FillRect({x, 100, 10, 10}, Color::white());
        recorder.EndFrame();
    };
    draw(100);
    inner.calls.clear();
    draw(102);
    EXPECT_EQ(inner.calls, (std::vector<std::string>{"beginin 98 98 16 14 0", "clip 0 0 640 480",
                                                     "fill 0 0 640 480 1 1", "noclip", "fill 102 100 10 10 1 1",
                                                     "endin 98 98 16 14"}));
}

TEST_F(Recording, WhatLaterOpaqueFillsPaintOverIsLeftOutOrCutToWhatShows)
{
    inner.size = {64, 48};
    inner.exact = true;
    recorder.BeginFrame(Color::black());
    const Vector2 under[3] = {{2, 2}, {30, 2}, {2, 30}};
    recorder.FillTriangles(under, Color::white());                               // under the wall
    recorder.DrawLine({4, 4}, {50, 4}, Color::blue());                            // reaches out: never cut
    recorder.FillRect({8, 8, 50, 8}, Color(1, 0, 0, 0.5f));                       // shows right of the wall
    recorder.DrawImage(ImageId{3}, {20, 36, 8, 8}, Color::white(), false, 0.0f); // under the clipped fill
    recorder.FillRect({0, 0, 41.5f, 33.5f}, Color::green());                      // the wall
    recorder.SetClipRect(Rect{0, 32, 64, 16});
    recorder.FillRect({0, 0, 64, 48}, Color::blue()); // paints over only what the clip lets through
    recorder.SetClipRect(std::nullopt);
    recorder.FillRect({42, 8, 4, 4}, Color(1, 1, 1, 0.5f)); // on top: drawn
    recorder.EndFrame();
    EXPECT_EQ(inner.calls, (std::vector<std::string>{"begin 0 0 0 1", "line 4 4 50 4 1", "clip 40 6 20 12",
                                                     "fill 8 8 50 8 1 0.5", "clip 0 0 44 32", "fill 0 0 41.5 33.5 0 1",
                                                     "clip 0 32 64 16", "fill 0 0 64 48 0 1", "noclip",
                                                     "fill 42 8 4 4 1 0.5", "end"}));
}

TEST_F(Recording, AreasGrownOverPicturesAtAnyFractionalPlaceSettle)
{
    // A figure walking in small fractional steps past pictures at fractional places, one of them
    // far off the screen: growing the areas over them comes to an end, and every frame is drawn.
    inner.part = true;
    inner.size = {1280, 720};
    auto draw = [&](float x) {
        recorder.BeginFrame(Color::black());
        recorder.DrawImage(ImageId{3}, {1026.63f, -6.17f, 263.61f, 263.61f}, Color(1, 1, 1, 0.5f), false, -90.0f);
        recorder.DrawImage(ImageId{4}, {317.3f, 401.9f, 77.7f, 33.1f}, Color::white(), false, 0.0f);
        // Far larger than the screen, reaching far off it: its edges are sums that round.
        recorder.DrawImage(ImageId{5}, {-3.3e7f, 650.3f, 6.7e7f, 11.1f}, Color::white(), false, 0.0f);
        recorder.FillRect({x, 200.0f + 0.37f * x, 31.3f, 90.7f}, Color::red());
        recorder.FillRect({x, 640.0f, 5.3f, 30.0f}, Color::green());
        recorder.EndFrame();
    };
    draw(0.0f);
    const int before = recorder.framesDrawn();
    int steps = 0;
    for (float x = 250.1f; x < 1300.0f; x += 3.7f, ++steps) draw(x);
    EXPECT_EQ(recorder.framesDrawn(), before + steps);
    EXPECT_GT(recorder.framesDrawnInPart(), 0);
}

TEST_F(Recording, AnImagePartIsRecordedWithItsSourceAndRedrawnWholeWhenAChangeReachesOverIt)
{
    inner.part = true;
    inner.size = {640, 480};
    auto draw = [&](RenderBackend& b, Rect source, float x) {
        b.BeginFrame(Color::black());
        b.FillRect({x, 120, 10, 10}, Color::red());
        b.DrawImagePart(ImageId{7}, source, {100, 100, 30, 40}, Color(1, 1, 1, 0.5f));
        b.EndFrame();
    };
    draw(recorder, {1, 2, 3, 4}, 0);
    LogBackend direct;
    draw(direct, {1, 2, 3, 4}, 0);
    EXPECT_EQ(inner.calls, direct.calls);
    EXPECT_EQ(inner.calls[2], "part 7 1 2 3 4 100 100 30 40 0.5");

    const int before = recorder.framesDrawn();
    draw(recorder, {1, 2, 3, 4}, 0);
    EXPECT_EQ(recorder.framesDrawn(), before) << "the same part again draws nothing";
    draw(recorder, {1, 2, 3, 5}, 0);
    EXPECT_EQ(recorder.framesDrawn(), before + 1) << "another source rectangle is another frame";
    EXPECT_EQ(inner.calls.back(), "endin 98 98 34 44") << "only the part's own area";

    // A change whose area reaches over the part takes in the part's whole area.
    inner.calls.clear();
    draw(recorder, {1, 2, 3, 5}, 120);
    ASSERT_FALSE(inner.calls.empty());
    EXPECT_EQ(inner.calls.back(), "endin -2 118 14 14 98 98 34 44");
}

TEST_F(Recording, ManySmallChangesAcrossTheScreenAreGatheredIntoAFewAreas)
{
    // Thirty motes spread over the screen, each moving a pixel: drawn in part, in at most eight
    // areas, not the whole frame.
    inner.part = true;
    inner.size = {1280, 720};
    auto draw = [&](float shift) {
        recorder.BeginFrame(Color::black());
        for (int n = 0; n < 30; ++n)
            recorder.FillRect({40.0f * n + shift, 30.0f + 23.0f * n, 3, 3}, Color(1, 1, 1, 0.5f));
        recorder.EndFrame();
    };
    draw(0);
    const int before = recorder.framesDrawnInPart();
    inner.calls.clear();
    draw(1);
    EXPECT_EQ(recorder.framesDrawnInPart(), before + 1);
    ASSERT_FALSE(inner.calls.empty());
    std::istringstream words(inner.calls.back());
    std::string word;
    int numbers = -1;
    while (words >> word) ++numbers;
    EXPECT_EQ(inner.calls.back().rfind("endin ", 0), 0u) << inner.calls.back();
    EXPECT_LE(numbers / 4, 8) << inner.calls.back();
}

TEST_F(Recording, OnABackEndThatCutsPicturesExactlyAnAreaDoesNotGrowOverThem)
{
    inner.part = true;
    inner.size = {640, 480};
    auto draw = [&](float x) {
        recorder.BeginFrame(Color::black());
        recorder.DrawImage(ImageId{3}, {100.3f, 80.6f, 263.6f, 263.6f}, Color(1, 1, 1, 0.5f), false, -90.0f);
        recorder.DrawImagePart(ImageId{7}, {1, 2, 3, 4}, {90, 100, 300, 40}, Color::white());
        recorder.FillRect({x, 120, 10, 10}, Color::red());
        recorder.EndFrame();
    };
    for (const bool exact : {false, true}) {
        inner.exact = exact;
        draw(200);
        inner.calls.clear();
        draw(203);
        ASSERT_FALSE(inner.calls.empty());
        if (exact) EXPECT_EQ(inner.calls.back(), "endin 198 118 17 14") << "only the figure's old and new place";
        else EXPECT_NE(inner.calls.back(), "endin 198 118 17 14") << "the pictures are taken in whole";
    }
}

TEST(RecordingPixels, AFrameRedrawnInPartHasThePixelsOfTheWholeFrame)
{
    // Overlapping see-through calls around the moved ones, so any pixel left out or blended twice
    // shows; the clipped outline and the text reach over the changed area's edge.
    auto draw = [](RenderBackend& b, float x, float lift) {
        b.BeginFrame(Color(0.1f, 0.2f, 0.3f, 1.0f));
        b.FillRect({0, 0, 160, 30}, Color(0.9f, 0.5f, 0.1f, 0.5f));
        b.FillRect({x, 4, 10, 10}, Color(0.2f, 0.9f, 0.4f, 0.6f));
        const Vector2 triangle[3] = {{x, 30}, {x + 12, 30}, {x + 6, 42 - lift}};
        b.FillTriangles(triangle, Color(1, 1, 1, 0.5f));
        b.SetClipRect(Rect{20, 0, 40, 120});
        b.DrawRectOutline({30, 10 + lift, 20, 20}, Color(0, 0, 1, 0.7f), 3.0f);
        b.SetClipRect(std::nullopt);
        b.DrawLine({100, 119}, {159, 90}, Color::red());
        b.FillRect({8, 8, 48, 8}, Color(0, 0, 0, 0.3f));
        FontStyle font;
        font.size = 14;
        b.DrawText("hush", font, {x - 8.0f, 20.0f}, Color(1, 1, 0.5f, 0.8f));
        b.DrawText("still here", font, {2.0f, 26.0f}, Color::white());
        b.EndFrame();
    };
    ScratchDir dir("hush-recording-test");
    GameError error;
    std::unique_ptr<RenderBackend> kept = CreateRenderBackend(true, 160, 120, error);
    std::unique_ptr<RenderBackend> fresh = CreateRenderBackend(true, 160, 120, error);
    ASSERT_TRUE(kept && fresh) << error.FullText();
    ASSERT_TRUE(kept->redrawsInPart());
    RecordingBackend recorder(*kept);
    draw(recorder, 4.0f, 0.0f);
    for (const auto& [x, lift] : {std::pair{6.5f, 0.0f}, std::pair{5.0f, 2.0f}, std::pair{14.0f, 5.5f}}) {
        draw(recorder, x, lift);
        draw(*fresh, x, lift);
        ASSERT_TRUE(recorder.SaveScreenshot(dir.File("part.png")).ok());
        ASSERT_TRUE(fresh->SaveScreenshot(dir.File("whole.png")).ok());
        const PngPixels part(dir.File("part.png"));
        const PngPixels whole(dir.File("whole.png"));
        ASSERT_EQ(part.width(), 160);
        int differing = 0, first = -1;
        for (std::size_t n = 0; n < part.bytes().size() && n < whole.bytes().size(); n += 4)
            if (!std::equal(part.bytes().begin() + n, part.bytes().begin() + n + 4, whole.bytes().begin() + n)) {
                if (first < 0) first = static_cast<int>(n / 4);
                ++differing;
            }
        EXPECT_EQ(differing, 0) << "x " << x << ": first at (" << first % 160 << ", " << first / 160 << ") "
                                << part.At(first % 160, first / 160) << " instead of " << whole.At(first % 160, first / 160);
    }
    EXPECT_EQ(recorder.framesDrawnInPart(), 3);
}

TEST(RecordingPixels, AFrameRedrawnInAreasFarApartHasThePixelsOfTheWholeFrame)
{
    // Two figures at the far sides move under a see-through band across the whole width; the
    // text beside the right one changes.
    auto draw = [](RenderBackend& b, float left, float right, const char* word) {
        b.BeginFrame(Color(0.1f, 0.2f, 0.3f, 1.0f));
        b.FillRect({left, 10, 12, 30}, Color(0.9f, 0.3f, 0.2f, 1.0f));
        b.FillRect({right, 12, 10, 28}, Color(0.2f, 0.9f, 0.4f, 0.6f));
        b.FillRect({0, 20, 240, 10}, Color(0, 0, 0, 0.4f));
        FontStyle font;
        font.size = 12;
        b.DrawText(word, font, {right - 40.0f, 40.0f}, Color(1, 1, 0.5f, 0.8f));
        b.EndFrame();
    };
    ScratchDir dir("hush-recording-test");
    GameError error;
    std::unique_ptr<RenderBackend> kept = CreateRenderBackend(true, 240, 60, error);
    std::unique_ptr<RenderBackend> fresh = CreateRenderBackend(true, 240, 60, error);
    ASSERT_TRUE(kept && fresh) << error.FullText();
    RecordingBackend recorder(*kept);
    draw(recorder, 4.0f, 220.0f, "hush");
    draw(recorder, 6.5f, 218.5f, "hish");
    draw(*fresh, 6.5f, 218.5f, "hish");
    ASSERT_TRUE(recorder.SaveScreenshot(dir.File("part.png")).ok());
    ASSERT_TRUE(fresh->SaveScreenshot(dir.File("whole.png")).ok());
    EXPECT_EQ(PngPixels(dir.File("part.png")).bytes(), PngPixels(dir.File("whole.png")).bytes());
    EXPECT_EQ(recorder.framesDrawnInPart(), 1);
}

TEST(RecordingPixels, AStretchedTurnedPictureUnderAMovingFigureKeepsThePixelsOfTheWholeFrame)
{
    // A 7 x 5 picture of stripes, drawn stretched and turned (as a camera's view cone is) across
    // the path of a small figure: the areas that reach over it take it in whole.
    ScratchDir dir("hush-recording-test");
    std::vector<std::uint8_t> stripes(7 * 5 * 4);
    for (int n = 0; n < 7 * 5; ++n) {
        const std::uint8_t v = static_cast<std::uint8_t>(40 + 30 * (n % 7));
        stripes[n * 4 + 0] = v;
        stripes[n * 4 + 1] = static_cast<std::uint8_t>(255 - v);
        stripes[n * 4 + 2] = static_cast<std::uint8_t>(20 * (n / 7));
        stripes[n * 4 + 3] = static_cast<std::uint8_t>(120 + 20 * (n / 7));
    }
    ASSERT_TRUE(WritePng(dir.File("stripes.png"), stripes.data(), 7, 5, 7 * 4).ok);
    GameError error;
    std::unique_ptr<RenderBackend> kept = CreateRenderBackend(true, 200, 120, error);
    std::unique_ptr<RenderBackend> fresh = CreateRenderBackend(true, 200, 120, error);
    ASSERT_TRUE(kept && fresh) << error.FullText();
    const ImageId keptImage = kept->LoadImage(dir.File("stripes.png"));
    const ImageId freshImage = fresh->LoadImage(dir.File("stripes.png"));
    ASSERT_TRUE(keptImage.valid() && freshImage.valid());
    auto draw = [](RenderBackend& b, ImageId image, float x) {
        b.BeginFrame(Color(0.1f, 0.2f, 0.3f, 1.0f));
        b.FillRect({0, 60, 200, 40}, Color(0.4f, 0.35f, 0.3f, 1.0f));
        b.DrawImage(image, {60.3f, 10.6f, 83.7f, 61.1f}, Color(1, 1, 1, 0.8f), false, -90.0f);
        b.FillRect({x, 50, 9, 20}, Color(0.9f, 0.3f, 0.2f, 1.0f));
        b.EndFrame();
    };
    RecordingBackend recorder(*kept);
    draw(recorder, keptImage, 20.0f);
    for (float x : {22.5f, 70.0f, 71.5f}) {
        draw(recorder, keptImage, x);
        draw(*fresh, freshImage, x);
        ASSERT_TRUE(recorder.SaveScreenshot(dir.File("part.png")).ok());
        ASSERT_TRUE(fresh->SaveScreenshot(dir.File("whole.png")).ok());
        EXPECT_EQ(PngPixels(dir.File("part.png")).bytes(), PngPixels(dir.File("whole.png")).bytes()) << "x " << x;
    }
    EXPECT_EQ(recorder.framesDrawnInPart(), 3);
}

TEST(RecordingPixels, CallsLeftOutOrCutUnderOpaqueFillsGiveThePixelsOfTheWholeFrame)
{
    // Triangles, see-through fills, text and a turned picture under walls at fractional places,
    // some of them cut by a clip: drawn through the recorder (whole, and again in part as the
    // figure moves) and straight on a back end, the pictures are the same.
    ScratchDir dir("hush-recording-test");
    std::vector<std::uint8_t> dot(5 * 3 * 4);
    for (std::size_t n = 0; n < dot.size(); ++n) dot[n] = static_cast<std::uint8_t>(37 * n + 90);
    ASSERT_TRUE(WritePng(dir.File("dot.png"), dot.data(), 5, 3, 5 * 4).ok);
    GameError error;
    std::unique_ptr<RenderBackend> kept = CreateRenderBackend(true, 160, 120, error);
    std::unique_ptr<RenderBackend> fresh = CreateRenderBackend(true, 160, 120, error);
    ASSERT_TRUE(kept && fresh) << error.FullText();
    const ImageId keptDot = kept->LoadImage(dir.File("dot.png")), freshDot = fresh->LoadImage(dir.File("dot.png"));
    auto draw = [](RenderBackend& b, ImageId image, float x) {
        b.BeginFrame(Color(0.1f, 0.2f, 0.3f, 1.0f));
        const Vector2 roof[3] = {{3, 70}, {150, 20}, {60, 119}};
        b.FillTriangles(roof, Color(0.7f, 0.6f, 0.2f, 1.0f));
        const Vector2 figure[3] = {{x, 25}, {x + 20, 29}, {x + 7, 60}};
        b.FillTriangles(figure, Color(0.3f, 0.6f, 0.9f, 1.0f));
        b.FillRect({10.5f, 12.25f, 130, 90}, Color(0.9f, 0.1f, 0.5f, 0.4f));
        FontStyle font;
        font.size = 14;
        b.DrawText("hush, under", font, {30.0f, 40.5f}, Color(1, 1, 0.5f, 0.8f));
        b.DrawImage(image, {70.4f, 50.2f, 33.3f, 21.7f}, Color(1, 1, 1, 0.9f), false, 33.0f);
        b.FillRect({20.7f, 32.3f, 74.9f, 47.9f}, Color(0.2f, 0.3f, 0.4f, 1.0f));
        b.SetClipRect(Rect{0.5f, 60.5f, 159, 30});
        b.FillRect({60.2f, 0, 99.9f, 120}, Color(0.5f, 0.5f, 0.1f, 1.0f));
        b.SetClipRect(std::nullopt);
        b.FillRect({x, 45, 9, 20}, Color(0.9f, 0.3f, 0.2f, 0.7f));
        b.FillRect({0, 0, 160, 120}, Color(0.0f, 0.1f, 0.2f, 0.12f));
        b.EndFrame();
    };
    RecordingBackend recorder(*kept);
    for (float x : {20.0f, 22.5f, 70.0f, 71.5f}) {
        draw(recorder, keptDot, x);
        draw(*fresh, freshDot, x);
        ASSERT_TRUE(recorder.SaveScreenshot(dir.File("recorded.png")).ok());
        ASSERT_TRUE(fresh->SaveScreenshot(dir.File("direct.png")).ok());
        const PngPixels recorded(dir.File("recorded.png")), direct(dir.File("direct.png"));
        ASSERT_EQ(recorded.width(), 160);
        EXPECT_EQ(PngPixels(dir.File("recorded.png")).bytes(), PngPixels(dir.File("direct.png")).bytes()) << "x " << x;
    }
    EXPECT_EQ(recorder.framesDrawnInPart(), 3);
}

} // namespace

namespace {

TEST(RecordingPixels, AFigureThatMovesByLessThanAPixelOnScreenIsNotDrawnAgain)
{
    // On a back end that draws in whole pixels, a picture or a triangle whose snapped place stays
    // the same makes the same frame; one that reaches the next pixel makes a new one, drawn as a
    // direct draw of the same calls draws it.
    ScratchDir dir("hush-recording-test");
    std::vector<std::uint8_t> dot(4 * 4 * 4, 200);
    ASSERT_TRUE(WritePng(dir.File("dot.png"), dot.data(), 4, 4, 4 * 4).ok);
    GameError error;
    std::unique_ptr<RenderBackend> kept = CreateRenderBackend(true, 80, 60, error);
    std::unique_ptr<RenderBackend> fresh = CreateRenderBackend(true, 80, 60, error);
    ASSERT_TRUE(kept && fresh) << error.FullText();
    const ImageId keptDot = kept->LoadImage(dir.File("dot.png")), freshDot = fresh->LoadImage(dir.File("dot.png"));
    auto draw = [](RenderBackend& b, ImageId image, float x, float turn) {
        b.BeginFrame(Color(0.1f, 0.2f, 0.3f, 1.0f));
        b.DrawImage(image, {x, 10.0f, 8.4f, 8.4f}, Color::white(), false, turn);
        const Vector2 triangle[3] = {{x, 40}, {x + 12, 40}, {x + 6, 52}};
        b.FillTriangles(triangle, Color(1, 1, 1, 0.5f));
        b.EndFrame();
    };
    RecordingBackend recorder(*kept);
    struct Step {
        float x, turn;
        bool drawn;
    } steps[] = {{20.1f, 30.0f, true}, {20.3f, 30.1f, false}, {20.2f, 29.9f, false}, {20.8f, 30.0f, true}, {20.8f, 31.0f, true}};
    for (const Step& s : steps) {
        const int before = recorder.framesDrawn();
        draw(recorder, keptDot, s.x, s.turn);
        EXPECT_EQ(recorder.framesDrawn(), before + (s.drawn ? 1 : 0)) << "x " << s.x << " turn " << s.turn;
        draw(*fresh, freshDot, s.x, s.turn);
        ASSERT_TRUE(recorder.SaveScreenshot(dir.File("recorded.png")).ok());
        ASSERT_TRUE(fresh->SaveScreenshot(dir.File("direct.png")).ok());
        EXPECT_EQ(PngPixels(dir.File("recorded.png")).bytes(), PngPixels(dir.File("direct.png")).bytes()) << "x " << s.x;
    }
}

} // namespace
