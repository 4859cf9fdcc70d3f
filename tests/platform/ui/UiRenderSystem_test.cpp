#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/RenderSystem.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/ui/HeldFrameBackend.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

namespace {

class UiRenderTest : public UiTest {
protected:
    UiRenderTest()
    {
        GameError error;
        backend = CreateRenderBackend(true, 400, 200, error);
        EXPECT_TRUE(backend) << error.FullText();
    }

    // Runs one frame the way the app draws it (the world first, through a held frame, then the
    // canvases) and reads the frame back.
    PngPixels Frame()
    {
        HeldFrameBackend held(*backend);
        RenderSystem world(engine, held);
        UiRenderSystem ui(engine, *backend);
        engine.Frame();
        drawn = ui.drawnLastFrame();
        const std::string file = scratch.File("frame.png");
        EXPECT_FALSE(backend->SaveScreenshot(file));
        return PngPixels(file);
    }

    // A 2 x 1 picture: an opaque red pixel on the left, a transparent one on the right.
    SpriteAsset HalfRedSprite()
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<std::uint8_t*>(s->pixels);
        const std::uint8_t bytes[8] = {255, 0, 0, 255, 0, 0, 0, 0};
        std::copy(bytes, bytes + 8, px);
        EXPECT_EQ(IMG_SavePNG(s, scratch.File("half.png").c_str()), 0);
        SDL_FreeSurface(s);
        SpriteAsset sprite;
        EXPECT_FALSE(sprite.Set("half.png", scratch.File("")));
        return sprite;
    }

    ScratchDir scratch{"hush-ui-render"};
    std::unique_ptr<RenderBackend> backend;
    int drawn = 0;
};

const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

} // namespace

TEST_F(UiRenderTest, AnImageOnAnOverlayCanvasLandsOnItsRectangleInPixels)
{
    Canvas* canvas = MakeCanvas();
    canvas->gameObject()->AddComponent<CanvasScaler>()->scaleFactor = 2.0f;
    // Canvas units: x 10..40, y 20..45, so pixels x 20..80 and y 40..90 up from the bottom,
    // which is rows 110..160 of the top-down frame.
    MakeImage(canvas->gameObject(), "Box", {10, 20, 30, 25}, Color::green());
    const PngPixels frame = Frame();
    EXPECT_EQ(drawn, 1);
    EXPECT_TRUE(Near(frame.At(50, 135), kGreen)) << frame.At(50, 135);
    EXPECT_TRUE(Near(frame.At(21, 111), kGreen)) << frame.At(21, 111);
    EXPECT_TRUE(Near(frame.At(78, 158), kGreen)) << frame.At(78, 158);
    EXPECT_TRUE(Near(frame.At(18, 135), kBlack)) << "left of the box";
    EXPECT_TRUE(Near(frame.At(50, 162), kBlack)) << "below the box";
    EXPECT_TRUE(Near(frame.At(50, 108), kBlack)) << "above the box";
}

TEST_F(UiRenderTest, CanvasesStackBySortingOrderAndGroupsFade)
{
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* bottom = MakeCanvas("Bottom", 0);
    MakeImage(top->gameObject(), "Blue", {0, 0, 100, 100}, Color::blue());
    MakeImage(bottom->gameObject(), "Red", {0, 0, 200, 200}, Color::red());
    Image* faded = MakeImage(bottom->gameObject(), "Faded", {300, 0, 100, 100}, Color::green());
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* hidden = MakeImage(bottom->gameObject(), "Hidden", {300, 100, 100, 100}, Color::green());
    hidden->SetEnabled(false);

    const PngPixels frame = Frame();
    EXPECT_TRUE(Near(frame.At(50, 150), kBlue)) << "the later sorting order covers the earlier";
    EXPECT_TRUE(Near(frame.At(150, 150), kRed));
    EXPECT_TRUE(Near(frame.At(350, 150), Rgba{0, 128, 0, 255}, 3)) << frame.At(350, 150);
    EXPECT_TRUE(Near(frame.At(350, 50), kBlack)) << "a disabled image draws nothing";
}

