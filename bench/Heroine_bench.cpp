// One frame of the heroine's update on the sample level "0_b_Prologue" (her prefab placed on the
// start layer's lower floor, walking under the flight between columns 8 and 13): the state
// controller's Update, which runs the current state, timed
// on its own while the level plays its frames around it. Walking
// she moves, re-reads her tile, asks the analysis, the item and trigger managers and the path
// manager; standing she only asks whether a goal exists.

#include "characters/MC_Script.h"
#include "characters/MC_StateController.h"
#include "characters/paths/MC_PathManager.h"
#include "platform/content/BuildList.h"
#include "platform/content/ContentRoot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

float CellX(int column) { return 1.2f * (static_cast<float>(column) - 6.5f); }
constexpr float kFloorFeetY = -3.6f;

struct Level {
    Engine engine;
    std::string root;
    std::string previousRoot;
    MC_Script* mc = nullptr;
    MC_StateController* controller = nullptr;

    Level()
    {
        Console::SetEnabled(false);
        std::string pattern = (fs::temp_directory_path() / "hush-heroine-bench-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) root = made;
        fs::copy(fs::path(HUSH_SOURCE_DIR) / "content", root, fs::copy_options::recursive);
        previousRoot = ContentRoot::Get();
        ContentRoot::Set(root);
        const fs::path scenePath = fs::path(root) / "scenes" / "0_b_Prologue.json";
        nlohmann::ordered_json scene = nlohmann::ordered_json::parse(std::ifstream(scenePath));
        scene["objects"].push_back({{"prefab", "prefabs/MainCharacter.json"}, {"position", {CellX(10), kFloorFeetY, 0.0f}}});
        std::ofstream(scenePath) << scene.dump();
        if (InstallBuildList(engine.scenes(), root) || engine.scenes().LoadNow("0_b_Prologue", LoadSceneMode::Single)) return;
        engine.ForEachObject(false, [&](GameObject& o) {
            if (!mc && o.CompareTag("MainCharacter")) mc = o.GetComponent<MC_Script>();
        });
        if (!mc) return;
        controller = mc->StateController();
        engine.RunFrames(30);
    }
    ~Level()
    {
        ContentRoot::Set(previousRoot);
        std::error_code ec;
        fs::remove_all(root, ec);
        Console::Reset();
    }
};

void BM_HeroineWalkingFrame(benchmark::State& state)
{
    Level level;
    if (!level.controller) {
        state.SkipWithError("the sample level has no heroine");
        return;
    }
    bool right = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        level.controller->Update();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // The rest of the level's frame (her skeleton's mixes among it) is not measured; at either
        // end of the floor she is sent to the other, so she keeps walking.
        level.engine.RunFrames(1);
        if (level.controller->CurrentStateType() == MC_StateType::StandIdle) {
            right = !right;
            level.mc->TapPointFromUser({CellX(right ? 13 : 8), kFloorFeetY + 0.6f}, false, false);
        }
    }
}
BENCHMARK(BM_HeroineWalkingFrame)->UseManualTime()->Iterations(3000);

void BM_HeroineStandingFrame(benchmark::State& state)
{
    Level level;
    if (!level.controller) {
        state.SkipWithError("the sample level has no heroine");
        return;
    }
    for (auto _ : state) level.controller->Update();
}
BENCHMARK(BM_HeroineStandingFrame);

} // namespace
