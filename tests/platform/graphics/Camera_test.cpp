/*
 * Checks two things that depend on engine order: which camera Camera::main() picks, and which of
 * two overlapping sprites is drawn on top. Both tests change live objects step by step by
 * switching, tagging, moving, reparenting or destroying them, and ask again after each change, so
 * an answer remembered from before the change would fail. The drawing test reads the colour of the
 * centre pixel from a saved screenshot.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Camera.h"
#include "platform/graphics/RenderSystem.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/scene/LifecycleRecorder.h"

namespace {

// A null tag leaves the new object's tag as Create set it, and a null parent makes a root object.
// The tests rely on both for the untagged fallback camera.
Camera* AddCamera(const char* name, const char* tag, GameObject* parent = nullptr)
{
    GameObject* o = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
    if (tag) o->SetTag(tag);
    return o->AddComponent<Camera>();
}

} // namespace

// The main camera is kept between changes and follows every one of them: the first enabled camera
// on an active object tagged "MainCamera", else the first camera at all.
TEST_F(EngineTest, MainCameraFollowsTagsSwitchesAndDestroys)
{
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* plain = AddCamera("Plain", nullptr);
    EXPECT_EQ(Camera::main(), plain) << "no tagged one: the first at all";
    GameObject* holder = GameObject::Create("Holder");
    Camera* tagged = AddCamera("Tagged", "MainCamera", holder);
    Camera* second = AddCamera("Second", "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);

    // The steps build on one another and must run in this order. Moving second to index 0, for
    // instance, makes it win until it is destroyed in the next step.
    const struct {
        const char* what;
        std::function<void()> change;
        Camera* expected;
    } steps[] = {
        {"tagged one disabled", [&] { tagged->SetEnabled(false); }, second},
        {"enabled again", [&] { tagged->SetEnabled(true); }, tagged},
        {"its parent switched off", [&] { holder->SetActive(false); }, second},
        {"on again", [&] { holder->SetActive(true); }, tagged},
        {"tag taken off", [&] { tagged->gameObject()->SetTag("Untagged"); }, second},
        {"moved before the tagged one", [&] { tagged->gameObject()->SetTag("MainCamera"); second->gameObject()->SetSiblingIndex(0); }, second},
        {"destroyed", [&] { engine.DestroyImmediate(second->gameObject()); }, tagged},
        {"tagged one moved under an inactive object", [&] {
             GameObject* off = GameObject::Create("Off");
             off->SetActive(false);
             tagged->gameObject()->SetParent(off);
         }, plain},
        {"a new tagged camera", [&] { second = AddCamera("New", "MainCamera"); }, nullptr},
    };
    for (const auto& step : steps) {
        step.change();
        // The expected pointers were copied when the table was built, before the last step makes
        // its camera. A null there means that second is to be read now, after the change has set
        // it.
        EXPECT_EQ(Camera::main(), step.expected ? step.expected : second) << step.what;
    }
}

// Drawing order is the engine order where sorting order and depth tie, however the objects came
// to stand there.
TEST_F(EngineTest, RenderersTieInEngineOrderAfterMoves)
{
    GameError error;
    std::unique_ptr<RenderBackend> backend = CreateRenderBackend(true, 40, 20, error);
    engine.screen().SetSize(40, 20);
    AddCamera("Camera", "MainCamera")->transform().SetLocalPosition({0, 0, -10});
    // Both boxes lie at the origin with equal depth and sorting order and cover the centre, so
    // engine order alone decides its colour.
    auto box = [](const char* name, Color color) {
        GameObject* o = GameObject::Create(name);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->color = color;
        s->size = {20, 20};
        return s;
    };
    SpriteRenderer* red = box("red", Color::red());
    SpriteRenderer* blue = box("blue", Color::blue());
    ScratchDir scratch{"hush-camera"};
    auto centre = [&] {
        RenderSystem renderer(engine, *backend);
        renderer.Render();
        const std::string file = scratch.File("frame.png");
        EXPECT_FALSE(backend->SaveScreenshot(file));
        return PngPixels(file).At(20, 10);
    };
    EXPECT_TRUE(Near(centre(), Rgba{0, 0, 255, 255})) << "later in order draws over";
    // At index 0 blue comes before red, so red is now drawn later and covers it.
    blue->gameObject()->SetSiblingIndex(0);
    EXPECT_TRUE(Near(centre(), Rgba{255, 0, 0, 255}));
    red->gameObject()->SetParent(blue->gameObject());
    // With red switched off blue shows; switching red on again must put it back in its new place
    // as blue's child.
    red->SetEnabled(false);
    EXPECT_TRUE(Near(centre(), Rgba{0, 0, 255, 255}));
    red->SetEnabled(true);
    EXPECT_TRUE(Near(centre(), Rgba{255, 0, 0, 255})) << "a child comes after its parent";
}
