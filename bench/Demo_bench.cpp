// The demo walk of the prologue (content/scripts/demo.txt) played headless end to end: the whole
// run from the options to the final dump, its seven screenshots and the dump written into a
// temporary folder.

#include "app/GameApp.h"
#include "platform/log/Console.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace {

void BM_DemoWalk(benchmark::State& state)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hush-bench-demo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "out");
    std::ifstream in(std::string(HUSH_SOURCE_DIR) + "/content/scripts/demo.txt");
    std::stringstream demo;
    demo << in.rdbuf();
    const std::string script = std::regex_replace(demo.str(), std::regex(R"((\s)out/)"), "$1" + (folder / "out").string() + "/");
    if (script.empty()) {
        state.SkipWithError("no demo script");
        return;
    }
    std::ofstream((folder / "demo.txt").string()) << script;
    for (auto _ : state) {
        std::filesystem::remove_all(folder / "data");
        Console::SetStderr(false);
        const int code = RunGame({"--headless", "--data-dir", (folder / "data").string(), "--scene", "0_b_Prologue",
                                  "--script", (folder / "demo.txt").string(), "--log-filter", "none"});
        if (code != 0) {
            state.SkipWithError("the demo run failed");
            break;
        }
    }
    Console::SetStderr(true);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DemoWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
