/*
 * Checks that the two UiTree queries, the canvases an engine draws and the graphics that belong to
 * one canvas, agree with the scene tree after it is edited. Each test asks, changes a little and
 * asks again on the same objects, so every step starts from the state the earlier ones left. Lists
 * are compared by pointer and in order.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiTree.h"
#include "platform/ui/UiTestSupport.h"

// The drawn canvases come from the engine's lists: sorting order first, engine order among equals,
// following switches and moves as they happen.
TEST_F(UiTest, DrawnCanvasesFollowSwitchesAndMoves)
{
    Canvas* a = MakeCanvas("A");
    Canvas* b = MakeCanvas("B");
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* low = MakeCanvas("Low", -1);
    using List = std::vector<Canvas*>;
    // Low (-1) comes first and Top (5) last; A and B tie, so they keep their order in the tree.
    EXPECT_EQ(UiTree::DrawnCanvases(engine), (List{low, a, b, top}));
    b->gameObject()->SetSiblingIndex(0);
    EXPECT_EQ(UiTree::DrawnCanvases(engine), (List{low, b, a, top}));
    a->SetEnabled(false);
    low->gameObject()->SetActive(false);
    EXPECT_EQ(UiTree::DrawnCanvases(engine), (List{b, top}));
    a->SetEnabled(true);
    a->gameObject()->SetParent(top->gameObject());
    EXPECT_EQ(UiTree::DrawnCanvases(engine), (List{b, a, top})) << "a nested canvas is drawn on its own";
    engine.DestroyImmediate(b->gameObject());
    EXPECT_EQ(UiTree::DrawnCanvases(engine), (List{a, top}));
}

// A canvas's graphics as asked again after each kind of change: the kept walk is never stale.
TEST_F(UiTest, GraphicsOfFollowEveryChangeAfterTheyWereAsked)
{
    Canvas* canvas = MakeCanvas("C");
    Image* a = MakeImage(canvas->gameObject(), "A", {0, 0, 10, 10}, Color::white());
    Image* b = MakeImage(canvas->gameObject(), "B", {0, 0, 10, 10}, Color::white());
    using List = std::vector<Graphic*>;
    EXPECT_EQ(UiTree::GraphicsOf(*canvas), (List{a, b}));
    EXPECT_EQ(UiTree::GraphicsOf(*canvas), (List{a, b})) << "asked twice, the same";
    a->SetEnabled(false);
    EXPECT_EQ(UiTree::GraphicsOf(*canvas), (List{b}));
    a->SetEnabled(true);
    b->gameObject()->SetSiblingIndex(0);
    EXPECT_EQ(UiTree::GraphicsOf(*canvas), (List{b, a}));
    b->gameObject()->SetActive(false);
    // C hangs under A, so it follows A in the walk, while the inactive B drops out.
    Image* c = MakeImage(a->gameObject(), "C", {0, 0, 10, 10}, Color::white());
    EXPECT_EQ(UiTree::GraphicsOf(*canvas), (List{a, c}));
    a->gameObject()->AddComponent<Canvas>();
    EXPECT_EQ(UiTree::GraphicsOf(*canvas), List{}) << "a nested canvas's graphics are its own";
    // Only the Canvas component goes. A's object stays, and its graphics count for the outer
    // canvas again.
    engine.DestroyImmediate(a->gameObject()->GetComponents<Canvas>().front());
    b->gameObject()->SetActive(true);
    engine.DestroyImmediate(c->gameObject());
    EXPECT_EQ(UiTree::GraphicsOf(*canvas), (List{b, a}));
}
