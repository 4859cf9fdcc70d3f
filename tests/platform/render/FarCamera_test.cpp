// Drawing through a perspective far camera: the view's arithmetic, a far layer drawn smaller and
// moving less the deeper it lies, and an extruded outline drawn as a solid with its walls.

#include <gtest/gtest.h>

#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/RenderWorld.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/MeshDrawing.h"
#include "platform/render/ViewProjection.h"
#include "platform/scene/LayerMask.h"
#include "platform/skeleton/MeshRenderer.h"
#include "space/parallax/Camera3DParallax.h"
#include "space/parallax/ExtrudeSprite.h"

namespace {

// A perspective view aligned with an orthographic one of size 5 at distance 10 (the far camera's
// own), on a 400 x 200 screen.
ViewProjection AlignedView(Vector3 eye)
{
    return ViewProjection::Perspective(eye, Camera3DParallax::GetFieldOfView(5.0f, eye.z), 10.0f, 1000.0f, 400.0f, 200.0f,
                                       200.0f);
}

} // namespace

// The plane z 0 looks as the orthographic view shows it; twice as deep, offsets from the eye are
// halved; only what lies between the near and far planes is seen.
TEST(ViewProjectionTest, APerspectiveViewShowsItsNearPlaneAsTheOrthographicOneAndShrinksWithDepth)
{
    const Vector3 eye(1.0f, -1.0f, -10.0f);
    const ViewProjection ortho = ViewProjection::Orthographic(eye, 20.0f, 400.0f, 200.0f, 200.0f);
    const ViewProjection far = AlignedView(eye);
    const struct {
        Vector3 world;
        Vector2 screen;
    } cases[] = {
        {{1.0f, -1.0f, 0.0f}, {200.0f, 100.0f}}, {{5.0f, 2.0f, 0.0f}, {280.0f, 40.0f}},   // z 0: as orthographic
        {{5.0f, 2.0f, 10.0f}, {240.0f, 70.0f}}, {{-7.0f, -1.0f, 30.0f}, {160.0f, 100.0f}}, // depth 20 and 40
    };
    for (const auto& c : cases) {
        const Vector2 s = far.ToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.01f) << c.world.x << "," << c.world.z;
        EXPECT_NEAR(s.y, c.screen.y, 0.01f) << c.world.x << "," << c.world.z;
        if (c.world.z == 0.0f) {
            EXPECT_NEAR(ortho.ToScreen(c.world).x, s.x, 0.01f);
            EXPECT_NEAR(ortho.ToScreen(c.world).y, s.y, 0.01f);
        }
    }
    EXPECT_NEAR(far.PixelsPerUnitAt(20.0f), 10.0f, 1e-3f);
    const Rect sight = far.ViewRectAt(20.0f);
    EXPECT_NEAR(sight.width, 40.0f, 1e-3f);
    EXPECT_NEAR(sight.height, 20.0f, 1e-3f);
    EXPECT_FALSE(far.Sees(9.0f)) << "in front of the near plane";
    EXPECT_TRUE(far.Sees(10.0f));
    EXPECT_FALSE(far.Sees(1001.0f)) << "past the far plane";
    EXPECT_TRUE(ortho.Sees(-5.0f));
}

// A triangle that names a corner the mesh lacks, lies edge-on or reaches in front of the near plane
// is not drawn; a mesh is drawn far to near, faces turned to the view in its colour, walls darker.
TEST(MeshDrawingTest, TrianglesAreDrawnFarToNearAndBadOrHiddenOnesAreSkipped)
{
    GameError error;
    auto backend = CreateRenderBackend(true, 400, 200, error);
    ASSERT_TRUE(backend);
    MeshDrawing drawing;
    const ViewProjection view = AlignedView({0.0f, 0.0f, -10.0f});
    const std::vector<Vector3> corners = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 5}, {1, 0, 5}, {0, 0, -9.5f}};
    const Color red(1, 0, 0, 1);
    const struct {
        std::vector<int> indexes;
        int drawn;
    } cases[] = {
        {{0, 1, 2}, 1},       // a face
        {{0, 1, 7}, 0},       // a corner it lacks
        {{0, 1, -1}, 0},      // a negative index
        {{0, 3, 4}, 0},       // a floor at the eye's height: edge-on
        {{0, 1, 5}, 0},       // a corner in front of the near plane
        {{0, 1, 2, 0, 1}, 1}, // a trailing incomplete triangle
    };
    for (const auto& c : cases) {
        backend->BeginFrame(Color::black());
        EXPECT_EQ(drawing.Draw(*backend, view, corners, c.indexes, red), c.drawn) << c.indexes.size();
        backend->EndFrame();
    }
    EXPECT_EQ(MeshDrawing::Shade(red, {0, 0, -3}), red);
    const Color wall = MeshDrawing::Shade(red, {1, 0, 0});
    EXPECT_LT(wall.r, 0.6f);
    EXPECT_GT(MeshDrawing::Shade(red, {0, 1, 0}).r, wall.r) << "a wall facing up or down is lighter than a side one";
}

namespace {

// The fixture's main camera carries a far camera (depth -1, the parallax background's layer alone)
// kept aligned by Camera3DParallax; the main camera draws every other layer over it.
class FarCameraDrawing : public RenderWorld {
protected:
    FarCameraDrawing() : RenderWorld(Color(0.2f, 0.2f, 0.2f, 1.0f), "hush-farcamera")
    {
        far = GameObject::Create("FarCamera", camera->gameObject())->AddComponent<Camera>();
        far->depth = -1.0f;
        far->backgroundColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
        far->cullingMask = LayerMask::GetMask({"ParallaxBackground"});
        camera->cullingMask = ~far->cullingMask;
        camera->gameObject()->AddComponent<Camera3DParallax>()->CameraFar = far;
    }
    GameObject* Box(const char* name, Vector3 at, Vector2 size, Color color, bool background)
    {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->size = size;
        s->color = color;
        if (background) o->SetLayer(LayerMask::NameToLayer("ParallaxBackground"));
        return o;
    }
    // One frame with the far camera aligned first.
    PngPixels Step()
    {
        engine.Frame();
        return Frame();
    }

