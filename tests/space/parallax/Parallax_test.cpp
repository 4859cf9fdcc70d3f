#include "../camera/CameraWorld.h"

#include "platform/graphics/SpriteRenderer.h"
#include "platform/log/Console.h"
#include "platform/math/Triangulate.h"
#include "space/parallax/Camera3DParallax.h"
#include "space/parallax/ExtrudeSprite.h"
#include "space/parallax/Parallax.h"
#include "space/parallax/Parallax2DCamera.h"
#include "space/parallax/Parallax2DHandler.h"
#include "space/parallax/Parallax2DLayer.h"
#include "space/parallax/Parallax2DLayerChild.h"

namespace {

// The camera rig with a level border 40 wide and a widest view of size 8; a handler in the layer
// holds one 2D parallax layer (factor 4) at x 2 with a marked child at local x 5.
class Parallax2D : public CameraWorld {
protected:
    Parallax2D()
    {
        GameObject* border = GameObject::Create("GameBorder");
        auto* box = border->AddComponent<BoxCollider2D>();
        box->size = {40.0f, 20.0f};
        controller->gameBorder = box;
        widest = View("Widest", 8.0f);
        widest->SetEnabled(false); // its lens counts; the camera is placed by hand
        controller->maxZoomOutCamera = widest;
        camera->orthographicSize = 8.0f;
        parallaxCamera = camera->gameObject()->AddComponent<Parallax2DCamera>();

        GameObject* handlerObject = GameObject::Create("Background", layer->gameObject());
        GameObject* layerObject = GameObject::Create("Far", handlerObject);
        layerObject->transform().SetPosition({2.0f, 0.0f, 5.0f});
        parallaxLayer = layerObject->AddComponent<Parallax2DLayer>();
        parallaxLayer->parallaxFactor = 4.0f;
        GameObject* tree = GameObject::Create("Tree", layerObject);
        tree->transform().SetLocalPosition({5.0f, 1.0f, 0.0f});
        child = tree->AddComponent<Parallax2DLayerChild>();
        handler = handlerObject->AddComponent<Parallax2DHandler>();
    }
    void MoveCamera(float x, float size)
    {
        camera->transform().SetPosition({x, 0.0f, -10.0f});
        camera->orthographicSize = size;
    }

    VirtualCamera* widest = nullptr;
    Parallax2DCamera* parallaxCamera = nullptr;
    Parallax2DLayer* parallaxLayer = nullptr;
    Parallax2DLayerChild* child = nullptr;
    Parallax2DHandler* handler = nullptr;
};

} // namespace

// At the widest zoom the layer has the border's width and never shifts; zoomed in to half it is
// wider by half the factor, spreads its child and shifts against the camera's offset from where it
// started. A zoom and a move in one frame are reported as the zoom, and the move a frame later.
TEST_F(Parallax2D, TheLayerWidensAndShiftsOnlyWhenZoomedIn)
{
    MoveCamera(0.0f, 8.0f);
    engine.Frame(); // the handler's start initialises its layers
    EXPECT_FLOAT_EQ(parallaxLayer->widthOrginal, 40.0f);
    EXPECT_FLOAT_EQ(parallaxLayer->maxZoom, 8.0f);
    EXPECT_FLOAT_EQ(parallaxLayer->worldX0, 2.0f);

    const struct {
        float cameraX, size;
        float width, layerX, childX;
    } cases[] = {
        {12.0f, 8.0f, 40.0f, 2.0f, 5.0f},                    // widest: no shift wherever the camera is
        {-30.0f, 8.0f, 40.0f, 2.0f, 5.0f},
        {12.0f, 4.0f, 42.0f, 2.0f - 10.0f * 2.0f / 40.0f, 5.0f * 42.0f / 40.0f},
        {2.0f, 4.0f, 42.0f, 2.0f, 5.0f * 42.0f / 40.0f}, // the camera at the start x: no shift
        {12.0f, 0.0f, 44.0f, 2.0f - 10.0f * 4.0f / 40.0f, 5.0f * 44.0f / 40.0f},
    };
    for (const auto& c : cases) {
        MoveCamera(c.cameraX, c.size);
        handler->OnGameLayerChanged();
        EXPECT_FLOAT_EQ(parallaxLayer->widthNow, c.width) << c.cameraX << " " << c.size;
        EXPECT_NEAR(parallaxLayer->transform().position().x, c.layerX, 1e-4f) << c.cameraX << " " << c.size;
        EXPECT_NEAR(child->transform().localPosition().x, c.childX, 1e-4f);
        EXPECT_FLOAT_EQ(child->transform().localPosition().y, 1.0f);
    }

    // Through the camera's reports: both changes in one frame, the move is caught up a frame later.
    MoveCamera(0.0f, 8.0f);
    handler->OnGameLayerChanged();
    int zooms = 0, moves = 0;
    Subscription z = parallaxCamera->OnZoomChange.Subscribe([&] { ++zooms; });
    Subscription m = parallaxCamera->OnCameraTranslate.Subscribe([&] { ++moves; });
    MoveCamera(12.0f, 4.0f);
    engine.Frame();
    EXPECT_EQ(zooms, 1);
    EXPECT_EQ(moves, 0);
    EXPECT_FLOAT_EQ(parallaxLayer->widthNow, 42.0f);
    EXPECT_NEAR(parallaxLayer->transform().position().x, 1.5f, 1e-4f) << "moved with the zoom already";
    engine.Frame();
    EXPECT_EQ(moves, 1);
}

