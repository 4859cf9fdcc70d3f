/*
 * Builds one-line error texts from a location and a message, then keeps a bounded, duplicate-free
 * list of them beside a running count.
 */
#include "platform/content/ContentReport.h"

#include <algorithm>

void ContentReport::Error(std::string_view field, std::string_view what)
{
    // Works on a copy, so the shared location stays as the loader set it; "scenes[2]" plus field
    // "name" gives "scenes[2].name".
    ContentLocation at = where;
    if (!field.empty()) at.fieldPath = at.fieldPath.empty() ? std::string(field) : at.fieldPath + "." + std::string(field);
    ErrorAt(at, what);
}

void ContentReport::ErrorAt(const ContentLocation& at, std::string_view what)
{
    std::string line = Format(at, what);
    if (std::find(lines_.begin(), lines_.end(), line) != lines_.end()) return;
    ++count_;
    if (lines_.size() < kMaxErrors) lines_.push_back(std::move(line));
}

std::string ContentReport::Summary() const
{
    if (lines_.empty()) return {};
    std::string text = lines_.front();
    // Uses count_, not the list size, so errors dropped past the limit are included: three errors
    // give "(and 2 more)".
    if (count_ > 1) text += " (and " + std::to_string(count_ - 1) + " more)";
    return text;
}

std::string ContentReport::Format(const ContentLocation& at, std::string_view what)
{
    std::string line;
    auto part = [&line](std::string_view text) {
        if (text.empty()) return;
        if (!line.empty()) line += ": ";
        line += text;
    };
    part(at.file);
    part(at.objectPath);
    if (!at.component.empty()) part(at.fieldPath.empty() ? at.component : at.component + "." + at.fieldPath);
    else part(at.fieldPath);
    part(what);
    return line;
}
