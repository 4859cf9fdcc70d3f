/*
 * Runs the whole game in-process through RunGame and judges it from outside, by its exit code and
 * the files it leaves. The fixture gives the tests a scratch folder for scripts, content, saves
 * and dumps, and the tests read the dumps back as JSON. They cover plain and scripted runs,
 * refused input, the content check and stop signals. Game time advances by 1/60 second a frame
 * here, which is where the expected frame numbers come from.
 */
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "platform/engine/Time.h"
#include "platform/io/FileStore.h"
#include "platform/log/Console.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The process id in the folder name keeps test processes running side by side apart. Tests within
// one process share the name, so the folder is emptied before and after each of them.
class GameAppTest : public ::testing::Test {
protected:
    GameAppTest() : root(fs::temp_directory_path() / ("hush-app-" + std::to_string(::getpid())))
    {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~GameAppTest() override { fs::remove_all(root); }

    std::string Path(const std::string& name) const { return (root / name).string(); }
    // Parent folders are made first because std::ofstream does not create them. The stream is a
    // temporary, so the file is flushed and closed before the call returns and RunGame can read
    // it.
    void Write(const std::string& name, const std::string& text) const
    {
        fs::create_directories(fs::path(Path(name)).parent_path());
        std::ofstream(Path(name)) << text;
    }
    // A missing or broken file makes parse throw, which GoogleTest reports as a failure of the
    // running test.
    nlohmann::json ReadJson(const std::string& name) const
    {
        std::ifstream in(Path(name));
        return nlohmann::json::parse(in);
    }

    fs::path root;
};

} // namespace

TEST_F(GameAppTest, HeadlessRunWritesTheDumpAndScreenshot)
{
    // The test never creates the "out" folder, so the run has to make it. ASSERT stops here on a
    // failed run, since the checks below need its files.
    ASSERT_EQ(RunGame({"--headless", "--frames", "30", "--data-dir", Path("data"), "--dump", Path("out/state.json"),
                       "--screenshot", Path("out/shot.png")}),
              0);
    const nlohmann::json dump = ReadJson("out/state.json");
    EXPECT_EQ(dump["frame"], 30);
    // 30 frames at 1/60 second each make 0.5 seconds.
    EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 0.5);
    EXPECT_EQ(dump["scenes"], nlohmann::json::array({"Loading"}));
    EXPECT_EQ(dump["activeScene"], "Loading");
    EXPECT_EQ(dump["timeScale"], 1.0);
    EXPECT_TRUE(fs::exists(Path("out/shot.png")));
}

TEST_F(GameAppTest, ScriptedRunIsRepeatableAndEndsAtItsQuit)
{
    Write("run.txt", "# a short run\n"
                     "at 0.1 tapworld 0 0\n"
                     "at 0.2 key t\n"
                     "at 0.5 dump " + Path("mid.json") + "\n"
                     "at 0.6 quit\n");
    // Both runs use the same data folder, which is not emptied between them, so the second must
    // match even with the first one's data present. No frame limit is passed; the script's quit
    // ends each run.
    for (const char* out : {"first.json", "second.json"})
        ASSERT_EQ(RunGame({"--headless", "--seed", "3", "--script", Path("run.txt"), "--data-dir", Path("data"),
                           "--dump", Path(out)}),
                  0);
    EXPECT_EQ(ReadJson("first.json"), ReadJson("second.json"));
    // The quit at 0.6 seconds falls in frame 36 (0.6 x 60), as the dump at 0.5 falls in frame 30.
    EXPECT_EQ(ReadJson("first.json")["frame"], 36) << "the run ends in the frame of its quit";
    EXPECT_EQ(ReadJson("mid.json")["frame"], 30);
}

