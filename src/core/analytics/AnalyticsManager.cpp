/*
 * Times loaded scenes and writes game events with their parameters to the log. The scene callbacks
 * subscribed in OnEnable open and close timers in sceneStartTimes, keyed by scene name, while
 * in-game events collect scene, room and level before they reach PrintEvent. Most entry points
 * need analytics switched on and the services initialised; AddInGameEvent needs only the first and
 * reports "NoRoom" until the services are ready. The room name comes from an installed finder held
 * as an engine service.
 */
#include "core/analytics/AnalyticsManager.h"

#include "core/analytics/AnalyticsRecorder.h"
#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/game/IGameMenus.h"
#include "core/game/LevelData.h"
#include "core/level/LevelManager.h"
#include "core/services/ServicesCore.h"
#include "core/shared/EngineServices.h"
#include "platform/base/GameError.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"

#include <charconv>

HUSH_REGISTER_COMPONENT(AnalyticsManager);

namespace {

constexpr const char* kFilter = "Analytics";

// The engine's room finder.
struct RoomFinderState {
    // Empty until SetRoomNameFinder fills it; CurrentRoomName answers "NoRoom" in that case.
    AnalyticsManager::RoomNameFinder finder;
};

const char* LoadModeName(LoadSceneMode mode) { return mode == LoadSceneMode::Single ? "Single" : "Additive"; }

// std::to_chars writes the shortest text that reads back as the same float, whatever the locale:
// 12.5 gives "12.5". It adds no terminator, so the string is cut at result.ptr.
std::string TimeText(float time)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, time);
    return std::string(buffer, result.ptr);
}

} // namespace

void AnalyticsManager::SetRoomNameFinder(RoomNameFinder finder)
{
    if (RoomFinderState* state = EngineService<RoomFinderState>()) state->finder = std::move(finder);
}

// The handle is filled on first use and again whenever it no longer yields a live object; the
// manager is looked for on this component's own object.
GameManager* AnalyticsManager::GM()
{
    if (GameManager* live = gm.Get()) return live;
    gm = gameObject()->GetComponent<GameManager>();
    return gm.Get();
}

// Once the cached level manager is gone, the one GameManager currently holds takes its place. Null
// is a normal answer when there is none.
LevelManager* AnalyticsManager::LM()
{
    if (LevelManager* live = lm.Get()) return live;
    if (GameManager* manager = GM()) lm = manager->LevelManager();
    return lm.Get();
}

// A missing manager or missing build settings count as switched off.
bool AnalyticsManager::AnalyticsOn()
{
    GameManager* manager = GM();
    BuildSettings* settings = manager ? manager->ChosenBuildSettings() : nullptr;
    return settings && settings->analyticsOn;
}

bool AnalyticsManager::ServicesInitialised() { return ServicesCore::GetState() == ServicesCore::State::Initialized; }

void AnalyticsManager::Awake() { sceneStartTimes.clear(); }

// The setting is read here just for subscribing: if analytics is switched on later, the scene
// events stay unheard until the next OnEnable. The handlers test it again, so switching it off
// takes effect at once.
void AnalyticsManager::OnEnable()
{
    if (!AnalyticsOn()) return;
    loadedSubscription_ =
        SceneManager::sceneLoaded().Subscribe([this](Scene scene, LoadSceneMode mode) { SceneManager_SceneLoaded(scene, mode); });
    unloadedSubscription_ = SceneManager::sceneUnloaded().Subscribe([this](Scene scene) { SceneManager_SceneUnloaded(scene); });
}

void AnalyticsManager::OnDisable()
{
    loadedSubscription_.Reset();
    unloadedSubscription_.Reset();
}

void AnalyticsManager::OnApplicationQuit()
{
    // The game ends here: the active scene's time is closed before the exit event, and the scenes
    // the engine unloads while it shuts down are no longer counted (they would close it again).
    loadedSubscription_.Reset();
    unloadedSubscription_.Reset();
    AddSceneUnloadedEvent(SceneManager::GetActiveScene().name());
    // Finding the room may throw; the error is logged here so that it does not get in the way of
    // quitting.
    try {
        AddInGameEvent("NQ_GameExit");
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
    }
}

void AnalyticsManager::SceneManager_SceneLoaded(Scene scene, LoadSceneMode mode)
{
    if (!AnalyticsOn() || !ServicesInitialised()) return;
    const std::string sceneName = scene.name();
    const AnalyticsParameters parameters{{"nqScene", sceneName}, {"nqLoadMode", std::string(LoadModeName(mode))}};
    TimeTracker timer;
    timer.RestartTimer();
    // Loading a scene of the same name again restarts its timer, as there is one entry per name.
    sceneStartTimes[sceneName] = timer;
    const SceneLoadedEvent event{sceneName, LoadModeName(mode)};
    // A failed recording only gives a warning; the event's line is printed either way.
    if (GameError error = AnalyticsRecorder::RecordEvent(SceneLoadedEvent::kName, event.ToParameters()))
        Console::LogWarning(kFilter, "Could not record " + std::string(SceneLoadedEvent::kName) + ": " + error.FullText());
    PrintEvent("NQ_SceneLoaded", parameters);
}