// A factor of 0 never widens or shifts; without a widest view the layer is switched off with a
// warning and stays where it was authored.
TEST_F(Parallax2D, ANoFactorLayerStaysAndNoWidestViewSwitchesItOff)
{
    parallaxLayer->parallaxFactor = 0.0f;
    MoveCamera(12.0f, 2.0f);
    handler->InitializeLayers();
    EXPECT_FLOAT_EQ(parallaxLayer->widthNow, 40.0f);
    EXPECT_FLOAT_EQ(parallaxLayer->transform().position().x, 2.0f);

    LogCapture log;
    parallaxLayer->parallaxFactor = 4.0f;
    controller->maxZoomOutCamera = Handle<VirtualCamera>();
    handler->InitializeLayers();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Parallax2DLayer Far has no widest zoom-out camera"));
    EXPECT_FLOAT_EQ(parallaxLayer->widthOrginal, 0.0f);
    handler->OnGameLayerChanged();
    EXPECT_FLOAT_EQ(parallaxLayer->transform().position().x, 2.0f);
    EXPECT_FLOAT_EQ(child->transform().localPosition().x, 5.0f);
}

// The far camera shows the plane z 0 as the main camera does; a main camera at z 0 skips the
// update with one warning.
TEST_F(Parallax2D, TheFarCameraFollowsTheMainCameraAndSkipsAtZZero)
{
    EXPECT_NEAR(Camera3DParallax::GetFieldOfView(5.0f, -10.0f), 53.13f, 0.01f);
    Camera* far = GameObject::Create("FarCamera", camera->gameObject())->AddComponent<Camera>();
    auto* tool = camera->gameObject()->AddComponent<Camera3DParallax>();
    tool->CameraFar = far;
    MoveCamera(0.0f, 5.0f);
    camera->farClipPlane = 300.0f;
    engine.Frame();
    EXPECT_FALSE(far->orthographic);
    EXPECT_FLOAT_EQ(far->nearClipPlane, 10.0f);
    EXPECT_FLOAT_EQ(far->farClipPlane, 300.0f);
    EXPECT_NEAR(far->fieldOfView, 53.13f, 0.01f);

    LogCapture log;
    camera->transform().SetPosition({0.0f, 0.0f, 0.0f});
    camera->orthographicSize = 2.0f;
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(log.Count("the main camera stands at z 0"), 1);
    EXPECT_NEAR(far->fieldOfView, 53.13f, 0.01f) << "left as it was";
}

namespace {

// A scrolling background on the main camera of a screen whose top-right corner lies at x 8.
class Strips : public CameraWorld {
protected:
    Strips()
    {
        engine.screen().SetSize(320, 200);
        camera->orthographicSize = 5.0f;
        camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
        parallax = camera->gameObject()->AddComponent<Parallax>();
    }
    GameObject* Strip(const char* name, float width, float z)
    {
        GameObject* strip = GameObject::Create(name);
        strip->transform().SetPosition({3.0f, 1.0f, z});
        strip->AddComponent<SpriteRenderer>()->size = {width, 2.0f};
        parallax->levels.emplace_back(strip);
        return strip;
    }
    // Runs the first frame; the copies' x as laid out at start, before they first wrap round.
    std::vector<float> FirstFrameLayout(GameObject* strip)
    {
        std::vector<float> xs;
        Subscription hook = engine.AddPhaseHook(FramePhase::Timelines, [&] {
            if (xs.empty()) xs = CopiesX(strip);
        });
        engine.Frame();
        return xs;
    }
    std::vector<float> CopiesX(GameObject* strip)
    {
        std::vector<float> xs;
        for (int i = 0; i < strip->childCount(); ++i) xs.push_back(strip->GetChild(i)->transform().position().x);
        return xs;
    }
    Parallax* parallax = nullptr;
};

} // namespace

