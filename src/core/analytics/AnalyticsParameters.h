#pragma once

// The parameters of one analytics event: keys in the order they were first set, each with a text,
// whole-number, decimal or flag value. A plain value passed by the callers of AnalyticsManager.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

using AnalyticsValue = std::variant<std::string, int, float, bool>;

class AnalyticsParameters {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsParameters() = default;
    AnalyticsParameters(std::initializer_list<Entry> entries);

    // Sets a key; an existing key keeps its place and takes the new value.
    void Set(std::string_view key, AnalyticsValue value);
    // The value of key, or null.
    const AnalyticsValue* Find(std::string_view key) const;
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

// The value as the log shows it: texts as they are, numbers in decimal, flags True / False.
std::string AnalyticsValueText(const AnalyticsValue& value);
