#include "platform/json/JsonParse.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// The deepest container nesting in text, counting brackets outside strings. Runs before parsing so
// hostile input is refused without building anything.
int NestingDepth(std::string_view text, int stopAbove)
{
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '{':
        case '[':
            if (++depth > deepest) deepest = depth;
            if (deepest > stopAbove) return deepest;
            break;
        case '}':
        case ']': --depth; break;
        default: break;
        }
    }
    return deepest;
}

// nlohmann's messages open with "[json.exception.parse_error.101] "; the rest reads well alone.
std::string WithoutExceptionTag(const char* what)
{
    std::string text = what;
    if (!text.empty() && text[0] == '[') {
        const auto close = text.find("] ");
        if (close != std::string::npos) text.erase(0, close + 2);
    }
    return text;
}

} // namespace

GameError ParseJson(std::string_view text, nlohmann::json& out, const JsonLimits& limits)
{
    if (text.size() > limits.maxBytes)
        return GameError("JSON text of " + std::to_string(text.size()) + " bytes is over the limit of " +
                             std::to_string(limits.maxBytes),
                         ErrorCode::TooLarge);
    if (NestingDepth(text, limits.maxDepth) > limits.maxDepth)
        return GameError("JSON nesting is deeper than " + std::to_string(limits.maxDepth) + " levels", ErrorCode::TooLarge);
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        return GameError("malformed JSON", GameError(WithoutExceptionTag(e.what()), ErrorCode::Malformed));
    }
    return {};
}

bool JsonNumberToFloat(const nlohmann::json& value, float& out)
{
    if (value.is_number_integer()) {
        out = value.is_number_unsigned() ? static_cast<float>(value.get<std::uint64_t>())
                                         : static_cast<float>(value.get<std::int64_t>());
        return true;
    }
    if (!value.is_number_float()) return false;
    const double d = value.get<double>();
    // Halfway between FLT_MAX and 2^128: anything below rounds to a finite float.
    constexpr double kFloatOverflow = 0x1.ffffffp127;
    if (!(std::fabs(d) < kFloatOverflow)) return false;
    float f = static_cast<float>(d);
    if (static_cast<double>(f) != d) {
        // The text was rounded to double first; when that lands exactly halfway between two floats,
        // narrowing rounds to even and may pick the wrong one (7.038531e-26 does). The shortest
        // double text then gives back the text written (checked over every float), and from_chars
        // rounds that to float directly.
        const float other = static_cast<double>(f) < d ? std::nextafter(f, INFINITY) : std::nextafter(f, -INFINITY);
        if ((static_cast<double>(f) + static_cast<double>(other)) * 0.5 == d) {
            char buf[40];
            const auto end = std::to_chars(buf, buf + sizeof buf, d).ptr;
            std::from_chars(buf, end, f);
        }
    }
    out = f;
    return true;
}
