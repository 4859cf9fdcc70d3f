// The level select's snap scroller over a row of 40 level buttons: one engine frame while the row
// rests (idle: the scroller does nothing) and while it is dragged a little every frame (the focus,
// candidate, scale, text and ring upkeep).

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/menus/LevelSelectButton.h"
#include "ui/menus/LevelSelectScrollController.h"
#include "ui/settings/MenuUISettings.h"

#include <benchmark/benchmark.h>

namespace {

// Builds a level select row in code and times engine frames over it. MakeRow creates the scroll,
// viewport and content chain with its buttons, wires the ring and texts into the scroller, and
// passes it the settings before starting it. Both benchmarks run two frames untimed first; the
// dragged one then moves the content itself before each timed frame.
constexpr int kButtons = 40;

// A null parent makes a root object. The RectTransform added here is what MakeRow later fetches
// from the viewport and the content.
GameObject* Child(GameObject* parent, const std::string& name)
{
    GameObject* object = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
    object->AddComponent<RectTransform>();
    return object;
}

LevelSelectScrollController* MakeRow()
{
    GameObject* scroll = Child(nullptr, "Scroll");
    GameObject* viewport = Child(scroll, "Viewport");
    GameObject* content = Child(viewport, "Content");
    for (int i = 0; i < kButtons; ++i) {
        GameObject* button = Child(content, "Level" + std::to_string(i));
        button->AddComponent<Image>();
        button->AddComponent<LevelSelectButtonLevel>();
    }
    auto* scroller = scroll->AddComponent<LevelSelectScrollController>();
    scroller->viewport = viewport->GetComponent<RectTransform>();
    scroller->content = content->GetComponent<RectTransform>();
    GameObject* ring = Child(scroll, "Ring");
    ring->AddComponent<Image>();
    scroller->ringOutline = ring;
    scroller->headline = Child(scroll, "Headline")->AddComponent<Text>();
    scroller->description = Child(scroll, "Description")->AddComponent<Text>();
    auto* preset = GameObject::Create("Preset")->AddComponent<SettingsLevelSelectSpecific>();
    scroller->UpdateDeviceUISettings(preset);
    // With 40 buttons this is index 20, near the middle, so the row has buttons on either side.
    scroller->StartOnIndex(kButtons / 2, LevelSelectLayout(LevelSelectLayout::Type::Normal, 1.0f, 1.3f, true));
    return scroller;
}

void BM_SnapScrollerResting(benchmark::State& state)
{
    Engine engine;
    MakeRow();
    engine.RunFrames(2);
    for (auto _ : state) engine.RunFrames(1);
}
BENCHMARK(BM_SnapScrollerResting);

void BM_SnapScrollerDragged(benchmark::State& state)
{
    Engine engine;
    LevelSelectScrollController* scroller = MakeRow();
    engine.RunFrames(2);
    // Called once, before the timed loop; no pointer input follows, so the loop shifts the
    // content's position directly.
    scroller->Dragging();
    float step = 3.0f;
    for (auto _ : state) {
        RectTransform* content = scroller->content.Get();
        content->anchoredPosition.x += step;
        // Keeps the row from drifting away without end: at 2001 the step turns from 3 to -3, and
        // the next pass moves back.
        if (content->anchoredPosition.x > 2000.0f || content->anchoredPosition.x < -2000.0f) step = -step;
        engine.RunFrames(1);
    }
}
BENCHMARK(BM_SnapScrollerDragged);

} // namespace
