#pragma once

// Shared by the interface tests: a fresh engine with a 400 x 200 screen, deterministic text sizes,
// and helpers that build an overlay canvas and rectangles on it.

#include "platform/scene/LifecycleRecorder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasure.h"

#include <functional>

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

// The same with input fed the way the app feeds it: in an input-phase hook added before any event
// system, after the frame's input flags were reset.
class UiInputTest : public UiTest {
protected:
    UiInputTest()
    {
        feedHook = engine.AddPhaseHook(FramePhase::Input, [this] {
            if (feed) feed(engine.input());
            feed = nullptr;
        });
    }

    // Runs one frame with this input; input takes top-left pixels and the screen is 200 high.
    void FrameWith(std::function<void(InputState&)> input)
    {
        feed = std::move(input);
        engine.Frame();
    }

    std::function<void(InputState&)> feed;
    Subscription feedHook;
};