// A strip 10 wide with no choke covers the screen with 3 copies at 0, 10 and 20, named after it,
// and gives up its own picture; a strip of no width is refused with an error and left alone.
TEST_F(Strips, AStripIsLaidOutAsCopiesAndANoWidthStripIsLeftAlone)
{
    GameObject* strip = Strip("Hills", 10.0f, 20.0f);
    GameObject* flat = Strip("Flat", 2.0f, 20.0f);
    parallax->choke = 2.0f;
    LogCapture log;
    // With the choke of 2 the hills lay out at 8 apart: ceil(16 / 8) + 1 copies.
    EXPECT_EQ(FirstFrameLayout(strip), (std::vector<float>{0.0f, 8.0f, 16.0f}));
    EXPECT_FLOAT_EQ(parallax->screenBounds.x, 8.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Parallax strip Flat has no width"));
    EXPECT_NE(flat->GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(flat->childCount(), 0);
}

TEST_F(Strips, CopiesWrapRoundAndFollowTheCameraByDepth)
{
    GameObject* strip = Strip("Hills", 10.0f, 20.0f);
    EXPECT_EQ(FirstFrameLayout(strip), (std::vector<float>{0.0f, 10.0f, 20.0f}));
    EXPECT_EQ(strip->GetComponent<SpriteRenderer>(), nullptr) << "the copies draw it now";
    // The screen's left edge (-8) lies before the first copy's (-5): the last copy goes to the front.
    EXPECT_EQ(CopiesX(strip), (std::vector<float>{-10.0f, 0.0f, 10.0f}));
    EXPECT_EQ(strip->GetChild(0)->name(), "Hills2");

    // The camera goes 4 right: the strip, twice as far away as the camera, follows by half.
    camera->transform().SetPosition({4.0f, 0.0f, -10.0f});
    engine.Frame();
    EXPECT_NEAR(strip->transform().position().x, 3.0f + 2.0f, 1e-4f);
    EXPECT_EQ(CopiesX(strip), (std::vector<float>{-8.0f, 2.0f, 12.0f}));

    // The screen's right edge (48) passes the last copy's (17): the first copy goes to the end, then
    // the strip follows by half of 36.
    camera->transform().SetPosition({40.0f, 0.0f, -10.0f});
    engine.Frame();
    EXPECT_EQ(CopiesX(strip), (std::vector<float>{20.0f, 30.0f, 40.0f}));
    EXPECT_EQ(strip->GetChild(2)->name(), "Hills2");
}

// A square extrudes to 8 corners and 36 indexes, a positive front distance lying on 0; the back
// face is wound against the front; a concave outline is covered by n - 2 triangles of its own area.
TEST(ExtrudeSpriteTest, AnOutlineExtrudesToFrontBackAndWalls)
{
    const std::vector<Vector2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const ExtrudeSprite::Mesh mesh = ExtrudeSprite::CreateMesh(square, 0.3f, 0.25f);
    ASSERT_EQ(mesh.vertices.size(), 8u);
    ASSERT_EQ(mesh.indexes.size(), 36u);
    EXPECT_EQ(mesh.vertices[0].z, 0.0f) << "a positive front is used as 0";
    EXPECT_EQ(mesh.vertices[4].z, 0.25f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(mesh.indexes[static_cast<std::size_t>(6 + i)], 4 + mesh.indexes[static_cast<std::size_t>(2 - i)]);
    EXPECT_EQ(std::vector<int>(mesh.indexes.begin() + 12, mesh.indexes.begin() + 18), (std::vector<int>{0, 1, 4, 1, 5, 4}));

    const std::vector<Vector2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const std::vector<int> tri = Triangulate(ell);
    ASSERT_EQ(tri.size(), 12u);
    float area = 0.0f;
    for (std::size_t t = 0; t < tri.size(); t += 3) {
        const Vector2 a = ell[static_cast<std::size_t>(tri[t])], b = ell[static_cast<std::size_t>(tri[t + 1])],
                      c = ell[static_cast<std::size_t>(tri[t + 2])];
        const float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(twice, 0.0f) << "wound as the outline";
        area += twice * 0.5f;
    }
    EXPECT_FLOAT_EQ(area, 3.0f);
    EXPECT_TRUE(Triangulate(std::vector<Vector2>{{0, 0}, {1, 0}}).empty());
}
