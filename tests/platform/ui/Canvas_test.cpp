/*
 * Checks how canvas units become screen pixels and how CanvasGroups act on the graphics below
 * them. It starts with the bare scale formula, then puts a scaler on a canvas, then combines
 * groups through DrawColor, InteractableAt and IsHit, and ends with a canvas placed in the world
 * and seen through a camera. The test bodies run no frames, so each value must be right at the
 * moment it is asked for after a change.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/graphics/Camera.h"

#include <cmath>

// With w and h as the screen-to-reference ratios, the factor is w^(1 - match) * h^match. For
// 1600x300 against 800x600, w = 2 and h = 0.5, so a match of 0.5 gives 1, where a plain average
// would give 1.25.
TEST(CanvasScalerFactor, ReferenceResolutionBlendsWidthAndHeightOnALogScale)
{
    // Where both ratios are equal, the match has no influence: 400x300 gives 0.5 at 0.3 too. The
    // last row shows that an empty screen also falls back to 1 instead of 0.
    struct Case {
        Vector2 screen, reference;
        float match, expected;
    } const cases[] = {
        {{1600, 1200}, {800, 600}, 0.0f, 2.0f},
        {{1600, 1200}, {800, 600}, 1.0f, 2.0f},
        {{1600, 600}, {800, 600}, 0.0f, 2.0f},    // width decides
        {{1600, 600}, {800, 600}, 1.0f, 1.0f},    // height decides
        {{1600, 300}, {800, 600}, 0.5f, 1.0f},    // twice as wide, half as high
        {{1600, 600}, {800, 600}, 0.5f, std::sqrt(2.0f)},
        {{400, 300}, {800, 600}, 0.3f, 0.5f},
        {{1600, 600}, {800, 600}, 7.0f, 1.0f},    // match clamps to 1
        {{1600, 600}, {0, 600}, 0.0f, 1.0f},      // a bad reference is scale 1
        {{0, 0}, {800, 600}, 0.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScaler::ReferenceScale(c.screen, c.reference, c.match), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " against " << c.reference.x << "x" << c.reference.y << " match " << c.match;
}

TEST_F(UiTest, ScalerSetsTheCanvasUnitsFromTheScreen)
{
    Canvas* canvas = MakeCanvas();
    EXPECT_EQ(canvas->size(), Vector2(400, 200)) << "without a scaler a unit is a pixel";
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Both ratios are 0.5 on the 400 x 200 screen, so the match does not matter, and the canvas
    // measures 400 / 0.5 = 800 by 200 / 0.5 = 400 units.
    scaler->referenceResolution = {800, 400};
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(canvas->size(), Vector2(800, 400));
    engine.screen().SetSize(1600, 800);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f) << "the factor follows the screen size";
    EXPECT_EQ(canvas->CanvasToScreen({100, 50}), Vector2(200, 100));
}

TEST_F(UiTest, CanvasGroupsMultiplyAlphaAndAnyOneCanLockTheSubtree)
{
    Canvas* canvas = MakeCanvas();
    auto* outer = canvas->gameObject()->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    Image* image = MakeImage(canvas->gameObject(), "Image", {0, 0, 10, 10}, Color(1, 1, 1, 0.8f));
    // This group is on the image's own object, which counts as well as those above it. The alphas
    // multiply: 0.8 * 0.5 * 0.5 = 0.2.
    auto* inner = image->gameObject()->AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    EXPECT_FLOAT_EQ(image->DrawColor().a, 0.8f * 0.25f);
    EXPECT_TRUE(CanvasGroup::InteractableAt(*image->gameObject()));
    outer->interactable = false;
    EXPECT_FALSE(CanvasGroup::InteractableAt(*image->gameObject()));
    // Locking and blocking are separate: the outer group is not interactable, yet the image is
    // still hit.
    EXPECT_TRUE(image->IsHit({5, 5}));
    inner->blocksRaycasts = false;
    EXPECT_FALSE(image->IsHit({5, 5})) << "presses fall through a group that does not block them";
    inner->SetEnabled(false);
    EXPECT_TRUE(image->IsHit({5, 5})) << "a disabled group has no effect";
    // With the inner group off, only the outer alpha is left: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(image->DrawColor().a, 0.8f * 0.5f);
}

// The drawn alpha as asked again after the groups above a graphic come, go, move and change.
TEST_F(UiTest, TheDrawnAlphaFollowsGroupsThatComeAndGoAfterItWasAsked)
{
    Canvas* canvas = MakeCanvas();
    GameObject* panel = GameObject::Create("Panel", canvas->gameObject());
    Image* image = MakeImage(canvas->gameObject(), "Image", {0, 0, 10, 10}, Color::white());
    // Asked once before any group exists, so that a result kept from here would show up as wrong
    // below.
    EXPECT_FLOAT_EQ(image->DrawColor().a, 1.0f);
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    EXPECT_FLOAT_EQ(image->DrawColor().a, 1.0f) << "a group beside it is not above it";
    image->gameObject()->SetParent(panel);
    EXPECT_FLOAT_EQ(image->DrawColor().a, 0.5f);
    group->alpha = 0.25f;
    EXPECT_FLOAT_EQ(image->DrawColor().a, 0.25f);
    group->SetEnabled(false);
    EXPECT_FLOAT_EQ(image->DrawColor().a, 1.0f);
    group->SetEnabled(true);
    // A second group at the root, above the panel's: 0.5 * 0.25 = 0.125. Destroying the panel's
    // group later leaves 0.5.
    canvas->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    EXPECT_FLOAT_EQ(image->DrawColor().a, 0.125f);
    engine.DestroyImmediate(group);
    EXPECT_FLOAT_EQ(image->DrawColor().a, 0.5f);
}

TEST_F(UiTest, WorldSpaceCanvasSitsInTheWorldAndMapsThroughTheMainCamera)
{
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5.0f; // 20 pixels per world unit
    Canvas* canvas = MakeCanvas("Sign");
    canvas->renderMode = RenderMode::WorldSpace;
    auto* rt = canvas->gameObject()->AddComponent<RectTransform>();
    rt->sizeDelta = {200, 100};
    canvas->transform().SetLocalPosition({2, 1, 0});
    canvas->transform().SetLocalScale({0.01f, 0.01f, 1}); // 2 x 1 world units, centred on (2, 1)

    // Canvas (0, 0) is the lower left corner, half the size away from the centre: (2 - 1, 1 -
    // 0.5).
    EXPECT_EQ(Vector2(canvas->CanvasToWorld({0, 0})), Vector2(1, 0.5f));
    // The upper right corner is at world (3, 1.5). The camera looks at the world origin, which is
    // pixel (200, 100), so this comes to (260, 130).
    EXPECT_EQ(canvas->CanvasToScreen({200, 100}), Vector2(200 + 3 * 20, 100 + 1.5f * 20));
    // 0.01 world units per canvas unit times 20 pixels per world unit.
    EXPECT_NEAR(canvas->PixelsPerUnit(), 0.2f, 1e-6f);
    // 100 of the 200 units across, so it covers world x 1 to 2 over the canvas's full height.
    Image* image = MakeImage(canvas->gameObject(), "Panel", {0, 0, 100, 100});
    EXPECT_TRUE(image->IsHit({200 + 30, 100 + 20})) << "world (1.5, 1) is in the left half";
    EXPECT_FALSE(image->IsHit({200 + 50, 100 + 20})) << "world (2.5, 1) is in the right half";
}
