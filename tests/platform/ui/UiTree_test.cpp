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
