// The real hush executable in a window on a virtual X display (Xvfb): the window takes the
// largest 16:9 size below the display's own (1280 x 720 on a 1440 x 900 display, from the modes
// SDL reports), its screenshots show the sample level once the cover has lifted, and after a tap
// on the floor they show that she has moved; SIGTERM ends the game in the window through its
// normal quit path, with its progress on disk. Skipped, with a message, only when Xvfb is not
// installed.

#include "platform/io/TestFolder.h"
#include "platform/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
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
    void Signal(int signal) const { ::kill(pid_, signal); }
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

// An Xvfb display of 1440 x 900 for one test, ended with it.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& xvfb)
        : number_(100 + ::getpid() % 800),
          server_({xvfb, ":" + std::to_string(number_), "-screen", "0", "1440x900x24", "-nolisten", "tcp"}, EnvironmentWith({}))
    {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number_);
        for (int i = 0; server_.started() && i < 200 && !fs::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        open_ = server_.started() && fs::exists(socket);
    }
    bool open() const { return open_; }
    int number() const { return number_; }
    // The environment of a game in a window on this display.
    std::vector<std::string> GameEnvironment() const
    {
        return EnvironmentWith({{"DISPLAY", ":" + std::to_string(number_)}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"},
                                {"WAYLAND_DISPLAY", ""},
                                // The window's system libraries (D-Bus, X11) keep allocations past the
                                // exit; the headless runs in-process keep the leak check on our code.
                                {"ASAN_OPTIONS", "detect_leaks=0"}});
    }

private:
    int number_;
    Child server_;
    bool open_ = false;
};

std::string HushBesideTheTests() { return (fs::read_symlink("/proc/self/exe").parent_path() / "hush").string(); }

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

constexpr const char* kNoXvfb = "Xvfb is not installed (tools/setup.sh installs the packages xvfb and xauth)";

// A game beside the tests, a scratch folder with a data folder, and a display of its own.
struct WindowRig {
    const std::string xvfb = FindOnPath("Xvfb");
    const std::string hush = HushBesideTheTests();
    const TestFolder folder;
    const fs::path root = folder.path();
    std::unique_ptr<VirtualDisplay> display;

    // Opens the display; false (with why) when the game or the display is missing.
    testing::AssertionResult Open()
    {
        if (!fs::exists(hush)) return testing::AssertionFailure() << "no game at " << hush;
        fs::create_directories(root / "data");
        display = std::make_unique<VirtualDisplay>(xvfb);
        if (!display->open()) return testing::AssertionFailure() << "Xvfb did not open display :" << display->number();
        return testing::AssertionSuccess();
    }
    // Plays the sample level in the window with a script (and more arguments); the exit code.
    int PlayLevel(const std::string& script, std::vector<std::string> more, std::chrono::seconds limit) const
    {
        std::vector<std::string> args{hush, "--data-dir", (root / "data").string(), "--scene", "0_b_Prologue", "--script", script};
        args.insert(args.end(), more.begin(), more.end());
        Child game(args, display->GameEnvironment());
        return game.started() ? game.Wait(limit) : -1;
    }
};

} // namespace

TEST(WindowScenario, ScreenshotsOfTheWindowShowTheLevelAndHerMovedAfterATap)
{
    WindowRig rig;
    if (rig.xvfb.empty()) GTEST_SKIP() << kNoXvfb;
    ASSERT_TRUE(rig.Open());
    const fs::path& root = rig.root;

    // Bottom floor, column 9 of the start layer (tiles of 1.2 units on a 14 x 8 grid).
    const std::string level = (root / "level.png").string(), walked = (root / "walked.png").string();
    std::ofstream(root / "run.txt") << "at 3.3 screenshot " << level << "\n"
                                    << "at 3.5 tapworld 3.0 -3.0\n"
                                    << "at 11 quit\n";
    ASSERT_EQ(rig.PlayLevel((root / "run.txt").string(), {"--screenshot", walked}, std::chrono::seconds(120)), 0)
        << "hush ran in the window and quit by its script";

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

// A normal start, ended by SIGTERM once the intro has saved the progress: the game leaves through
// its quit path (exit code 0 and the end-of-run dump, which a process killed outright never
// writes) and the progress file is whole.
TEST(WindowScenario, SigtermEndsTheGameThroughItsQuitPathWithItsProgressSaved)
{
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << kNoXvfb;
    const std::string hush = HushBesideTheTests();
    ASSERT_TRUE(fs::exists(hush)) << hush;

    const TestFolder folder;
    const fs::path root = folder.path(), progress = root / "data" / "NQ_Game.json", dump = root / "end.json";
    const VirtualDisplay display(xvfb);
    ASSERT_TRUE(display.open()) << "Xvfb did not open display :" << display.number();
    Child game({hush, "--data-dir", (root / "data").string(), "--dump", dump.string()}, display.GameEnvironment());
    ASSERT_TRUE(game.started());
    for (int i = 0; i < 2400 && !fs::exists(progress); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(progress)) << "the intro saves the progress";
    game.Signal(SIGTERM);
    ASSERT_EQ(game.Wait(std::chrono::seconds(120)), 0) << "hush quit on SIGTERM";

    EXPECT_NE(ReadAll(dump).find("\"activeScene\""), std::string::npos) << "the run wrote its dump at the end";
    const std::string record = ReadAll(progress);
    EXPECT_NE(record.find("\"currentLevelNum\": 0"), std::string::npos) << record;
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

    const std::string text = ReadAll(dump);
    // Fixed steps of 1/60 s, as in every headless run: the default 10 s are exactly 600 frames.
    EXPECT_NE(text.find("\"frame\": 600"), std::string::npos) << text.substr(0, 200);
    EXPECT_NE(text.find("\"time\": 10.0"), std::string::npos) << text.substr(0, 200);
}

// A still room is not put on the screen again until something in it changes: standing for 20 s
// presents fewer frames a second than walking to and fro.
TEST(WindowScenario, StandingStillPresentsFewerFramesThanWalking)
{
    WindowRig rig;
    if (rig.xvfb.empty()) GTEST_SKIP() << kNoXvfb;
    ASSERT_TRUE(rig.Open());
    const fs::path& root = rig.root;
    const auto dump = [&](const char* name) { return (root / name).string(); };
    std::ofstream script(root / "run.txt");
    script << "at 5 dump " << dump("still0.json") << "\n"
           << "at 25 dump " << dump("still1.json") << "\n";
    for (int n = 0; n < 4; ++n) script << "at " << 25.5 + 3 * n << " tapworld " << (n % 2 ? -3.0 : 3.0) << " -3.0\n";
    script << "at 26 dump " << dump("walk0.json") << "\n"
           << "at 37 dump " << dump("walk1.json") << "\n"
           << "at 37.5 quit\n";
    script.close();
    ASSERT_EQ(rig.PlayLevel((root / "run.txt").string(), {}, std::chrono::seconds(180)), 0)
        << "hush ran in the window and quit by its script";

    const auto presents = [&](const char* name) {
        const std::string text = ReadAll(dump(name));
        const std::size_t at = text.find("\"presents\": ");
        return at == std::string::npos ? -1.0 : std::stod(text.substr(at + 12));
    };
    const double still = (presents("still1.json") - presents("still0.json")) / 20.0;
    const double walking = (presents("walk1.json") - presents("walk0.json")) / 11.0;
    ASSERT_GE(presents("still0.json"), 0.0) << "the dump counts the presents";
    EXPECT_GT(walking, 2 * still) << "presents a second: standing " << still << ", walking " << walking;
}
