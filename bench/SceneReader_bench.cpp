// The cost of the scene reader alone (files read into object descriptions, prefabs expanded, no
// game object made) and of the whole scene build, on the sample levels of the build list.

#include "platform/content/ContentRoot.h"
#include "platform/content/SceneDocument.h"
#include "platform/content/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Each benchmark takes its argument as an index into this table and labels its run with the file
// name. One times reading a file into a tree of nodes, the other building a scene inside a new
// engine. Both start every iteration with a fresh report, and a single reported error ends the
// run.
const char* const kLevels[] = {"scenes/0_b_Prologue.json", "scenes/1_a_Arrival.json", "scenes/InitialiseGameScene.json"};

void BM_ReadSceneDocument(benchmark::State& state)
{
    Console::SetStderr(false);
    const std::string file = kLevels[state.range(0)];
    state.SetLabel(file);
    std::size_t objects = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        ContentReport report;
        SceneDocumentReader reader(ContentRoot::Get(), report);
        std::vector<ObjectNode> roots;
        // The report is checked even when the read succeeds, so a level read with errors never
        // yields a timing.
        if (!reader.ReadScene(file, roots) || !report.empty()) {
            state.SkipWithError("the sample level has content errors");
            return;
        }
        // Reset each time so the counter gives the nodes of one scene, not a sum over iterations.
        objects = 0;
        for (const auto& root : roots) objects += CountNodes(root);
        bytes = reader.expandedBytes();
        benchmark::DoNotOptimize(roots.data());
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["expanded_bytes"] = static_cast<double>(bytes);
}
// The range includes both ends and must match the table: indexes 0, 1 and 2 for three files.
BENCHMARK(BM_ReadSceneDocument)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_BuildSampleLevel(benchmark::State& state)
{
    Console::SetStderr(false);
    const std::string file = kLevels[state.range(0)];
    state.SetLabel(file);
    for (auto _ : state) {
        // Made inside the loop, so setting up and tearing down the engine is part of the measured
        // time. The scene is declared later and so is destroyed before it.
        Engine engine;
        ContentReport report;
        LoadedScene scene(1, "Bench", file, 0, false);
        SceneLoader::BuildScene(ContentRoot::Get(), file, scene, report);
        if (!report.empty()) {
            state.SkipWithError("the sample level has content errors");
            return;
        }
        benchmark::DoNotOptimize(scene);
    }
}
BENCHMARK(BM_BuildSampleLevel)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
