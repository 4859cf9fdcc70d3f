#pragma once

// The base fixture of the scenarios that run the real game from outside: the hush run on the
// project's content, in-process and headless, with an empty data folder in a fresh test folder
// (removed with the test). A test writes script lines (docs/script.md), plays them with dumps at
// the times it names and reads the dumps and the files the run leaves.

#include "app/GameApp.h"
#include "platform/engine/StateDump.h"
#include "platform/io/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

class GameRun : public ::testing::Test {
protected:
    GameRun() { std::filesystem::create_directories(Data("")); }

    // A file of the test folder, and one of the run's data folder.
    std::string Path(const std::string& name) const { return folder.File(name); }
    std::string Data(const std::string& name) const { return folder.File("data/" + name); }
    // The whole text of a file; empty when it cannot be read.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    // The lines of the run's log that warn or report an error (bare or after a "[Filter] " tag).
    std::vector<std::string> LogComplaints() const
    {
        std::istringstream log(Read(Data("hush.log")));
        std::vector<std::string> complaints;
        for (std::string line; std::getline(log, line);)
            for (const char* level : {"warning: ", "error: "})
                if (line.rfind(level, 0) == 0 || line.find(std::string("] ") + level) != std::string::npos) complaints.push_back(line);
        return complaints;
    }

    // Plays script (lines of "at T ...") on the data folder with a dump at each of dumpTimes and a
    // quit after the last, the extra args after the fixture's own; returns the dumps in order (null
    // for one that was not written).
    std::vector<nlohmann::json> PlayScript(const std::string& script, const std::vector<float>& dumpTimes,
                                           std::vector<std::string> args = {})
    {
        std::string text = script;
        float last = 0.0f;
        for (size_t i = 0; i < dumpTimes.size(); ++i) {
            text += "at " + std::to_string(dumpTimes[i]) + " dump " + Path("dump" + std::to_string(i) + ".json") + "\n";
            last = std::max(last, dumpTimes[i]);
        }
        text += "at " + std::to_string(last + 0.1f) + " quit\n";
        Write(Path("run.txt"), text);
        args.insert(args.begin(), {"--headless", "--data-dir", Path("data"), "--script", Path("run.txt")});
        EXPECT_EQ(RunGame(args, hooks), 0);
        std::vector<nlohmann::json> dumps;
        for (size_t i = 0; i < dumpTimes.size(); ++i) {
            const std::string dump = Read(Path("dump" + std::to_string(i) + ".json"));
            dumps.push_back(dump.empty() ? nlohmann::json() : nlohmann::json::parse(dump));
        }
        return dumps;
    }

    // Adds the dump key "levelFile" to the runs: the last write time of the level file, null while
    // there is none.
    void DumpLevelFileTime()
    {
        const std::string file = Data("NQ_Level.json");
        hooks.onStart = [file] {
            StateDump::SetProvider("levelFile", [file] {
                std::error_code ec;
                if (!std::filesystem::exists(file, ec)) return nlohmann::ordered_json(nullptr);
                return nlohmann::ordered_json(std::filesystem::last_write_time(file, ec).time_since_epoch().count());
            });
        };
    }

    TestFolder folder;
    // Hung on every run this test plays.
    RunHooks hooks;
};
