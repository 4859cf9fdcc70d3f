/*
 * Checks what the analytics print to the console, what they write to the recorder's file, and
 * under which conditions. Scene changes start and end a timer per scene and print events, and
 * in-game events are completed with the scene, room and level. The tests drive an engine with
 * empty scenes and a ManagerRig that holds the managers and a temporary data folder, then read the
 * captured log and the file. The rig has to be started, and the services initialised, before the
 * scene events are recorded.
 */
#include "core/analytics/AnalyticsManager.h"
#include "core/analytics/AnalyticsRecorder.h"
#include "core/analytics/ManagerRig.h"
#include "core/analytics/TimeTracker.h"
#include "core/game/LevelData.h"
#include "core/level/LevelManager.h"
#include "platform/engine/Time.h"
#include "platform/io/FileStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

// An empty GameError means success, so the scene loads with nothing in it.
GameError Empty(const BuildScene&, LoadedScene&) { return {}; }

// A file that cannot be read counts as no events, which lets the tests expect an empty list. A
// line that is not valid JSON throws and fails the test.
std::vector<nlohmann::json> RecordedLines()
{
    std::string text;
    if (FileStore::ReadText(AnalyticsRecorder::FilePath(), text)) return {};
    std::vector<nlohmann::json> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// The last Analytics console line that begins with "EventName <name>".
std::string EventLine(const LogCapture& log, const std::string& name)
{
    // The colon after the name keeps a longer event name with the same beginning from matching.
    // Later lines overwrite earlier ones, and the result is empty if none fits.
    std::string found;
    for (const LogLine& line : log.lines())
        if (line.filter == "Analytics" && line.text.rfind("EventName " + name + ":", 0) == 0) found = line.text;
    return found;
}

class AnalyticsTest : public ::testing::Test {
protected:
    // The first scene is loaded before the rig is started, so the analytics never see it load and
    // hold no timer for it.
    AnalyticsTest()
    {
        for (const char* name : {"InitialiseGameScene", "Level1", "Menu"}) engine.scenes().AddBuiltScene(name, Empty);
        engine.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single);
    }
    // Starts the manager object with the services initialised.
    void StartWithServices()
    {
        rig->Start();
        ServicesCore::InitializeAsync({"development"});
        // InitializeAsync is not finished when it returns; a frame has to run before the state is
        // Initialized.
        engine.Frame();
        ASSERT_EQ(ServicesCore::GetState(), ServicesCore::State::Initialized);
    }

    // The engine is declared before the rig, so it is made first and destroyed last, and the rig's
    // objects live inside its lifetime.
    Engine engine;
    std::unique_ptr<ManagerRig> rig = std::make_unique<ManagerRig>([](BuildSettings& b) { b.analyticsOn = true; });
};

TEST(TimeTrackerTest, PausesAreSubtracted)
{
    Engine engine;
    TimeTracker timer;
    // Before the first restart the start time is -1, since 0 is a valid game time.
    EXPECT_EQ(timer.startTime, -1.0f);
    timer.RestartTimer();
    timer.StartPause(); // at game time 0: still a pause
    engine.RunFrames(60);
    timer.PauseEnd();
    engine.RunFrames(30);
    timer.StartPause();
    timer.StartPause(); // a second start while pausing changes nothing
    engine.RunFrames(60);
    timer.PauseEnd();
    timer.PauseEnd();
    engine.RunFrames(30);
    // 180 frames or 3 s have passed, of which two pauses of 60 frames are taken off: 3 - 2 = 1 s.
    EXPECT_NEAR(timer.CurrentTimeInSeconds(), 1.0f, 1e-3f);
    EXPECT_NEAR(timer.CurrentTimeInMinutes(), 1.0f / 60.0f, 1e-4f);
}

