#pragma once

// What the level benchmarks share: a data folder of their own for the run (removed with it) and
// the sample level "0_b_Prologue" loaded from the project's build list into an engine whose
// systems the benchmark has set up. Both tell the benchmark state why when they fail.

#include "platform/content/BuildList.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/io/DataFolder.h"
#include "platform/log/Console.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

class BenchDataFolder {
public:
    BenchDataFolder(benchmark::State& state, const std::string& name)
        : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
    {
        Console::SetStderr(false);
        Console::SetEnabled(true);
        DataFolder::SetPath(path_.string());
        ok_ = !DataFolder::Ensure();
        if (!ok_) state.SkipWithError("no data folder");
    }
    ~BenchDataFolder()
    {
        Console::SetEnabled(true);
        DataFolder::Reset();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchDataFolder(const BenchDataFolder&) = delete;
    BenchDataFolder& operator=(const BenchDataFolder&) = delete;

    bool ok() const { return ok_; }

private:
    std::filesystem::path path_;
    bool ok_ = false;
};

// Loads the sample level as the only scene; false (the state told) when it cannot.
inline bool LoadSampleLevel(benchmark::State& state, Engine& engine)
{
    std::vector<BuildScene> buildList;
    if (LoadBuildList(ContentRoot::Get(), buildList)) {
        state.SkipWithError("no build list");
        return false;
    }
    engine.scenes().SetBuildList(buildList);
    engine.scenes().SetFileLoader(SceneFileLoader(ContentRoot::Get()));
    if (GameError e = engine.scenes().LoadNow("0_b_Prologue", LoadSceneMode::Single)) {
        state.SkipWithError(e.FullText().c_str());
        return false;
    }
    return true;
}