TEST_F(UiRenderTest, SpritesStretchFillsCutAndAlphaDecidesHits)
{
    Canvas* canvas = MakeCanvas();
    Image* picture = MakeImage(canvas->gameObject(), "Picture", {0, 0, 200, 100});
    picture->sprite = HalfRedSprite();
    Image* bar = MakeImage(canvas->gameObject(), "Bar", {0, 150, 400, 50}, Color::blue());
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.25f;

    const PngPixels frame = Frame();
    EXPECT_TRUE(Near(frame.At(50, 150), kRed)) << frame.At(50, 150);
    EXPECT_TRUE(Near(frame.At(150, 150), kBlack)) << "the transparent half shows the background";
    EXPECT_TRUE(Near(frame.At(90, 25), kBlue)) << "the filled quarter";
    EXPECT_TRUE(Near(frame.At(110, 25), kBlack)) << "beyond the fill";

    EXPECT_TRUE(picture->IsHit({150, 50})) << "without a threshold the whole rectangle is hit";
    picture->alphaHitTestMinimumThreshold = 0.5f;
    EXPECT_TRUE(picture->IsHit({50, 50}));
    EXPECT_FALSE(picture->IsHit({150, 50})) << "a transparent pixel lets the press through";
    EXPECT_FALSE(bar->IsHit({200, 175})) << "the unfilled part takes no presses";
}

TEST_F(UiRenderTest, TextsDrawInsideTheirRectangleByAlignment)
{
    Canvas* canvas = MakeCanvas();
    GameObject* o = GameObject::Create("Label", canvas->gameObject());
    UiTest::Place(o, {0, 0, 400, 200});
    auto* text = o->AddComponent<Text>();
    text->text = "WWWW";
    text->fontSize = 40;
    text->alignment = TextAnchor::LowerRight;
    PngPixels frame = Frame();
    EXPECT_EQ(drawn, 1);
    auto inked = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (frame.At(x, y).r > 128) return true;
        return false;
    };
    EXPECT_TRUE(inked(200, 140, 400, 200)) << "lower right";
    EXPECT_FALSE(inked(0, 0, 200, 140));
    text->alignment = TextAnchor::UpperLeft;
    frame = Frame();
    EXPECT_TRUE(inked(0, 0, 200, 60)) << "upper left";
    EXPECT_FALSE(inked(200, 60, 400, 200));
}

namespace {

// Counts the frames finished on the real back end.
class FinishCounter : public HeldFrameBackend {
public:
    using HeldFrameBackend::HeldFrameBackend;
    void EndFrame() override
    {
        ++finished;
        inner().EndFrame();
    }
    int finished = 0;
};

} // namespace

TEST_F(UiRenderTest, TheCanvasDrawsOverTheWorldInAFrameFinishedOnce)
{
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color::black();
    auto* sprite = GameObject::Create("Wall")->AddComponent<SpriteRenderer>();
    sprite->color = Color::red();
    sprite->size = {4, 4}; // 80 x 80 pixels round the screen centre
    MakeImage(MakeCanvas()->gameObject(), "Box", {190, 90, 20, 20}, Color::blue());

    FinishCounter real(*backend);
    HeldFrameBackend held(real);
    RenderSystem world(engine, held);
    UiRenderSystem ui(engine, real);
    engine.Frame();
    EXPECT_EQ(real.finished, 1);
    const std::string file = scratch.File("frame.png");
    ASSERT_FALSE(backend->SaveScreenshot(file));
    const PngPixels frame(file);
    EXPECT_TRUE(Near(frame.At(200, 100), kBlue)) << frame.At(200, 100);
    EXPECT_TRUE(Near(frame.At(170, 100), kRed)) << frame.At(170, 100);
}
