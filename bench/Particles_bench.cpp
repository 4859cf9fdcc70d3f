// The cost of a drawn frame of a room with moving particles and a post-processing look, through
// the recorded frames the window uses: the particles move every frame, so each frame is drawn
// again, in part; and of the same room standing still (time scale 0), which draws nothing.

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/ParticleSystemRenderer.h"
#include "platform/graphics/PostProcessVolume.h"
#include "platform/graphics/RenderSystem.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/log/Console.h"
#include "platform/render/RecordingBackend.h"
#include "platform/scene/GameObject.h"

#include <benchmark/benchmark.h>

namespace {

// Builds one camera, 40 wall sprites, a post-process volume and a particle system, then times
// nothing but Engine::Frame over them. The first argument caps the particle count and the second
// picks running or stopped time. The render system draws into a recorder wrapped round a headless
// backend, and the recorder's frame counts become the reported counters. The scene is loaded
// before any object is created, and two frames run before timing starts.
void BM_FrameWithParticles(benchmark::State& state)
{
    Console::SetStderr(false);
    Engine engine;
    engine.scenes().AddBuiltScene("Bench", [](const BuildScene&, LoadedScene&) { return GameError(); });
    engine.scenes().LoadNow("Bench", LoadSceneMode::Single);
    GameError error;
    // The recorder is built on this backend and the renderer on the recorder, so the order of
    // declaration matters: locals are destroyed in reverse, users first.
    std::unique_ptr<RenderBackend> headless = CreateRenderBackend(true, 1280, 720, error);
    RecordingBackend recording(*headless);
    RenderSystem renderer(engine, recording);
    engine.screen().SetSize(1280, 720);

    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetLocalPosition({0, 0, -10});
    camera->AddComponent<Camera>();
    for (int i = 0; i < 40; ++i) {
        GameObject* wall = GameObject::Create("Wall" + std::to_string(i));
        // Eight columns by five rows, two units apart: wall 0 sits at (-7, -4) and wall 39 at (7,
        // 4). At 1.8 units wide, neighbours keep a gap of 0.2.
        wall->transform().SetLocalPosition({static_cast<float>(i % 8) * 2.0f - 7.0f, static_cast<float>(i / 8) * 2.0f - 4.0f, 0.1f});
        wall->AddComponent<SpriteRenderer>()->size = {1.8f, 1.8f};
    }
    auto* look = GameObject::Create("Look")->AddComponent<PostProcessVolume>();
    look->colorGrade = Color(0.3f, 0.2f, 0.1f, 0.12f);
    look->vignetteIntensity = 0.4f;
    GameObject* dust = GameObject::Create("Dust");
    dust->AddComponent<ParticleSystemRenderer>();
    auto* particles = dust->AddComponent<ParticleSystem>();
    particles->maxParticles = static_cast<int>(state.range(0));
    particles->shapeSize = {16.0f, 8.0f};
    particles->Play();
    Time::SetTimeScale(state.range(1) ? 1.0f : 0.0f);
    engine.RunFrames(2);

    // Taken after the two untimed frames so that they don't count. Divided by the iterations,
    // drawn reads 1 when every timed frame was drawn and 0 when none was.
    const int drawnBefore = recording.framesDrawn();
    for (auto _ : state) engine.Frame();
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(recording.framesDrawn() - drawnBefore),
                                                 benchmark::Counter::kAvgIterations);
    // No baseline is taken off and no average made, so unlike drawn this is a running total.
    state.counters["inPart"] = static_cast<double>(recording.framesDrawnInPart());
}
BENCHMARK(BM_FrameWithParticles)->Args({24, 1})->Args({200, 1})->Args({24, 0})->Unit(benchmark::kMicrosecond);

} // namespace