TEST_F(GameAppTest, BadInputExitsWithTwoAndWritesNothing)
{
    // The first line is valid, so this shows that one bad line later on refuses the whole script.
    Write("bad-script.txt", "at 0.1 tap 1 1\nat 0.2 jump\n");
    Write("bad-content/build.json", R"({"scenes": ["X"]})");
    Write("bad-content/scenes/X.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    Write("no-scenes/build.json", R"({"scenes": []})");
    Write("broken-build/build.json", R"({"scenes": [)");
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "ten"},
        {"--script", Path("bad-script.txt")},
        {"--script", Path("missing.txt")},
        {"--content", Path("bad-content")},
        {"--content", Path("no-scenes")},
        {"--content", Path("broken-build")},
        {"--scene", "Nowhere"},
        {"--log-filter", "Init:loud"},
    };
    // Taken by copy, because the cases are const and the common options are appended to each.
    for (auto args : cases) {
        const std::string first = args[0] + " " + args[1];
        args.insert(args.end(), {"--headless", "--frames", "5", "--data-dir", Path("data"), "--dump", Path("dump.json")});
        EXPECT_EQ(RunGame(args), 2) << first;
        // The data folder is shared by the cases, so one that wrongly creates it makes the later
        // ones fail here too; the first failure reported is the one to look at.
        EXPECT_FALSE(fs::exists(Path("data"))) << first;
        EXPECT_FALSE(fs::exists(Path("dump.json"))) << first;
    }
}

TEST_F(GameAppTest, ContentCheckPassesOnTheProjectContentAndFailsOnBadContent)
{
    Write("bad-content/build.json", R"({"scenes": ["X"]})");
    Write("bad-content/scenes/X.json", R"({"objects": [{"name": "A", "position": "left"}]})");
    EXPECT_EQ(RunGame({"--check-content"}), 0);
    EXPECT_EQ(RunGame({"--check-content", "--content", Path("bad-content")}), 2);
}

// SIGTERM (a shutdown, `kill`) and SIGINT (Ctrl+C) end a run through its normal quit path: the
// frame in which the signal comes finishes and no other frame starts (not even the next one,
// whose scene load and the saves it makes could hold the quit up), and the run writes its dump at
// the end. The signal comes in the first frame after the intro's start, when the progress is on disk.
TEST_F(GameAppTest, AStopSignalEndsTheRunAfterItsFrameThroughTheNormalQuitPath)
{
    for (const int stop : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(stop);
        // The hook waits for the save file to appear. One left by the SIGTERM pass would set off
        // the SIGINT pass in its first frame.
        fs::remove_all(Path("data"));
        int signalled = -1;
        RunHooks hooks;
        hooks.onFrame = [&](float) {
            // Raises the signal only once, as a second one would end the process instead of
            // letting the run finish.
            if (signalled >= 0 || !fs::exists(Path("data/NQ_Game.json"))) return;
            signalled = Time::frameCount();
            std::raise(stop);
        };
        ASSERT_EQ(RunGame({"--headless", "--seconds", "60", "--data-dir", Path("data"), "--dump", Path("end.json")}, hooks), 0);
        // Still -1 if the save never appeared and the run simply used up its 60 seconds.
        ASSERT_GT(signalled, 0);
        const nlohmann::json dump = ReadJson("end.json");
        EXPECT_EQ(dump["frame"], signalled) << "no frame after the one the signal came in";
        EXPECT_EQ(dump["activeScene"], "0_a_TamarinPresents");
        const nlohmann::json progress = ReadJson("data/NQ_Game.json");
        EXPECT_EQ(progress["currentLevelNum"], 0);
    }
}

// A second signal is not held up: should the quit hang, it ends the process as it would any other.
TEST_F(GameAppTest, ASecondStopSignalEndsTheProcessAtOnce)
{
    // In this style the child starts the test binary afresh instead of carrying on from a fork, so
    // it builds its own fixture and the signals end the child, not the test run.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RunHooks hooks;
    hooks.onFrame = [](float time) {
        if (time < 0.5f) return;
        // The first signal only asks for the quit and returns; the second, in the same frame, has
        // to kill the process before that quit can happen.
        std::raise(SIGINT);
        std::raise(SIGINT);
    };
    EXPECT_EXIT(RunGame({"--headless", "--seconds", "60", "--data-dir", Path("data")}, hooks), ::testing::KilledBySignal(SIGINT), "");
}