TEST(AnalyticsRecorderTest, OneJsonLinePerEvent)
{
    Engine engine;
    ManagerRig rig; // the temporary data folder
    // RecordEvent returns an error that converts to true, so false means that the line was
    // written. The quotes in the name check that the text is escaped.
    ASSERT_FALSE(AnalyticsRecorder::RecordEvent("SceneLoadedEvent", {{"sceneName", std::string("Level \"1\"")}, {"loadMode", std::string("Single")}}));
    engine.RunFrames(30);
    ASSERT_FALSE(AnalyticsRecorder::RecordEvent("Other", {{"count", 3}, {"share", 0.5f}, {"flag", true}}));
    const auto lines = RecordedLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "SceneLoadedEvent");
    EXPECT_EQ(lines[0]["parameters"]["sceneName"], "Level \"1\"");
    EXPECT_EQ(lines[0]["parameters"]["loadMode"], "Single");
    EXPECT_EQ(lines[0]["time"], 0.0);
    EXPECT_EQ(lines[1]["parameters"]["count"], 3);
    EXPECT_EQ(lines[1]["parameters"]["share"], 0.5);
    EXPECT_EQ(lines[1]["parameters"]["flag"], true);
    // 30 frames at 60 a second put the second event at 0.5 s.
    EXPECT_NEAR(lines[1]["time"].get<double>(), 0.5, 1e-4);

    // A data folder that cannot be made is an error, not a crash.
    const std::string blocker = (rig.folder / "blocker").string();
    ASSERT_FALSE(FileStore::WriteAtomic(blocker, "x"));
    // The data folder's path now names an ordinary file, so no folder can be made there and the
    // event cannot be written.
    DataFolder::SetPath(blocker);
    EXPECT_TRUE(AnalyticsRecorder::RecordEvent("SceneLoadedEvent", {}));
}

TEST_F(AnalyticsTest, MenuOverALevelGetsItsOwnTimer)
{
    StartWithServices();
    ASSERT_TRUE(rig->analytics->SubscribedToScenes());
    LogCapture log;
    SceneManager::LoadScene("Level1");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Timer was null for analytics")); // the start scene had none
    // A scene without a timer reports the duration -1.
    EXPECT_NE(EventLine(log, "NQ_SceneUnloaded").find("nqScene: InitialiseGameScene | nqDuration: -1 | "), std::string::npos);
    engine.RunFrames(120);

    SceneManager::LoadScene("Menu", LoadSceneMode::Additive);
    EXPECT_EQ(EventLine(log, "NQ_SceneLoaded").find("EventName NQ_SceneLoaded: nqScene: Menu | nqLoadMode: Additive |  Time: "), 0u)
        << EventLine(log, "NQ_SceneLoaded");
    ASSERT_NE(rig->analytics->TimerOf("Menu"), nullptr);
    engine.RunFrames(90);
    // Cleared so that the CustomData error looked for below must come from this unload.
    log.Clear();
    engine.scenes().UnloadNow(engine.scenes().FindLoaded("Menu"));
    const std::string unloaded = EventLine(log, "NQ_SceneUnloaded");
    // Menu was open for 90 frames or 1.5 s and the event gives 1: the duration is cut to whole
    // seconds, not rounded.
    EXPECT_NE(unloaded.find("nqScene: Menu | nqDuration: 1 | "), std::string::npos) << unloaded;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot use CustomData"));
    EXPECT_EQ(rig->analytics->TimerOf("Menu"), nullptr);
    ASSERT_NE(rig->analytics->TimerOf("Level1"), nullptr);
    // Level1's timer runs on under the menu: 120 + 90 = 210 frames, or 3.5 s.
    EXPECT_NEAR(rig->analytics->TimerOf("Level1")->CurrentTimeInSeconds(), 3.5f, 0.05f);

    // Only the scene-loaded events reach the service's file.
    const auto lines = RecordedLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["parameters"], (nlohmann::json{{"sceneName", "Level1"}, {"loadMode", "Single"}}));
    EXPECT_EQ(lines[1]["parameters"], (nlohmann::json{{"sceneName", "Menu"}, {"loadMode", "Additive"}}));
    for (const auto& line : lines) EXPECT_EQ(line["event"], "SceneLoadedEvent");
}

TEST_F(AnalyticsTest, QuitPrintsTheActiveSceneAndTheExitEvent)
{
    StartWithServices();
    SceneManager::LoadScene("Level1");
    engine.RunFrames(60);
    LogCapture log;
    // Quitting closes the active scene's timer as an unload would, and then prints the exit event.
    engine.NotifyQuit();
    EXPECT_NE(EventLine(log, "NQ_SceneUnloaded").find("nqScene: Level1 | nqDuration: 1 | "), std::string::npos);
    const std::string exit = EventLine(log, "NQ_GameExit");
    // No level has been set, so the event carries the fallbacks NoRoom, No Level and -1.
    EXPECT_NE(exit.find("nqScene: Level1 | nqRoom: NoRoom | nqLevelName: No Level | nqLevelNumber: -1 |  Time: "),
              std::string::npos)
        << exit;
}

