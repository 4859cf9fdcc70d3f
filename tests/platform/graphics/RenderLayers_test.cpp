// Named render layers: read from scene files, set on a tree of objects, and drawn by a camera only
// where its culling mask holds them.

#include <gtest/gtest.h>

#include "core/shared/Shared.h"
#include "platform/content/ContentFixture.h"
#include "platform/graphics/RenderWorld.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/log/Console.h"
#include "platform/scene/LayerMask.h"
#include "space/camera/CameraController.h"

namespace {

using RenderLayers = RenderWorld;

} // namespace

// The named layers and their masks; a camera draws only the layers of its mask.
TEST_F(RenderLayers, ACameraDrawsTheLayersOfItsMaskOnly)
{
    EXPECT_EQ(LayerMask::NameToLayer("ParallaxBackground"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Sky"), -1);
    EXPECT_EQ(LayerMask::LayerToName(8), "ParallaxBackground");
    EXPECT_EQ(LayerMask::GetMask({"ParallaxBackground", "Sky"}), 1 << 8);

    GameObject* far = GameObject::Create("FarHills");
    far->AddComponent<SpriteRenderer>()->size = {20, 10};
    far->SetLayer(8);
    const Rgba white{255, 255, 255, 255};
    const struct {
        int mask;
        bool drawn;
    } cases[] = {{-1, true}, {1 << 8, true}, {~(1 << 8), false}, {0, false}};
    for (const auto& c : cases) {
        camera->cullingMask = c.mask;
        EXPECT_EQ(Near(Frame().At(200, 100), white), c.drawn) << c.mask;
    }
}

// A layer by name goes to the object and everything below it, switched off or not; a name that is
// no layer changes nothing. The camera controller's mask is the parallax background's alone.
TEST_F(RenderLayers, ALayerGoesDownTheTreeAndTheFarCameraTakesTheBackgroundsMask)
{
    GameObject* root = GameObject::Create("Skyline");
    GameObject* roof = GameObject::Create("Roof", root);
    GameObject* chimney = GameObject::Create("Chimney", roof);
    roof->SetActive(false);
    Shared::changeLayerOnParentAndChildren(root, "ParallaxBackground");
    for (GameObject* o : {root, roof, chimney}) EXPECT_EQ(o->layer(), 8) << o->name();

    LogCapture log;
    Shared::changeLayerOnParentAndChildren(root, "Sky");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No render layer named Sky for Skyline"));
    EXPECT_EQ(chimney->layer(), 8);

    auto* controller = camera->gameObject()->AddComponent<CameraController>();
    Camera* farCamera = GameObject::Create("FarCamera", camera->gameObject())->AddComponent<Camera>();
    EXPECT_EQ(controller->CullingMask(), 1 << 8);
    controller->ActivateFarCamera(true);
    EXPECT_EQ(farCamera->cullingMask, 1 << 8);
    controller->ActivateFarCamera(false);
    EXPECT_EQ(farCamera->cullingMask, 0);
}

// A scene file names an object's layer; without one it lies on "Default".
TEST_F(ContentTest, SceneFilesNameTheRenderLayer)
{
    Write("scenes/Layers.json", R"({"objects": [ {"name": "Hills", "layer": "ParallaxBackground"}, {"name": "Wall"} ]})");
    LoadedScene scene(0, "Layers", "scenes/Layers.json", -1, false);
    ASSERT_FALSE(LoadSceneFile(root, {"Layers", "scenes/Layers.json"}, scene));
    ASSERT_EQ(scene.roots().size(), 2u);
    EXPECT_EQ(scene.roots()[0]->layer(), 8);
    EXPECT_EQ(scene.roots()[1]->layer(), 0);
}
