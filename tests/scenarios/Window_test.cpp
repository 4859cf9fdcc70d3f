// The real hush executable in a window on a virtual X display (Xvfb): the window takes the
// largest 16:9 size below the display's own (1280 x 720 on a 1440 x 900 display, from the modes
// SDL reports), its screenshots show the sample level once the cover has lifted, and after a tap
// on the floor they show that she has moved. Skipped, with a message, only when Xvfb is not installed.

#include "platform/io/TestFolder.h"
#include "platform/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string FindOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    dirs += ":/usr/bin:/usr/local/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return dir + "/" + program;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return "";
}

// A child process started with posix_spawn and ended (by its own id) when this object goes.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env)
    {
        std::vector<char*> args, vars;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const auto& v : env) vars.push_back(const_cast<char*>(v.c_str()));
        vars.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0].c_str(), nullptr, nullptr, args.data(), vars.data()) != 0) pid_ = -1;
    }
    ~Child()
    {
        if (pid_ <= 0 || exited_) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    bool started() const { return pid_ > 0; }
    // The exit code once it ends within the limit; -1 when it had to be stopped or died of a signal.
    int Wait(std::chrono::seconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (std::chrono::steady_clock::now() < until) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
};

std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& overrides)
{
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& [key, value] : overrides) replaced = replaced || entry.rfind(key + "=", 0) == 0;
        if (!replaced) out.push_back(entry);
    }
    for (const auto& [key, value] : overrides) out.push_back(key + "=" + value);
    return out;
}

// The number of pixels in the box (x0..x1, y0..y1) that differ between the two pictures.
int DifferentPixels(const PngPixels& a, const PngPixels& b, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) count += Near(a.At(x, y), b.At(x, y), 8) ? 0 : 1;
    return count;
}

} // namespace

TEST(WindowScenario, ScreenshotsOfTheWindowShowTheLevelAndHerMovedAfterATap)
{
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs the packages xvfb and xauth)";
    const std::string hush = (fs::read_symlink("/proc/self/exe").parent_path() / "hush").string();
    ASSERT_TRUE(fs::exists(hush)) << hush;

    const TestFolder folder;
    const fs::path root = folder.path();
    fs::create_directories(root / "data");
    const int display = 100 + ::getpid() % 800;
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    Child server({xvfb, ":" + std::to_string(display), "-screen", "0", "1440x900x24", "-nolisten", "tcp"}, EnvironmentWith({}));
    ASSERT_TRUE(server.started());
    for (int i = 0; i < 200 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(socket)) << "Xvfb did not open display :" << display;

    // Bottom floor, column 9 of the start layer (tiles of 1.2 units on a 14 x 8 grid).
    const std::string level = (root / "level.png").string(), walked = (root / "walked.png").string();
    std::ofstream(root / "run.txt") << "at 3.3 screenshot " << level << "\n"
                                    << "at 3.5 tapworld 3.0 -3.0\n"
                                    << "at 11 quit\n";
    Child game({hush, "--data-dir", (root / "data").string(), "--scene", "0_b_Prologue", "--script", (root / "run.txt").string(),
                "--screenshot", walked},
               EnvironmentWith({{"DISPLAY", ":" + std::to_string(display)}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"},
                                {"WAYLAND_DISPLAY", ""},
                                // The window's system libraries (D-Bus, X11) keep allocations past the
                                // exit; the headless runs in-process keep the leak check on our code.
                                {"ASAN_OPTIONS", "detect_leaks=0"}}));
    ASSERT_TRUE(game.started());
    ASSERT_EQ(game.Wait(std::chrono::seconds(120)), 0) << "hush ran in the window and quit by its script";

    const PngPixels before(level), after(walked);
    ASSERT_EQ(before.width(), 1280) << "the window's own size, not a headless surface";
    ASSERT_EQ(before.height(), 720) << "the largest window of the display's 16:9 sizes";
    ASSERT_EQ(after.width(), 1280);
    // The level: the start layer's background above the room, its art in the middle.
    EXPECT_FALSE(Near(before.At(640, 360), before.At(10, 10), 3)) << "room art in the middle";
    EXPECT_FALSE(Near(before.At(640, 360), Rgba{0, 0, 0, 255}, 3)) << "the cover has lifted";
    // She stood at x -3 (pixels 370..470 at 72 pixels a unit) and walks to x 3 (pixels 800..900).
    EXPECT_GT(DifferentPixels(before, after, 370, 380, 470, 640), 200) << "she has left her start";
    EXPECT_GT(DifferentPixels(before, after, 800, 380, 900, 640), 200) << "she stands at the tapped place";
}

TEST(WindowScenario, WhenNoWindowOpensTheRunIsHeadlessAndStopsByItself)
{
    const std::string hush = (fs::read_symlink("/proc/self/exe").parent_path() / "hush").string();
    ASSERT_TRUE(fs::exists(hush)) << hush;
    // A display with no server behind it: the window cannot open.
    int display = 900;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(display))) ++display;

    const TestFolder folder;
    const fs::path root = folder.path();
    const fs::path dump = root / "state.json";
    Child game({hush, "--data-dir", (root / "data").string(), "--scene", "0_b_Prologue", "--dump", dump.string()},
               EnvironmentWith({{"DISPLAY", ":" + std::to_string(display)}, {"SDL_VIDEODRIVER", "x11"},
                                {"SDL_AUDIODRIVER", "dummy"}, {"WAYLAND_DISPLAY", ""}, {"ASAN_OPTIONS", "detect_leaks=0"}}));
    ASSERT_TRUE(game.started());
    ASSERT_EQ(game.Wait(std::chrono::seconds(120)), 0) << "the headless run ends after its default time";

    std::ifstream in(dump);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fixed steps of 1/60 s, as in every headless run: the default 10 s are exactly 600 frames.
    EXPECT_NE(text.find("\"frame\": 600"), std::string::npos) << text.substr(0, 200);
    EXPECT_NE(text.find("\"time\": 10.0"), std::string::npos) << text.substr(0, 200);
}
