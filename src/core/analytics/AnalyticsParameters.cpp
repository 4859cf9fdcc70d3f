/*
 * Holds an event's parameters as a short list searched from the front. Set keeps the keys unique,
 * and the order of first setting is the order in which they are printed.
 */
#include "core/analytics/AnalyticsParameters.h"

#include <charconv>

// Goes through Set, so a key given twice keeps its first place and its last value.
AnalyticsParameters::AnalyticsParameters(std::initializer_list<Entry> entries)
{
    for (const auto& [key, value] : entries) Set(key, value);
}

void AnalyticsParameters::Set(std::string_view key, AnalyticsValue value)
{
    for (auto& entry : entries_)
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    entries_.emplace_back(std::string(key), std::move(value));
}

// The pointer may dangle after a later Set adds a key, since the vector can move its entries.
const AnalyticsValue* AnalyticsParameters::Find(std::string_view key) const
{
    for (const auto& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

std::string AnalyticsValueText(const AnalyticsValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<int>(&value)) return std::to_string(*number);
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
    // Only float is left here, so std::get cannot throw for a value that holds one of the four
    // types.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value));
    return std::string(buffer, result.ptr);
}
