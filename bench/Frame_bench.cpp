// The cost of one engine frame and of a scene load, as the object count grows.

#include "platform/content/ContentRoot.h"
#include "platform/content/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <benchmark/benchmark.h>

namespace {

// Times two things: whole engine frames over a scene filled with parent and child pairs, and the
// load of one scene file. Each child carries a Ticker, whose update only adds one to a counter, so
// the frame time is mostly the engine's own work per object.
class Ticker : public Behaviour {
public:
    void Update() override { ticks += 1; }
    Routine Blink()
    {
        while (true) co_await Wait::Seconds{0.25f};
    }
    long long ticks = 0;
};

void BM_FrameWithObjects(benchmark::State& state)
{
    Console::SetStderr(false);
    Engine engine;
    engine.scenes().AddBuiltScene("Bench", [](const BuildScene&, LoadedScene&) { return GameError(); });
    engine.scenes().LoadNow("Bench", LoadSceneMode::Single);
    // The argument counts pairs: 100 makes 200 objects with 100 tickers, and the items reported
    // per second are pairs too.
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* parent = GameObject::Create("Parent" + std::to_string(i));
        GameObject* child = GameObject::Create("Child", parent);
        auto* t = child->AddComponent<Ticker>();
        // One ticker in four, 25 of 100, also keeps a routine that never ends.
        if (i % 4 == 0) t->StartRoutine(t->Blink());
    }
    for (auto _ : state) engine.Frame();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithObjects)->Arg(100)->Arg(1000)->Arg(5000);

void BM_LoadStartScene(benchmark::State& state)
{
    Console::SetStderr(false);
    const BuildScene entry{"InitialiseGameScene", "scenes/InitialiseGameScene.json"};
    for (auto _ : state) {
        // Engine and scene are new on every pass, so building and destroying them is part of the
        // measured time.
        Engine engine;
        LoadedScene scene(1, entry.name, entry.path, 0, false);
        GameError e = LoadSceneFile(ContentRoot::Get(), entry, scene);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_LoadStartScene);

} // namespace
