/*
 * Draws small scenes on a 400 x 200 render backend, saves the frame as a PNG and compares pixels.
 * Most tests build objects with the UiTest helpers and call Frame(), which sets up the world and
 * interface renderers, runs one engine frame and reads the picture back; the test on frame
 * finishing wires the same parts by hand to fit a counter in. Canvas y grows upwards while picture
 * rows count down from the top, so at scale 1 a height y is row 200 - y. Expected colours assume a
 * black background.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/RenderSystem.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/ui/HeldFrameBackend.h"
#include "platform/ui/InputField.h"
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
        // This is EXPECT because GoogleTest does not support its fatal ASSERT forms in a
        // constructor.
        EXPECT_TRUE(backend) << error.FullText();
    }

    // Runs one frame the way the app draws it (the world first, through a held frame, then the
    // canvases) and reads the frame back.
    PngPixels Frame()
    {
        // Stands between the world renderer and the backend, so the world's end of frame does not
        // finish a picture the canvases still have to draw on.
        HeldFrameBackend held(*backend);
        RenderSystem world(engine, held);
        UiRenderSystem ui(engine, *backend);
        // Both renderers must exist by now, as this call is what makes them draw.
        engine.Frame();
        // Copied to the fixture because ui is gone when the function returns.
        drawn = ui.drawnLastFrame();
        const std::string file = scratch.File("frame.png");
        EXPECT_FALSE(backend->SaveScreenshot(file));
        return PngPixels(file);
    }

    // A 2 x 1 picture: an opaque red pixel on the left, a transparent one on the right.
    SpriteAsset HalfRedSprite()
    {
        // RGBA32 fixes the byte order in memory as red, green, blue, alpha on every platform, so
        // the bytes can be written directly.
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

    // A 6 x 6 panel for slicing with 2-pixel borders: red corners, green edges, a transparent
    // centre.
    SpriteAsset PanelSprite()
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 6, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 6; ++y) {
            // Rows may be padded, so each one starts at a multiple of pitch, not of 6 * 4 bytes.
            auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < 6; ++x) {
                // Counts the axes on which the pixel lies in a border: (0, 0) gives 2, a red
                // corner; (0, 3) gives 1, a green edge; (3, 3) gives 0, and all four bytes stay
                // zero, alpha included.
                const int borders = (x < 2 || x >= 4 ? 1 : 0) + (y < 2 || y >= 4 ? 1 : 0);
                const std::uint8_t px[4] = {static_cast<std::uint8_t>(borders == 2 ? 255 : 0),
                                            static_cast<std::uint8_t>(borders == 1 ? 255 : 0), 0,
                                            static_cast<std::uint8_t>(borders > 0 ? 255 : 0)};
                std::copy(px, px + 4, row + x * 4);
            }
        }
        EXPECT_EQ(IMG_SavePNG(s, scratch.File("panel.png").c_str()), 0);
        SDL_FreeSurface(s);
        SpriteAsset sprite;
        EXPECT_FALSE(sprite.Set("panel.png", scratch.File("")));
        return sprite;
    }

    Image* MakePanel(GameObject* parent, Rect r, float pixelsPerUnitMultiplier)
    {
        Image* panel = MakeImage(parent, "Panel", r);
        panel->sprite = PanelSprite();
        panel->type = Image::Type::Sliced;
        // Must match the 2-pixel bands of PanelSprite; on the canvas they become 2 /
        // pixelsPerUnitMultiplier units wide.
        panel->sliceBorder = {2, 2, 2, 2};
        panel->pixelsPerUnitMultiplier = pixelsPerUnitMultiplier;
        return panel;
    }

    ScratchDir scratch{"hush-ui-render"};
    std::unique_ptr<RenderBackend> backend;
    // What the interface drew in the last Frame(); a sliced image counts once, however many pieces
    // it has.
    int drawn = 0;
};

const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

// Whether every pixel of a frame region (top-down rows) is this colour.
bool AllAre(const PngPixels& frame, int x0, int y0, int x1, int y1, const Rgba& colour)
{
    // The end column and row are left out, so neighbouring regions can share a bound; an empty
    // region counts as matching.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!Near(frame.At(x, y), colour)) return false;
    return true;
}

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
    // The edge samples lie within two pixels of the border on either side, so a small shift fails,
    // and so does a flipped y axis, which would put the box on rows 40 to 90.
    EXPECT_TRUE(Near(frame.At(50, 135), kGreen)) << frame.At(50, 135);
    EXPECT_TRUE(Near(frame.At(21, 111), kGreen)) << frame.At(21, 111);
    EXPECT_TRUE(Near(frame.At(78, 158), kGreen)) << frame.At(78, 158);
    EXPECT_TRUE(Near(frame.At(18, 135), kBlack)) << "left of the box";
    EXPECT_TRUE(Near(frame.At(50, 162), kBlack)) << "below the box";
    EXPECT_TRUE(Near(frame.At(50, 108), kBlack)) << "above the box";
}

TEST_F(UiRenderTest, CanvasesStackBySortingOrderAndGroupsFade)
{
    // Top is made first, so drawing in order of creation would leave red in front; only the
    // sorting order puts blue there.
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
    // A quarter of 400 units fills x 0 to 100, and the samples at 90 and 110 lie on either side of
    // that end.
    bar->fillAmount = 0.25f;

    const PngPixels frame = Frame();
    EXPECT_TRUE(Near(frame.At(50, 150), kRed)) << frame.At(50, 150);
    EXPECT_TRUE(Near(frame.At(150, 150), kBlack)) << "the transparent half shows the background";
    EXPECT_TRUE(Near(frame.At(90, 25), kBlue)) << "the filled quarter";
    EXPECT_TRUE(Near(frame.At(110, 25), kBlack)) << "beyond the fill";

    EXPECT_TRUE(picture->IsHit({150, 50})) << "without a threshold the whole rectangle is hit";
    // The sprite's two pixels cover 100 units each, so x 50 reads the opaque one and x 150 the
    // transparent one.
    picture->alphaHitTestMinimumThreshold = 0.5f;
    EXPECT_TRUE(picture->IsHit({50, 50}));
    EXPECT_FALSE(picture->IsHit({150, 50})) << "a transparent pixel lets the press through";
    // Here y counts from the bottom, so 175 is inside the bar drawn on rows 0 to 50. No threshold
    // is set on the bar, so the fill alone refuses the press.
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
    // Searches a region instead of one pixel, as letters have gaps; the limit of 128 passes over
    // faint edge pixels.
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

TEST_F(UiRenderTest, TheCaretOfTheFieldWithTheKeyboardIsDrawnAfterItsWords)
{
    Canvas* canvas = MakeCanvas();
    Image* box = MakeImage(canvas->gameObject(), "Box", {100, 50, 200, 40}, Color::blue());
    GameObject* o = GameObject::Create("Text", box->gameObject());
    UiTest::Place(o, {0, 0, 200, 40});
    auto* words = o->AddComponent<Text>();
    words->fontSize = 20;
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = Handle<Text>(words);
    field->caretColor = Color::red();
    field->caretWidth = 4.0f;
    field->SetText("ab");
    const auto caretColumnRed = [](const PngPixels& frame, const Rect& caret) {
        // The caret's middle, in the top-down rows of the 200-high frame.
        return Near(frame.At(static_cast<int>(caret.x + caret.width / 2), static_cast<int>(200 - caret.center().y)), kRed);
    };
    PngPixels frame = Frame();
    // The rectangle is available while no caret is drawn, and the text does not change afterwards,
    // so both frames test the same pixel and only the keyboard differs.
    const Rect caret = field->CaretCanvasRect();
    EXPECT_FALSE(caretColumnRed(frame, caret)) << "no caret without the keyboard";
    field->ActivateInputField();
    frame = Frame();
    EXPECT_TRUE(caretColumnRed(frame, caret)) << frame.At(static_cast<int>(caret.x + 2), static_cast<int>(200 - caret.center().y));
}

namespace {

// Counts the frames finished on the real back end.
class FinishCounter : public HeldFrameBackend {
public:
    using HeldFrameBackend::HeldFrameBackend;
    // Passes the call on to the inner backend, so the frame is really finished as well as counted.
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

    // The world draws through held, then real, then the backend, while the canvases draw straight
    // to real. The world's end of frame stops at held, so only the canvases' one is counted.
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

TEST_F(UiRenderTest, ASlicedImageKeepsItsBordersAndShrinksThemWhenTheyDoNotFit)
{
    Canvas* canvas = MakeCanvas();
    // Borders of 2 sprite pixels at 0.1 pixels per unit are 20 units; the rectangle spans x 20..220
    // and, top-down, rows 60..180.
    Image* panel = MakePanel(canvas->gameObject(), {20, 20, 200, 120}, 0.1f);
    PngPixels frame = Frame();
    EXPECT_EQ(drawn, 1);
    EXPECT_TRUE(AllAre(frame, 20, 60, 40, 80, kRed)) << "the top-left corner, unscaled";
    EXPECT_TRUE(AllAre(frame, 200, 160, 220, 180, kRed)) << "the bottom-right corner";
    EXPECT_TRUE(AllAre(frame, 40, 60, 200, 80, kGreen)) << "the top edge, stretched along x only";
    EXPECT_TRUE(AllAre(frame, 20, 80, 40, 160, kGreen)) << "the left edge, stretched along y only";
    EXPECT_TRUE(AllAre(frame, 40, 80, 200, 160, kBlack)) << "the see-through centre, stretched both ways";
    EXPECT_TRUE(Near(frame.At(19, 120), kBlack) && Near(frame.At(120, 59), kBlack) && Near(frame.At(220, 120), kBlack))
        << "nothing outside the rectangle";

    // Presses follow the slicing: x 45 lies in the stretched centre column, which is see-through,
    // though a plain stretch would put it in the sprite's left border.
    panel->alphaHitTestMinimumThreshold = 0.5f;
    // x 45 is 25 units into the panel, past the 20-unit border. A plain stretch would read sprite
    // column 25 / 200 * 6 = 0.75, an opaque edge pixel, and report a hit.
    EXPECT_FALSE(panel->IsHit({45, 80}));
    EXPECT_TRUE(panel->IsHit({45, 135})) << "the top edge";
    EXPECT_TRUE(panel->IsHit({25, 80})) << "the left edge";

    // 30 x 30 is less than two 20-unit borders: each shrinks to 15 and the corners meet.
    panel->GetComponent<RectTransform>()->sizeDelta = {30, 30};
    frame = Frame();
    EXPECT_TRUE(AllAre(frame, 20, 150, 50, 180, kRed)) << frame.At(35, 165);
    EXPECT_TRUE(Near(frame.At(50, 165), kBlack) && Near(frame.At(35, 149), kBlack));
}

TEST_F(UiRenderTest, AGroupFadesImagesSlicedImagesAndTextsBelowItAsAWhole)
{
    Canvas* canvas = MakeCanvas();
    GameObject* group = GameObject::Create("Group", canvas->gameObject());
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = GameObject::Create("Inner", group); // the fade reaches every level below
    MakeImage(inner, "Plain", {0, 0, 100, 100}, Color::green());
    // The borders are 20 units again, so the lower-left corner spans x 120 to 140 and rows 180 to
    // 200, where the sample at (125, 195) falls.
    MakePanel(inner, {120, 0, 100, 100}, 0.1f);
    GameObject* label = GameObject::Create("Label", inner);
    UiTest::Place(label, {250, 0, 150, 200});
    auto* text = label->AddComponent<Text>();
    text->text = "\u2588"; // a full block: solid ink in its middle
    text->fontSize = 80;

    const PngPixels frame = Frame();
    EXPECT_TRUE(Near(frame.At(50, 150), Rgba{0, 128, 0, 255}, 3)) << frame.At(50, 150);
    EXPECT_TRUE(Near(frame.At(125, 195), Rgba{128, 0, 0, 255}, 3)) << "a sliced corner " << frame.At(125, 195);
    EXPECT_TRUE(Near(frame.At(170, 195), Rgba{0, 128, 0, 255}, 3)) << "a sliced edge " << frame.At(170, 195);
    // Soft glyph edges are darker than solid ink, so the maximum finds the ink. It would also
    // reveal a pixel that escaped the fade, as that would read well above 128. The other images
    // end before x 250.
    int brightest = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 250; x < 400; ++x) brightest = std::max(brightest, frame.At(x, y).r);
    EXPECT_NEAR(brightest, 128, 3) << "the text's solid ink is half white";
}

TEST_F(UiRenderTest, ABestFitTextIsDrawnAtItsFittedSize)
{
    GameObject* o = GameObject::Create("Label", MakeCanvas()->gameObject());
    UiTest::Place(o, {0, 0, 400, 200});
    auto* text = o->AddComponent<Text>();
    text->text = "WW";
    text->fontSize = 10;
    text->resizeTextForBestFit = true;
    text->resizeTextMaxSize = 100;
    // Two characters at size 100 take 100 x 120 of the 400 x 200 box, so the upper limit decides.
    // A different size ends the test here, as the pixel check relies on it.
    ASSERT_EQ(text->FittedFontSize(), 100);
    const PngPixels frame = Frame();
    bool inkedLow = false;
    // At fontSize 10 the line would end at row 12, so ink on rows 50 to 79 has to come from the
    // fitted size. Both loops stop at the first hit.
    for (int y = 50; y < 80 && !inkedLow; ++y)
        for (int x = 0; x < 200 && !inkedLow; ++x) inkedLow = frame.At(x, y).r > 128;
    EXPECT_TRUE(inkedLow) << "letters 100 units high reach far below the first 12 rows";
}
