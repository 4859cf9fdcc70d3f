/*
 * Routes log lines to standard error, an optional log file and registered sinks, all held in one
 * process-wide state. Write asks Passes whether the line is selected, formats it once for the two
 * text outputs, and hands sinks the unformatted LogLine. A filter selection is parsed into local
 * values and stored only once the whole list has proved valid. LogCapture joins the sinks through
 * a small forwarder for as long as it lives.
 */
#include "platform/log/Console.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

namespace {

// The default level lets a filter that is listed without a level pass everything.
struct FilterRule {
    LogLevel lowest = LogLevel::Log;
};

// When all and none are both false, rules decides. The transparent std::less<> lets rules be
// searched with a string_view without building a string.
struct ConsoleState {
    bool enabled = true;
    bool all = true;
    bool none = false;
    std::map<std::string, FilterRule, std::less<>> rules;
    bool toStderr = true;
    std::unique_ptr<std::ofstream> file;
    std::vector<std::shared_ptr<LogSink>> sinks;
};

ConsoleState& State()
{
    // Built on first use, so code that logs during static initialisation already finds it ready.
    static ConsoleState state;
    return state;
}

const char* LevelTag(LogLevel level)
{
    switch (level) {
    case LogLevel::Log: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}

// Gives "[Save] warning: text"; a line with an empty filter has no bracketed part, and a plain
// line has no level tag.
std::string Format(const LogLine& line)
{
    std::string text;
    if (!line.filter.empty()) {
        text += "[";
        text += line.filter;
        text += "] ";
    }
    text += LevelTag(line.level);
    text += line.text;
    return text;
}

std::string Trim(std::string_view s)
{
    const auto b = s.find_first_not_of(" \t");
    // A blank string has no last character to find either, so it ends here as empty.
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

} // namespace

void Console::Log(std::string_view filter, std::string_view text) { Write(LogLevel::Log, filter, text); }
void Console::LogWarning(std::string_view filter, std::string_view text) { Write(LogLevel::Warning, filter, text); }
void Console::LogError(std::string_view filter, std::string_view text) { Write(LogLevel::Error, filter, text); }

bool Console::Passes(LogLevel level, std::string_view filter)
{
    const ConsoleState& s = State();
    if (filter.empty()) return level != LogLevel::Log || !s.none;
    // "none" drops filtered lines at every level, while the switch drops only plain ones. Both are
    // tested before all, so they win over it.
    if (s.none || (!s.enabled && level == LogLevel::Log)) return false;
    if (s.all) return true;
    auto it = s.rules.find(filter);
    // With "Save:warning", a plain Save line fails (0 < 1) and an error passes (2 >= 1). A filter
    // that is not listed fails at every level.
    return it != s.rules.end() && level >= it->second.lowest;
}

void Console::Write(LogLevel level, std::string_view filter, std::string_view text)
{
    ConsoleState& s = State();
    const bool passes = Passes(level, filter);
    // Warnings and errors are kept in the log file whatever the selection: a failed save must
    // leave a trace in a build that shows no debug lines.
    const bool toFile = s.file && (passes || level != LogLevel::Log);
    if (!passes && !toFile) return;
    const LogLine line{level, std::string(filter), std::string(text)};
    if ((passes && s.toStderr) || toFile) {
        const std::string formatted = Format(line);
        if (passes && s.toStderr) std::fprintf(stderr, "%s\n", formatted.c_str());
        if (toFile) {
            *s.file << formatted << '\n';
            // Flushed per line so that the text has left the stream's buffer even if the process
            // dies right afterwards.
            s.file->flush();
        }
    }
    // A line kept only for the file stops here and never reaches the sinks.
    if (!passes) return;
    // A sink may remove itself while being written to.
    const auto sinks = s.sinks;
    // The copied pointers also keep a removed sink alive until the loop ends. A sink added
    // meanwhile first sees the next line.
    for (const auto& sink : sinks) sink->Write(line);
}

bool Console::SetFilterSelection(std::string_view selection, std::string* error)
{
    const std::string whole = Trim(selection);
    std::map<std::string, FilterRule, std::less<>> rules;
    bool all = false, none = false;
    // "all" and "none" are special only as the whole selection; inside a list they are ordinary
    // filter names.
    if (whole == "all") {
        all = true;
    } else if (whole == "none") {
        none = true;
    } else {
        size_t start = 0;
        // The bound includes size() so that a trailing comma is noticed: "Init," leaves start at
        // 5, equal to the size, and yields an empty item, which is rejected. An empty selection
        // fails the same way.
        while (start <= whole.size()) {
            size_t comma = whole.find(',', start);
            if (comma == std::string::npos) comma = whole.size();
            std::string item = Trim(std::string_view(whole).substr(start, comma - start));
            start = comma + 1;
            if (item.empty()) {
                if (error) *error = "empty filter name in log filter list";
                return false;
            }
            FilterRule rule;
            const size_t colon = item.find(':');
            if (colon != std::string::npos) {
                const std::string level = item.substr(colon + 1);
                item = item.substr(0, colon);
                if (level == "log") rule.lowest = LogLevel::Log;
                else if (level == "warning") rule.lowest = LogLevel::Warning;
                else if (level == "error") rule.lowest = LogLevel::Error;
                else {
                    if (error) *error = "unknown log level '" + level + "' (log, warning or error)";
                    return false;
                }
            }
            // A repeated name keeps its last rule, so "Save:error,Save" passes Save at every
            // level.
            rules[item] = rule;
        }
    }
    ConsoleState& s = State();
    s.all = all;
    s.none = none;
    s.rules = std::move(rules);
    return true;
}

void Console::SetEnabled(bool enabled) { State().enabled = enabled; }

void Console::AddSink(std::shared_ptr<LogSink> sink) { State().sinks.push_back(std::move(sink)); }

void Console::RemoveSink(const std::shared_ptr<LogSink>& sink)
{
    auto& sinks = State().sinks;
    // Removes every registration of this sink; one that is not registered changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Console::SetStderr(bool on) { State().toStderr = on; }

bool Console::stderrEnabled() { return State().toStderr; }

bool Console::OpenLogFile(const std::string& path)
{
    // Opened before the current file is replaced, so a failure leaves the old log in use.
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*file) return false;
    State().file = std::move(file);
    return true;
}

void Console::CloseLogFile() { State().file.reset(); }

// This also drops the sinks of live LogCapture objects, which then receive nothing more but keep
// the lines they have.
void Console::Reset()
{
    ConsoleState& s = State();
    s.enabled = true;
    s.all = true;
    s.none = false;
    s.rules.clear();
    s.toStderr = true;
    s.file.reset();
    s.sinks.clear();
}

namespace Debug {
void Log(std::string_view text) { Console::Write(LogLevel::Log, {}, text); }
void LogWarning(std::string_view text) { Console::Write(LogLevel::Warning, {}, text); }
void LogError(std::string_view text) { Console::Write(LogLevel::Error, {}, text); }
} // namespace Debug

// The console shares ownership of its sinks, but a capture may live on the stack, so this shared
// object is registered in its place. It holds a plain pointer back, which is why the capture's
// destructor must unregister it.
struct LogCapture::Forwarder : LogSink {
    explicit Forwarder(LogCapture* owner_) : owner(owner_) {}
    void Write(const LogLine& line) override { owner->Write(line); }
    LogCapture* owner;
};

LogCapture::LogCapture() : forwarder_(std::make_shared<Forwarder>(this)) { Console::AddSink(forwarder_); }

LogCapture::~LogCapture() { Console::RemoveSink(forwarder_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text.find(text) != std::string::npos; });
}

// Counts matching lines, not occurrences: a line that holds the text twice adds one. An empty text
// matches every line.
int LogCapture::Count(std::string_view text) const
{
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
}
