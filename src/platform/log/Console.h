#pragma once

// The filtered debug console and the platform log. Every line has a level and, for the filtered
// console, a filter name ("Init", "Save", ...); the platform log uses the empty filter. Lines that
// pass the filter selection go to every sink: standard error, the log file in the data folder, and
// in-memory captures that tests read. Warnings and errors reach the log file even when the
// selection or the switch drops them elsewhere. The console is process-wide; Reset() restores the defaults.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Log = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level = LogLevel::Log;
    std::string filter; // empty for the platform log
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

class Console {
public:
    // Filtered console lines.
    static void Log(std::string_view filter, std::string_view text);
    static void LogWarning(std::string_view filter, std::string_view text);
    static void LogError(std::string_view filter, std::string_view text);
    static void Write(LogLevel level, std::string_view filter, std::string_view text);

    // Selects what passes: "all", "none", or a comma list of filter names, each optionally with a
    // lowest level ("Init,Save:warning"). The platform log always passes at warning and error;
    // its plain lines pass unless the selection is "none". Returns false (and changes nothing)
    // for a malformed list.
    static bool SetFilterSelection(std::string_view selection, std::string* error = nullptr);
    static bool Passes(LogLevel level, std::string_view filter);
    // The global switch of the filtered console's plain (debug and info) lines; its warnings and
    // errors pass whatever the switch says. The platform log is not affected.
    static void SetEnabled(bool enabled);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // Standard error is a sink like the others; tests turn it off.
    static void SetStderr(bool on);
    static bool stderrEnabled();
    // Appends lines to a file; returns false when it cannot be opened.
    static bool OpenLogFile(const std::string& path);
    static void CloseLogFile();
    // Defaults: every filter, stderr on, no file, no other sinks.
    static void Reset();
};

// The platform log: unfiltered lines at the three levels.
namespace Debug {
void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
} // namespace Debug

// Captures every line that passes while it lives. Tests assert on it.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogLine& line) override { lines_.push_back(line); }
    const std::vector<LogLine>& lines() const { return lines_; }
    // True when some line contains text (and, when given, has that filter / level).
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    struct Forwarder;
    std::vector<LogLine> lines_;
    std::shared_ptr<LogSink> forwarder_;
};
