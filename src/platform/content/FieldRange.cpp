/*
 * Words the error for a number or vector that falls outside an authored field's range, and reports
 * it through the context at the field being read.
 */
#include "platform/content/FieldRange.h"

#include <cstdio>

namespace {

// A number as an author would write it: "600", "0.5", "3.4e+38".
std::string NumberText(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", v);
    return text;
}

} // namespace

std::string FieldRange::Requirement() const
{
    if (lowExcluded) return "be above " + NumberText(low) + " and at most " + NumberText(high) + std::string(unit);
    return "lie within " + NumberText(low) + ".." + NumberText(high) + std::string(unit);
}

void CheckRangeNumber(double value, const FieldRange& range, ReadContext& context)
{
    if (!range.Holds(value)) context.Error("must " + range.Requirement() + ", got " + NumberText(value));
}

void CheckRangeParts(std::initializer_list<double> parts, const FieldRange& range, ReadContext& context)
{
    // NaN fails both comparisons in Holds, so a vector with a NaN part is reported too.
    bool holds = true;
    for (double part : parts) holds = holds && range.Holds(part);
    if (holds) return;
    std::string text;
    // Only the first part finds text empty and opens the bracket: parts 1 and 20000 give "[1,
    // 20000]".
    for (double part : parts) text += (text.empty() ? "[" : ", ") + NumberText(part);
    context.Error("each part must " + range.Requirement() + ", got " + text + "]");
}
