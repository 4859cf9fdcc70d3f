#pragma once

// Shared by the interface tests: a fresh engine with a 400 x 200 screen, deterministic text sizes,
// and helpers that build an overlay canvas and rectangles on it.

#include "platform/scene/LifecycleRecorder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasure.h"

class UiTest : public EngineTest {
protected:
    UiTest()
    {
        engine.screen().SetSize(400, 200);
        engine.input().SetScreenSize(400, 200);
        TextMeasure::SetDeterministic(true);
    }
    ~UiTest() override { TextMeasure::SetDeterministic(false); }

    Canvas* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0)
    {
        GameObject* o = GameObject::Create(name);
        auto* c = o->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    // A child rectangle with point anchors at the parent's lower-left corner.
    static RectTransform* Place(GameObject* o, Rect r)
    {
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return rt;
    }

    Image* MakeImage(GameObject* parent, const char* name, Rect r, Color color = Color::white())
    {
        GameObject* o = GameObject::Create(name, parent);
        Place(o, r);
        auto* image = o->AddComponent<Image>();
        image->color = color;
        return image;
    }
};