    Camera* far = nullptr;
};

const Rgba kFarBlue{0, 0, 255, 255}, kFarRed{255, 0, 0, 255}, kFarGreen{0, 255, 0, 255};

} // namespace

// The far camera clears with its background and draws its layer in perspective: a box 20 units
// deep (depth 30 from the eye) shows at a third of its size and moves a third as far as the camera;
// the main camera's box on z 0 keeps its size and moves with the camera. Off its mask, neither
// camera draws a box twice.
TEST_F(FarCameraDrawing, TheFarLayerIsDrawnSmallerAndShiftsLessThanThePlaneOfPlay)
{
    Box("Hill", {6.0f, 0.0f, 20.0f}, {6.0f, 6.0f}, Color(1, 0, 0, 1), true);
    Box("Crate", {-6.0f, 0.0f, 0.0f}, {2.0f, 2.0f}, Color(0, 1, 0, 1), false);
    PngPixels a = Step();
    // The hill: centre x 200 + 6 * 20 / 3 = 240, 40 pixels wide (220..260).
    EXPECT_TRUE(Near(a.At(240, 100), kFarRed));
    EXPECT_TRUE(Near(a.At(223, 100), kFarRed));
    EXPECT_TRUE(Near(a.At(217, 100), kFarBlue)) << "the far background, not the main camera's";
    EXPECT_TRUE(Near(a.At(263, 100), kFarBlue));
    // The crate: centre x 200 - 120 = 80, 40 pixels wide, drawn by the main camera only.
    EXPECT_TRUE(Near(a.At(80, 100), kFarGreen));
    EXPECT_TRUE(Near(a.At(62, 100), kFarGreen));

    camera->transform().SetPosition({3.0f, 0.0f, -10.0f});
    PngPixels b = Step();
    // The camera moved 3 units (60 pixels at z 0): the crate 60 pixels left, the hill 20.
    EXPECT_TRUE(Near(b.At(20, 100), kFarGreen));
    EXPECT_TRUE(Near(b.At(80, 100), kFarBlue));
    EXPECT_TRUE(Near(b.At(220, 100), kFarRed));
    EXPECT_TRUE(Near(b.At(203, 100), kFarRed));
    EXPECT_TRUE(Near(b.At(243, 100), kFarBlue));

    // Nearer than the main camera's distance the far camera sees nothing; switched off, it neither
    // clears nor draws, and the main camera clears with its own background.
    Box("Near", {3.0f, 0.0f, -5.0f}, {2.0f, 2.0f}, Color(1, 1, 1, 1), true);
    EXPECT_TRUE(Near(Step().At(180, 100), kFarBlue));
    far->SetEnabled(false);
    PngPixels c = Step();
    EXPECT_TRUE(Near(c.At(220, 100), Rgba{51, 51, 51, 255}));
}

// An extruded box on the far layer shows its front in its colour and, seen off to the side, the
// wall facing the eye in a darker shade beside it; the orthographic main camera sees the front only.
TEST_F(FarCameraDrawing, AnExtrudedOutlineIsDrawnAsASolidWithItsWalls)
{
    GameObject* block = GameObject::Create("Block");
    block->SetLayer(LayerMask::NameToLayer("ParallaxBackground"));
    block->transform().SetPosition({-6.0f, 0.0f, 10.0f});
    block->transform().SetLocalScale({1.0f, 1.0f, 20.0f}); // 10 units deep
    auto* outline = block->AddComponent<PolygonCollider2D>();
    outline->points = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    block->AddComponent<MeshFilter>();
    block->AddComponent<MeshRenderer>();
    auto* extrude = block->AddComponent<ExtrudeSprite>();
    extrude->extrudeColor = Color(1, 0, 0, 1);
    extrude->frontDistance = -0.25f;
    extrude->backDistance = 0.25f;

    PngPixels a = Step();
    EXPECT_FALSE(outline->enabled());
    // The front at z 5 (depth 15): centre x 200 - 6 * 20 * 10 / 15 = 120, half-width 4 * 20 * 10 / 15
    // / 2 = 26.7 pixels: 93..147. The wall on its right, facing the eye, reaches in to where the
    // back (depth 25) ends: 200 - 6 * 8 + 16 = 168.
    EXPECT_TRUE(Near(a.At(120, 100), kFarRed));
    EXPECT_TRUE(Near(a.At(110, 100), kFarRed)) << "the front covers the walls behind it";
    EXPECT_TRUE(Near(a.At(145, 100), kFarRed));
    const Rgba wall = a.At(156, 100);
    EXPECT_GT(wall.r, 60);
    EXPECT_LT(wall.r, 200);
    EXPECT_EQ(wall.g, 0);
    EXPECT_TRUE(Near(a.At(172, 100), kFarBlue));
    EXPECT_TRUE(Near(a.At(88, 100), kFarBlue)) << "the wall facing away is hidden";

    far->cullingMask = 0;
    camera->cullingMask = -1;
    PngPixels b = Step();
    // Orthographic: the front alone, 80 pixels wide about x 80.
    EXPECT_TRUE(Near(b.At(80, 100), kFarRed));
    EXPECT_TRUE(Near(b.At(118, 100), kFarRed));
    EXPECT_TRUE(Near(b.At(123, 100), kFarBlue));
}
