// The recorder in front of a back end: it passes a frame's calls on unchanged, draws a frame only
// when it differs from the last one drawn (or that one was lost), draws nothing of an unwanted
// frame, and draws the shown frame again for a screenshot when the back end cannot read it back.

#include "platform/render/RecordingBackend.h"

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

} // namespace
