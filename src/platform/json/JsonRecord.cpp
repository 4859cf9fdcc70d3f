/*
 * Parses a document whose top must be an object, and collects warnings about values of the wrong
 * type so that reading can go on with defaults. Warn adds to the list using the current path_;
 * Report later logs the list and copies it out.
 */
#include "platform/json/JsonRecord.h"

#include "platform/log/Console.h"

GameError JsonRecordReader::ParseDocument(std::string_view text, nlohmann::json& out, const JsonReadOptions& options)
{
    nlohmann::json document;
    GameError error = ParseJson(text, document, options.limits);
    if (!error && !document.is_object())
        error = GameError(std::string("expected an object at the top, found ") + document.type_name(), ErrorCode::Malformed);
    if (error) return options.source.empty() ? error : GameError("cannot read " + options.source, error);
    // Reached only on success, so a failed parse leaves out as it was.
    out = std::move(document);
    return {};
}

void JsonRecordReader::Report(const JsonReadOptions& options, JsonReadReport* report) const
{
    for (const std::string& warning : warnings_)
        Console::LogWarning(options.logFilter, options.source.empty() ? warning : options.source + ": " + warning);
    // Replaces whatever the caller's report held; the reader keeps its own list.
    if (report) report->warnings = warnings_;
}

const nlohmann::json& JsonRecordReader::EmptyObject()
{
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

void JsonRecordReader::Warn(const char* expected, const nlohmann::json& found)
{
    std::string where;
    for (const Step& step : path_) {
        if (step.isIndex) {
            where += '[';
            where += std::to_string(step.index);
            where += ']';
        } else {
            // Steps for "items", 2 and "name" come out as "items[2].name".
            if (!where.empty()) where += '.';
            where += step.key;
        }
    }
    if (where.empty()) where = "(top)";
    std::string text = where + ": expected " + expected + ", found " + found.type_name();
    // Arrays and objects are named by type only, since a dump could be the whole subtree.
    if (found.is_primitive()) {
        // A long string would flood the log; its start is enough to find it.
        std::string shown = found.dump();
        // 37 characters plus the three dots keep the total at 40.
        if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
        text += " " + shown;
    }
    text += "; kept the default";
    warnings_.push_back(std::move(text));
}