TEST_F(AnalyticsTest, InGameEventsAddTheStandardSet)
{
    StartWithServices();
    SceneManager::LoadScene("Level1");
    GameObject* levelObject = GameObject::Create("Level_3", rig->object);
    LevelData* level = levelObject->AddComponent<LevelData>();
    level->levelNum = 3;
    level->nameForAnalytics = "Harbour";
    level->scenes = {{"Level1", false, false}};
    // The level's name and number in the events come from this current level, and its scene list
    // tells whether the active scene is a cutscene.
    rig->gameManager->SetCurrentLevel(level);
    GameObject* levelManager = GameObject::Create("LevelManager");
    levelManager->SetTag("MainGameObject");
    levelManager->AddComponent<LevelManager>();

    AnalyticsManager::SetRoomNameFinder([] { return std::optional<std::string>("Room_2"); });
    LogCapture log;
    rig->analytics->AddInGameEvent("NQ_InventoryUsed", AnalyticsParameters{{"nqItem", std::string("Crate")}});
    // The event's own parameters come first and the standard set follows them.
    EXPECT_NE(EventLine(log, "NQ_InventoryUsed")
                  .find("nqItem: Crate | nqScene: Level1 | nqRoom: Room_2 | nqLevelName: Harbour | nqLevelNumber: 3 |  Time: "),
              std::string::npos)
        << EventLine(log, "NQ_InventoryUsed");

    // In a cutscene the heroine has no room.
    level->scenes[0].cutscene = true;
    log.Clear();
    rig->analytics->AddInGameEvent("NQ_LowMemory");
    EXPECT_NE(EventLine(log, "NQ_LowMemory").find("nqRoom: NoRoom"), std::string::npos);

    // A failure while finding the room is raised with the event and the level object's name.
    level->scenes[0].cutscene = false;
    AnalyticsManager::SetRoomNameFinder([]() -> std::optional<std::string> { throw GameError("no room manager"); });
    try {
        rig->analytics->AddInGameEvent("NQ_LowMemory");
        ADD_FAILURE() << "no error raised";
    } catch (const GameError& e) {
        // The level object's name follows the event's name without a space. The finder's own error
        // is kept as the cause, so the full text still tells what failed.
        EXPECT_EQ(e.message(), "AddInGameEvent  eventName NQ_LowMemoryLevel_3");
        ASSERT_NE(e.cause(), nullptr);
        EXPECT_NE(e.FullText().find("no room manager"), std::string::npos);
    }
}

TEST_F(AnalyticsTest, GameEventsNeedTheSwitchAndTheServices)
{
    rig->Start(); // services not initialised
    LogCapture log;
    SceneManager::LoadScene("Level1");
    rig->analytics->AddEvent("NQ_LevelStart", {{"nqLevelName", std::string("Harbour")}});
    // Unlike AddEvent and the scene events, this one is printed although the services are not
    // initialised.
    rig->analytics->AddInGameEvent("NQ_LowMemory"); // needs the switch only
    EXPECT_EQ(EventLine(log, "NQ_SceneLoaded"), "");
    EXPECT_EQ(EventLine(log, "NQ_LevelStart"), "");
    EXPECT_NE(EventLine(log, "NQ_LowMemory"), "");
    EXPECT_TRUE(RecordedLines().empty());
}

TEST(AnalyticsOffTest, NothingIsSubscribedOrPrinted)
{
    Engine engine;
    engine.scenes().AddBuiltScene("Level1", Empty);
    ManagerRig rig; // analyticsOn stays false
    rig.Start();
    // The services are initialised here, so the missing output can come from the switch alone; the
    // test above has the switch on and the services missing.
    ServicesCore::InitializeAsync({"development"});
    engine.Frame();
    EXPECT_FALSE(rig.analytics->SubscribedToScenes());
    LogCapture log;
    SceneManager::LoadScene("Level1");
    rig.analytics->AddInGameEvent("NQ_LowMemory");
    rig.analytics->AddEnterRoomEvent("Room_1");
    // Other parts may still log, so each line is checked for its filter instead of expecting an
    // empty log.
    for (const LogLine& line : log.lines()) EXPECT_NE(line.filter, "Analytics") << line.text;
    EXPECT_TRUE(RecordedLines().empty());
}

} // namespace
