// Frames per second of the sample level "0_b_Prologue", headless at the fixed step, set up as the
// game sets it up: the world and interface renderers behind a RecordingBackend. drawn:0 plays frames
// no one looks at (as a headless run does between screenshots); drawn:1 draws every frame into the
// off-screen 1280 x 720 surface, even one that matches the last. The heroine has landed and walks
// along the floor while the frames are timed.

#include "SampleLevelBench.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/RenderSystem.h"
#include "platform/io/SettingsStore.h"
#include "platform/render/RecordingBackend.h"
#include "platform/render/RenderBackend.h"
#include "platform/timeline/TimelineSystem.h"
#include "platform/ui/HeldFrameBackend.h"
#include "platform/ui/UiRenderSystem.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void BM_SampleLevelFrame(benchmark::State& state)
{
    const bool draw = state.range(0) != 0;
    BenchDataFolder data(state, "hush-bench");
    if (!data.ok()) return;
    Application::SetHeadless(true);
    Engine::Options options;
    options.fixedStep = true;
    Engine engine(options);
    engine.screen().SetSize(kWidth, kHeight);
    engine.input().SetScreenSize(kWidth, kHeight);
    GameError error;
    std::unique_ptr<RenderBackend> backend = CreateRenderBackend(true, kWidth, kHeight, error);
    if (!backend) {
        state.SkipWithError(error.FullText().c_str());
        return;
    }
    RecordingBackend recorder(*backend);
    HeldFrameBackend worldBackend(recorder);
    RenderSystem renderer(engine, worldBackend);
    UiRenderSystem interfaceRenderer(engine, recorder);
    recorder.SetFrameWanted(draw);
    TimelineSystem timelines(engine);
    AudioSystem audio(engine, CreateAudioDevice(true));
    if (!LoadSampleLevel(state, engine)) return;
    // The cover lifts and she lands; then a tap sends her along the floor for the timed frames.
    int frame = 0;
    Subscription tap = engine.AddPhaseHook(FramePhase::Input, [&] {
        ++frame;
        Camera* camera = Camera::main();
        if (frame == 211 && camera) {
            const Vector3 goal = camera->WorldToScreenPoint(Vector3(6.6f, -3.0f, 0.0f));
            engine.input().PointerMove(goal.x, static_cast<float>(kHeight) - goal.y);
            engine.input().PointerPress(0);
        }
        if (frame == 212) engine.input().PointerRelease(0);
    });
    for (int i = 0; i < 215; ++i) engine.Frame();
    const int drawnBefore = recorder.framesDrawn();
    for (auto _ : state) {
        recorder.Invalidate();
        engine.Frame();
    }
    if (draw && recorder.framesDrawn() - drawnBefore != static_cast<int>(state.iterations()))
        state.SkipWithError("a frame was not drawn");
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine.NotifyQuit();
}
BENCHMARK(BM_SampleLevelFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
