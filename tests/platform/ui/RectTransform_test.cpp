/*
 * Checks where rectangles land: first through the static placement function with a table of cases,
 * then through components on the 400 x 200 canvas of UiTest. The component tests build a short
 * parent chain, set anchors, pivot, offsets or sizes, and read the result back in canvas units or
 * screen pixels without running a frame. The canvas scale links the two: at scale 2 the same
 * screen holds 200 x 100 units. Heights grow upwards from the bottom edge.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace {

struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
};

} // namespace

TEST(RectTransformLayout, AnchorsPivotsAndSizesPlaceTheRectangle)
{
    // The origin is not zero, so a result that forgets the parent's own position fails.
    const Rect parent(10, 20, 200, 100);
    // On each axis the size is the anchor span plus sizeDelta, and the pivot point of that size
    // sits at the matching point between the anchors plus anchoredPosition. For the bottom strip
    // the width is 200 - 20 = 180, the pivot point is x = 110, and the left edge is 110 - 0.5 *
    // 180 = 20.
    const LayoutCase cases[] = {
        {"centre point, centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {90, 60, 40, 20}},
        {"centre point, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {5, -10}, {40, 20}, {95, 50, 40, 20}},
        {"lower-left point, lower-left pivot", {0, 0}, {0, 0}, {0, 0}, {3, 4}, {10, 10}, {13, 24, 10, 10}},
        {"upper-right point, upper-right pivot", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {30, 10}, {180, 110, 30, 10}},
        {"upper-right point, centre pivot", {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {30, 10}, {195, 115, 30, 10}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {10, 20, 200, 100}},
        {"stretch with 5 px insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10}, {15, 25, 190, 90}},
        {"horizontal stretch, bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 2}, {-20, 16}, {20, 22, 180, 16}},
        {"stretch between quarter anchors", {0.25f, 0.5f}, {0.75f, 1}, {0, 0}, {1, 1}, {0, 0}, {61, 71, 100, 50}},
    };
    for (const LayoutCase& c : cases) {
        const Rect r = RectTransform::Layout(parent, c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
        EXPECT_EQ(r, c.expected) << c.name << ": got " << r.x << ", " << r.y << ", " << r.width << ", " << r.height;
    }
}

TEST_F(UiTest, OffsetsAreInsetsFromTheParentEdgesAndMoveOneCornerEach)
{
    Canvas* canvas = MakeCanvas();
    auto* rt = GameObject::Create("Panel", canvas->gameObject())->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->pivot = {0.25f, 0.75f};
    rt->sizeDelta = {0, 0};
    // With the pivot off centre, a setter has to change both the size and the anchored position to
    // hold the opposite corner still. After both calls sizeDelta is (-40, -60).
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));
    EXPECT_EQ(rt->CanvasRect(), Rect(10, 20, 400 - 40, 200 - 60)) << "the canvas is the 400 x 200 screen";
    // The pivot lies a quarter of 360 and three quarters of 140 into the rectangle, so the
    // lower-left corner reads (-90, -105).
    EXPECT_EQ(rt->rect(), Rect(-0.25f * 360, -0.75f * 140, 360, 140)) << "rect() is relative to the pivot";
}

TEST_F(UiTest, NestedRectanglesFollowTheirParentsAndReachTheScreenThroughTheScale)
{
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->scaleFactor = 2.0f; // the canvas is 200 x 100 units
    GameObject* panel = GameObject::Create("Panel", canvas->gameObject());
    UiTest::Place(panel, {20, 10, 100, 50});
    // A plain object between them adds no placement of its own.
    GameObject* group = GameObject::Create("Group", panel);
    auto* leaf = GameObject::Create("Leaf", group)->AddComponent<RectTransform>();
    // Anchors and pivot at the upper right put the leaf's corner on the panel's, (20 + 100, 10 +
    // 50) = (120, 60); taking off 10 x 10 gives (110, 50).
    leaf->SetAnchors({1, 1}, {1, 1});
    leaf->pivot = {1, 1};
    leaf->sizeDelta = {10, 10};

    EXPECT_EQ(leaf->CanvasRect(), Rect(110, 50, 10, 10));
    EXPECT_EQ(leaf->ScreenRect(), Rect(220, 100, 20, 20));
    const auto corners = leaf->GetWorldCorners();
    // The corners run clockwise from the lower left, in screen pixels.
    EXPECT_EQ(corners[0], Vector3(220, 100, 0));
    EXPECT_EQ(corners[1], Vector3(220, 120, 0));
    EXPECT_EQ(corners[2], Vector3(240, 120, 0));
    EXPECT_EQ(corners[3], Vector3(240, 100, 0));
}

TEST_F(UiTest, AnEdgeInsetStaysPinnedToItsEdgeAsTheScreenAndTheScaleChange)
{
    using Edge = RectTransform::Edge;
    struct Case {
        Edge edge;
        // The rectangle on a canvas of w x h units: inset 10, size 30 along the edge's axis; the
        // other axis keeps its 100-unit centred placement.
        Rect (*expected)(float w, float h);
    } const cases[] = {
        {Edge::Left, [](float, float h) { return Rect(10, h / 2 - 50, 30, 100); }},
        {Edge::Right, [](float w, float h) { return Rect(w - 40, h / 2 - 50, 30, 100); }},
        {Edge::Bottom, [](float w, float) { return Rect(w / 2 - 50, 10, 100, 30); }},
        {Edge::Top, [](float w, float h) { return Rect(w / 2 - 50, h - 40, 100, 30); }},
    };
    struct Screen {
        int width, height;
        float scale;
    } const screens[] = {{400, 200, 1}, {400, 200, 2}, {1000, 300, 1}, {2400, 1080, 4}};

    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    for (const Case& c : cases) {
        auto* rt = GameObject::Create("Bar", canvas->gameObject())->AddComponent<RectTransform>();
        // Set once, before the screen varies: the anchors have to hold the inset, as nothing sets
        // it again when the canvas changes.
        rt->SetInsetAndSizeFromParentEdge(c.edge, 10, 30);
        for (const Screen& s : screens) {
            engine.screen().SetSize(s.width, s.height);
            scaler->scaleFactor = s.scale;
            // Canvas units are pixels divided by the scale: 2400 x 1080 at 4 is 600 x 270, so the
            // right-hand bar starts at 600 - 10 - 30 = 560.
            const Rect want = c.expected(s.width / s.scale, s.height / s.scale);
            const Rect got = rt->CanvasRect();
            EXPECT_EQ(got, want) << "edge " << static_cast<int>(c.edge) << " on " << s.width << " x " << s.height
                                 << " at scale " << s.scale << ": got " << got.x << ", " << got.y << ", " << got.width
                                 << ", " << got.height;
        }
        // Back to the base screen for the next bar and for the last check, whose right edge is 400
        // - 5 = 395.
        engine.screen().SetSize(400, 200);
        scaler->scaleFactor = 1;
    }

    // A negative size counts as none.
    auto* rt = GameObject::Create("Flat", canvas->gameObject())->AddComponent<RectTransform>();
    rt->SetInsetAndSizeFromParentEdge(Edge::Right, 5, -20);
    EXPECT_EQ(rt->CanvasRect().width, 0.0f);
    EXPECT_EQ(rt->CanvasRect().xMax(), 395.0f);
}

TEST_F(UiTest, SizesSetWithTheCurrentAnchorsAndVectorsConvertThroughTheScale)
{
    Canvas* canvas = MakeCanvas();
    canvas->gameObject()->AddComponent<CanvasScaler>()->scaleFactor = 2.0f; // 200 x 100 units
    GameObject* panel = GameObject::Create("Panel", canvas->gameObject());
    UiTest::Place(panel, {0, 0, 120, 80});
    auto* rt = GameObject::Create("Bar", panel)->AddComponent<RectTransform>();
    rt->SetAnchors({0.25f, 0}, {0.75f, 1}); // 60 of the panel's 120 units wide
    // The anchors already span 60 units, so a width of 50 needs a sizeDelta of -10. Measured
    // against the 200-unit canvas the span would be 100, the delta -50 and the width only 10.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 20);
    EXPECT_EQ(rt->CanvasRect().width, 50.0f) << "measured against the parent, not the canvas";
    EXPECT_EQ(rt->CanvasRect().height, 20.0f);
    EXPECT_EQ(rt->anchorMin, Vector2(0.25f, 0)) << "the anchors stay";

    // A vector has no position, so only the scale applies, not the bar's place or pivot.
    EXPECT_EQ(rt->LocalToScreenVector({3, 4}), Vector2(6, 8));
    EXPECT_EQ(rt->ScreenToLocalVector({6, 8}), Vector2(3, 4));
    auto* loose = GameObject::Create("Loose")->AddComponent<RectTransform>();
    EXPECT_EQ(loose->LocalToScreenVector({3, 4}), Vector2(3, 4)) << "outside every canvas a unit is a pixel";
}
