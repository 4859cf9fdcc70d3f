// The level save of the sample level "0_b_Prologue" without the disk: taking its record from the
// live level (what every level save does before it writes the file) and applying a record read
// from the level file's text (what a continued level does before it starts). Targets: under 1 ms
// to take, under 3 ms to apply.

#include "SampleLevelBench.h"

#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSaveHandler.h"
#include "platform/engine/Application.h"
#include "platform/json/JsonRecord.h"
#include "save/SaveDataLevelManager.h"

#include <benchmark/benchmark.h>

namespace {

// The level's save handler once the sample level has settled; none (the state told) without one.
LevelSaveHandler* SettledLevel(benchmark::State& state, Engine& engine)
{
    if (!LoadSampleLevel(state, engine)) return nullptr;
    for (int i = 0; i < 120; ++i) engine.Frame();
    LevelContext* level = LevelContext::Current();
    LevelManager* manager = level ? level->Level<LevelManager>() : nullptr;
    if (!manager) state.SkipWithError("no level manager");
    return manager ? manager->LevelSave() : nullptr;
}

void BM_LevelSaveTakeRecord(benchmark::State& state)
{
    BenchDataFolder data(state, "hush-bench-levelsave");
    if (!data.ok()) return;
    Application::SetHeadless(true);
    Engine::Options options;
    options.fixedStep = true;
    Engine engine(options);
    LevelSaveHandler* save = SettledLevel(state, engine);
    if (!save) return;
    Console::SetEnabled(false);
    save->UpdateSaveData(""); // the record is built once; every later save refreshes it
    for (auto _ : state) {
        save->UpdateSaveData("");
        benchmark::DoNotOptimize(save->SaveDataLevelManager());
    }
    Console::SetEnabled(true);
    engine.NotifyQuit();
}
BENCHMARK(BM_LevelSaveTakeRecord)->Unit(benchmark::kMicrosecond);

void BM_LevelSaveApplyRecord(benchmark::State& state)
{
    BenchDataFolder data(state, "hush-bench-levelsave");
    if (!data.ok()) return;
    Application::SetHeadless(true);
    Engine::Options options;
    options.fixedStep = true;
    Engine engine(options);
    LevelSaveHandler* save = SettledLevel(state, engine);
    if (!save) return;
    Console::SetEnabled(false);
    save->UpdateSaveData("");
    SaveDataLevelManager record;
    if (SaveDataLevelManager::FromText(ToJson(*save->SaveDataLevelManager()), record, {})) {
        state.SkipWithError("the record does not read back");
        return;
    }
    for (auto _ : state) save->InsertData(record);
    Console::SetEnabled(true);
    engine.NotifyQuit();
}
BENCHMARK(BM_LevelSaveApplyRecord)->Unit(benchmark::kMicrosecond);

} // namespace
