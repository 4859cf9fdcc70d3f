#pragma once

// The local stand-in of the platform's analytics service: every recorded event is appended as one
// JSON line to "analytics_events.jsonl" in the data folder:
//   {"event":"SceneLoadedEvent","time":12.5,"parameters":{"sceneName":"Menu","loadMode":"Additive"}}
// The file is started afresh (the old one kept as "analytics_events.old.jsonl") once it passes
// kMaxFileBytes, so it never grows without bound. Process-wide, stateless apart from the test
// switch; main thread only.

#include "core/analytics/AnalyticsParameters.h"
#include "platform/base/GameError.h"

#include <cstddef>
#include <string>
#include <string_view>

class AnalyticsRecorder {
public:
    static constexpr std::size_t kMaxFileBytes = 4u * 1024u * 1024u;
    static constexpr const char* kFileName = "analytics_events.jsonl";
    static constexpr const char* kOldFileName = "analytics_events.old.jsonl";

    // The JSON line (without the line break) for an event at a game time.
    static std::string EventLine(std::string_view eventName, const AnalyticsParameters& parameters, double time);
    // Appends the event's line to the file, creating the data folder when needed. DiskFull on a full
    // disk, WriteFailed otherwise; the file keeps its earlier lines.
    static GameError RecordEvent(std::string_view eventName, const AnalyticsParameters& parameters);
    // The file in use.
    static std::string FilePath();
};
