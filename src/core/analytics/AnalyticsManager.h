#pragma once

// Measures how long each scene stays loaded and describes the game's events (level start and
// completion, resume from save, room entry, exit, low memory, inventory use) with a fixed set of
// parameters. Only the scene-loaded event "SceneLoadedEvent" reaches the analytics service (the
// local AnalyticsRecorder); the game's own "NQ_" events go to the console filter "Analytics" after
// the error line "Cannot use CustomData". Nothing happens when the chosen build settings switch
// analytics off. A component on the persistent "GameManager" object; lives for the whole run.

#include "core/analytics/AnalyticsParameters.h"
#include "core/analytics/TimeTracker.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/engine/SceneManager.h"
#include "platform/scene/Component.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class GameManager;
class LevelManager;

class AnalyticsManager : public Behaviour {
public:
    // The name of the room the heroine is in, or none; installed by the room manager. May throw.
    using RoomNameFinder = std::function<std::optional<std::string>()>;

    // The one event that reaches the analytics service.
    struct SceneLoadedEvent {
        static constexpr const char* kName = "SceneLoadedEvent";
        std::string sceneName;
        std::string loadMode; // "Single" or "Additive"
        AnalyticsParameters ToParameters() const { return {{"sceneName", sceneName}, {"loadMode", loadMode}}; }
    };

    // Cleared at Awake (creation).
    std::map<std::string, TimeTracker> sceneStartTimes;

    void Awake() override;
    // Subscribe / unsubscribe the scene handlers when the chosen build settings switch analytics on.
    void OnEnable() override;
    void OnDisable() override;
    // The active scene's unloaded event.
    void OnApplicationQuit() override;

    // With analytics on and the services initialised: starts the scene's timer, records
    // "SceneLoadedEvent" {sceneName, loadMode} with the service and prints "NQ_SceneLoaded".
    void SceneManager_SceneLoaded(Scene scene, LoadSceneMode mode);
    void SceneManager_SceneUnloaded(Scene scene);
    // Prints "NQ_SceneUnloaded" with the whole seconds the scene was loaded (-1 and the warning
    // "Timer was null for analytics" without a timer) and drops its timer.
    void AddSceneUnloadedEvent(const std::string& sceneName);
    // With analytics on and the services initialised: the error "Cannot use CustomData", then the event's line.
    void AddEvent(const std::string& eventName, const AnalyticsParameters& parameters);
    // With analytics on: adds the standard set ("nqScene", "nqRoom", "nqLevelName", "nqLevelNumber")
    // and prints the event. A failure while finding the room throws GameError
    // "AddInGameEvent  eventName <name><level object name>" carrying it.
    void AddInGameEvent(const std::string& eventName, std::optional<AnalyticsParameters> parameters = std::nullopt);
    // "NQ_RoomEnter" with the given room (nothing in play calls it).
    void AddEnterRoomEvent(const std::string& roomName);
    // "EventName <name>: <key>: <value> | ... |  Time: <game time>" to the console filter "Analytics".
    void PrintEvent(const std::string& name, const AnalyticsParameters& parameters);

    // The timer of a loaded scene, or null.
    const TimeTracker* TimerOf(const std::string& sceneName) const;
    bool SubscribedToScenes() const { return loadedSubscription_.active(); }

    static void SetRoomNameFinder(RoomNameFinder finder);
    // Drops the installed room finder (tests).
    static void ResetForTests();

    static void Describe(FieldTable<AnalyticsManager>& t);

private:
    ::GameManager* GM();
    ::LevelManager* LM();
    bool AnalyticsOn();
    bool ServicesInitialised();
    std::string CurrentRoomName(const std::string& eventName);
    void AddLevelParameters(AnalyticsParameters& parameters);

    Handle<::GameManager> gm;
    Handle<::LevelManager> lm;
    Subscription loadedSubscription_;
    Subscription unloadedSubscription_;
};