void AnalyticsManager::SceneManager_SceneUnloaded(Scene scene) { AddSceneUnloadedEvent(scene.name()); }

// The cast drops the fraction, so 12.9 seconds are reported as 12. A scene loaded before the
// subscription or before the services were ready has no timer and gives -1. Erasing the entry
// means a second call for the same name also gives -1.
void AnalyticsManager::AddSceneUnloadedEvent(const std::string& sceneName)
{
    if (!AnalyticsOn() || !ServicesInitialised()) return;
    float seconds = -1.0f;
    auto found = sceneStartTimes.find(sceneName);
    if (found != sceneStartTimes.end()) {
        seconds = found->second.CurrentTimeInSeconds();
    } else {
        Console::LogWarning(kFilter, "Timer was null for analytics");
    }
    const AnalyticsParameters parameters{{"nqScene", sceneName}, {"nqDuration", static_cast<int>(seconds)}};
    Console::LogError(kFilter, "Cannot use CustomData");
    PrintEvent("NQ_SceneUnloaded", parameters);
    sceneStartTimes.erase(sceneName);
}

void AnalyticsManager::AddEvent(const std::string& eventName, const AnalyticsParameters& parameters)
{
    if (!AnalyticsOn() || !ServicesInitialised()) return;
    Console::LogError(kFilter, "Cannot use CustomData");
    PrintEvent(eventName, parameters);
}

// Without a current level the keys are still set, to "No Level" and -1, so each event that passes
// here has the same level keys.
void AnalyticsManager::AddLevelParameters(AnalyticsParameters& parameters)
{
    LevelData* level = GM() ? GM()->CurrentLevel() : nullptr;
    parameters.Set("nqLevelName", level ? level->nameForAnalytics : std::string("No Level"));
    parameters.Set("nqLevelNumber", level ? level->levelNum : -1);
}

// An active menu, a missing level, a cutscene, a missing level manager or services that are not
// ready all give "NoRoom" before the finder is asked. The finder's own empty answer gives the same
// text.
std::string AnalyticsManager::CurrentRoomName(const std::string& eventName)
{
    GameManager* manager = GM();
    LevelData* level = manager ? manager->CurrentLevel() : nullptr;
    try {
        IGameMenus* menus = manager ? manager->MenuManager() : nullptr;
        if (menus && menus->IsMenuActive()) return "NoRoom";
        if (!level || level->IsCurrentACutscene() || !LM() || !ServicesInitialised()) return "NoRoom";
        const RoomFinderState* state = ExistingEngineService<RoomFinderState>();
        if (!state || !state->finder) return "NoRoom";
        std::optional<std::string> room = state->finder();
        return room ? *room : std::string("NoRoom");
    } catch (const std::exception& failure) {
        Debug::LogError(failure.what());
        // The failure is logged first and then passed on inside a GameError that names the event
        // and, if there is one, the level object.
        throw GameError("AddInGameEvent  eventName " + eventName + (level ? level->gameObject()->name() : std::string()),
                        failure);
    }
}

void AnalyticsManager::AddInGameEvent(const std::string& eventName, std::optional<AnalyticsParameters> parameters)
{
    if (!AnalyticsOn()) return;
    AnalyticsParameters all = parameters ? std::move(*parameters) : AnalyticsParameters();
    // Found before the standard keys are set; if this throws, nothing is printed for the event.
    const std::string room = CurrentRoomName(eventName);
    // Set replaces existing values, so the standard keys win over equal keys from the caller,
    // though these keep their place in the line.
    all.Set("nqScene", SceneManager::GetActiveScene().name());
    all.Set("nqRoom", room);
    AddLevelParameters(all);
    Console::LogError(kFilter, "Cannot use CustomData");
    PrintEvent(eventName, all);
}

void AnalyticsManager::AddEnterRoomEvent(const std::string& roomName)
{
    if (!AnalyticsOn() || !ServicesInitialised()) return;
    AnalyticsParameters parameters{{"nqScene", SceneManager::GetActiveScene().name()}, {"nqRoom", roomName}};
    AddLevelParameters(parameters);
    Console::LogError(kFilter, "Cannot use CustomData");
    PrintEvent("NQ_RoomEnter", parameters);
}

// Tests no switch itself; the callers in this class do that first. Parameters a = 1 and b = true
// for event E at 12.5 give "EventName E: a: 1 | b: True |  Time: 12.5", with two spaces before
// Time because each entry ends in a separator.
void AnalyticsManager::PrintEvent(const std::string& name, const AnalyticsParameters& parameters)
{
    std::string line = "EventName " + name + ": ";
    for (const auto& [key, value] : parameters) line += key + ": " + AnalyticsValueText(value) + " | ";
    line += " Time: " + TimeText(Time::time());
    Console::Log(kFilter, line);
}

// The pointer leads into the map and stays valid while other scenes come and go, but not after
// this scene's entry is erased or Awake clears the map.
const TimeTracker* AnalyticsManager::TimerOf(const std::string& sceneName) const
{
    auto found = sceneStartTimes.find(sceneName);
    return found == sceneStartTimes.end() ? nullptr : &found->second;
}

void AnalyticsManager::Describe(FieldTable<AnalyticsManager>& /*t*/) {}
