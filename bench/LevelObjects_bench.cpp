// The cost of one frame of the sample level "0_b_Prologue" without drawing, as the level scene
// grows: the level plus that many extra plain objects with a typical component mix (a sprite on
// every fifth, a data behaviour on every third, every seventh switched off, in groups nested four
// deep). The per-object cost is the difference between two counts divided by the objects added.

#include "SampleLevelBench.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelineSystem.h"

#include <benchmark/benchmark.h>


namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A component that only holds data, as most level components between their callbacks.
class Marker : public Behaviour {
public:
    int value = 0;
};

// Adds count objects to the scene: groups of four, each nested one below the other.
void AddPlainObjects(LoadedScene* scene, int count)
{
    GameObject* parent = nullptr;
    for (int i = 0; i < count; ++i) {
        GameObject* o = i % 4 == 0 ? GameObject::Create("Extra" + std::to_string(i), scene)
                                   : GameObject::Create("Extra" + std::to_string(i), parent);
        if (i % 5 == 0) o->AddComponent<SpriteRenderer>()->color = Color(0.5f, 0.5f, 0.5f, 1.0f);
        if (i % 3 == 0) o->AddComponent<Marker>()->value = i;
        if (i % 7 == 0) o->SetActive(false);
        parent = o;
    }
}

void BM_LevelFrameWithObjects(benchmark::State& state)
{
    BenchDataFolder data(state, "hush-bench-objects");
    if (!data.ok()) return;
    Application::SetHeadless(true);
    Engine engine;
    engine.screen().SetSize(kWidth, kHeight);
    engine.input().SetScreenSize(kWidth, kHeight);
    TimelineSystem timelines(engine);
    AudioSystem audio(engine, CreateAudioDevice(true));
    if (!LoadSampleLevel(state, engine)) return;
    const int count = static_cast<int>(state.range(0));
    AddPlainObjects(engine.scenes().active(), count);
    // The cover lifts and she lands before the timed frames.
    for (int i = 0; i < 215; ++i) engine.Frame();
    for (auto _ : state) engine.Frame();
    state.counters["objects"] = count;
    engine.NotifyQuit();
}
BENCHMARK(BM_LevelFrameWithObjects)->ArgName("extra")->Arg(0)->Arg(300)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
