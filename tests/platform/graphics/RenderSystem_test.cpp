/*
 * Checks how the render system turns world positions into pixels and settles which sprite covers
 * which. The tests place coloured boxes in the fixture's world, draw a frame and read back single
 * pixels; the camera mapping is checked by calculation alone.
 */
#include <gtest/gtest.h>

#include "platform/graphics/RenderWorld.h"
#include "platform/graphics/SpriteRenderer.h"

namespace {

class RenderSystemTest : public RenderWorld {
protected:
    SpriteRenderer* Box(const char* name, Vector3 at, Color color, Vector2 size = {1, 1})
    {
        GameObject* o = GameObject::Create(name);
        o->transform().SetLocalPosition(at);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->color = color;
        s->size = size;
        return s;
    }

    // Draws and saves a whole new frame on each call, so a change made between two calls shows in
    // the second.
    Rgba Shot(int x, int y) { return Frame().At(x, y); }
};

} // namespace

TEST_F(RenderSystemTest, CameraMapsScreenAndWorldBothWays)
{
    camera->transform().SetLocalPosition({3, 1, -10});
    const Vector3 world = camera->ScreenToWorldPoint({200, 100, 0});
    EXPECT_EQ(Vector2(world.x, world.y), Vector2(3, 1)) << "the screen centre is the camera position";
    const Vector3 corner = camera->ScreenToWorldPoint({0, 0, 0});
    // 400 x 200 pixels at 20 per unit show 20 x 10 units, so the corner lies 10 left of and 5
    // below the camera, at (-7, -4).
    EXPECT_EQ(Vector2(corner.x, corner.y), Vector2(3 - 10, 1 - 5)) << "bottom-left corner, 20 px per unit";
    const Vector3 back = camera->WorldToScreenPoint(corner);
    EXPECT_EQ(Vector2(back.x, back.y), Vector2(0, 0));
}

TEST_F(RenderSystemTest, SpritesLandWhereTheCameraSeesThemAndNearerOnesCover)
{
    Box("far", {0, 0, 1}, Color::red(), {4, 4});
    Box("near", {0, 0, 0}, Color::blue(), {2, 2});
    Box("right", {5, 2, 0}, Color::green());
    // Screen pixels, top-left origin: the centre is (200, 100); world (5, 2) is (300, 60).
    EXPECT_TRUE(Near(Shot(200, 100), Rgba{0, 0, 255, 255}));
    // 30 pixels are 1.5 units: past the near box's half width of 1 and within the far box's 2.
    EXPECT_TRUE(Near(Shot(200 + 30, 100), Rgba{255, 0, 0, 255})) << "the far box shows around the near one";
    EXPECT_TRUE(Near(Shot(300, 60), Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(Near(Shot(10, 10), Rgba{0, 0, 0, 255})) << "background";
}

TEST_F(RenderSystemTest, SortingOrderBeatsDepthAndDisabledRenderersDrawNothing)
{
    Box("front", {0, 0, 0}, Color::blue(), {2, 2});
    // The red box is farther from the camera at z -10, so it wins by its sorting order, not its
    // depth.
    Box("above", {0, 0, 5}, Color::red(), {2, 2})->sortingOrder = 1;
    // It would cover pixel (300, 100), where no other box lies, so black there shows that it was
    // not drawn.
    Box("hidden", {5, 0, -1}, Color::green())->SetEnabled(false);
    EXPECT_TRUE(Near(Shot(200, 100), Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(Near(Shot(300, 100), Rgba{0, 0, 0, 255}));
}
