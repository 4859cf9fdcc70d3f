/*
 * Converts single JSON values into the fixed field kinds, with ReadValue in the header choosing
 * the reader by C++ type. Readers check the JSON kind first, mostly gather the result in locals,
 * and assign out once the checks have passed; a failure becomes a message in the ReadContext.
 * Float vectors, colour lists and rectangles share ReadNumbers, while enum numbers and integer
 * vectors go through ReadInteger for its range checks. The bool results tell callers whether the
 * value may be used.
 */
#include "platform/content/FieldCodec.h"

#include "platform/json/JsonParse.h"

#include <cmath>

namespace {

bool ReadNumber(const nlohmann::json& value, float& out, ReadContext& context)
{
    if (JsonNumberToFloat(value, out)) return true;
    if (value.is_number()) context.Error("number " + DescribeJson(value) + " is out of the float range");
    else context.Error("expected a number, got " + DescribeJson(value));
    return false;
}

// Reads a list of exactly count numbers (or one of the allowed counts) into out.
bool ReadNumbers(const nlohmann::json& value, std::size_t minCount, std::size_t maxCount, float* out,
                 const char* form, ReadContext& context)
{
    // out needs room for maxCount floats. Slots past a shorter list keep the caller's preset,
    // which is how a missing z becomes 0 and a missing alpha 1. Items are written as they are
    // read, so a failure can leave out partly filled; callers pass a local array.
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
        context.Error(std::string("expected ") + form + ", got " + DescribeJson(value) +
                      (value.is_array() ? " of " + std::to_string(value.size()) + " items" : ""));
        return false;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!JsonNumberToFloat(value[i], out[i])) {
            context.Error(std::string("expected ") + form + " of numbers, item " + std::to_string(i) + " is " +
                          DescribeJson(value[i]));
            return false;
        }
    }
    return true;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadHexColor(const std::string& text, Color& out)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {0, 0, 0, 1};
    // Each channel takes two digits after the '#': 7 characters give three rounds and leave the
    // preset alpha of 1, 9 characters give four. "80" becomes 8 * 16 + 0 = 128, then 128 / 255,
    // about 0.502.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = HexDigit(text[1 + i * 2]);
        const int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

} // namespace

void ReadBool(const nlohmann::json& value, bool& out, ReadContext& context)
{
    if (!value.is_boolean()) {
        context.Error("expected true or false, got " + DescribeJson(value));
        return;
    }
    out = value.get<bool>();
}

bool ReadInteger(const nlohmann::json& value, long long min, long long max, long long& out, ReadContext& context)
{
    const std::string range = " (" + std::to_string(min) + ".." + std::to_string(max) + ")";
    long long v = 0;
    // Tested before is_number_integer, which is also true for unsigned values. The limit is
    // compared before the cast, since a number above the long long range would otherwise turn
    // negative. max must not be negative here, or its own cast would wrap to a huge limit.
    if (value.is_number_unsigned()) {
        const auto u = value.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(max)) {
            context.Error("number " + value.dump() + " is out of range" + range);
            return false;
        }
        v = static_cast<long long>(u);
    } else if (value.is_number_integer()) {
        v = value.get<long long>();
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        // A float with no fraction is accepted: 3.0 reads as 3, while 2.5 is refused. The finite
        // test is needed because truncating infinity gives infinity again.
        if (!std::isfinite(d) || std::trunc(d) != d) {
            context.Error("expected a whole number, got " + DescribeJson(value));
            return false;
        }
        // Compared as doubles: 2^63 itself is already out of range for a long long.
        if (d < static_cast<double>(min) || d >= static_cast<double>(max) + 1.0) {
            context.Error("number " + DescribeJson(value) + " is out of range" + range);
            return false;
        }
        v = static_cast<long long>(d);
    } else {
        context.Error("expected a whole number, got " + DescribeJson(value));
        return false;
    }
    // The integer branches still need the lower bound: -5 for a field whose min is 0 gets this
    // far.
    if (v < min || v > max) {
        context.Error("number " + std::to_string(v) + " is out of range" + range);
        return false;
    }
    out = v;
    return true;
}

void ReadFloat(const nlohmann::json& value, float& out, ReadContext& context)
{
    float v = 0;
    if (ReadNumber(value, v, context)) out = v;
}

void ReadDouble(const nlohmann::json& value, double& out, ReadContext& context)
{
    // The kind is tested first because get throws on a value that is not a number.
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
        context.Error("expected a number, got " + DescribeJson(value));
        return;
    }
    out = value.get<double>();
}

void ReadString(const nlohmann::json& value, std::string& out, ReadContext& context)
{
    if (!value.is_string()) {
        context.Error("expected a text, got " + DescribeJson(value));
        return;
    }
    out = value.get<std::string>();
}

bool ReadEnumValue(const nlohmann::json& value, const EnumNames& names, long long min, long long max, long long& out,
                   ReadContext& context)
{
    const std::string typeName = names.registered ? names.typeName : std::string("enum");
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // Without registered names a number is the only accepted form, and it is then checked
        // against the range alone.
        if (!names.registered) {
            context.Error("enum has no registered names, so '" + text + "' cannot be read; write its number");
            return false;
        }
        // Find writes out only on a match, so an unknown name leaves it untouched.
        if (!names.Find(text, out)) {
            context.Error("unknown " + typeName + " '" + text + "' (names: " + names.List() + ")");
            return false;
        }
        return true;
    }
    if (value.is_number()) {
        long long v = 0;
        if (!ReadInteger(value, min, max, v, context)) return false;
        // A number must also belong to a registered member: with names for 1 and 2, the
        // combination 3 is refused.
        if (names.registered && !names.HasValue(v)) {
            context.Error(std::to_string(v) + " is not a " + typeName + " (names: " + names.List() + ")");
            return false;
        }
        out = v;
        return true;
    }
    context.Error("expected a " + typeName + " name or number, got " + DescribeJson(value));
    return false;
}

void ReadVector2(const nlohmann::json& value, Vector2& out, ReadContext& context)
{
    float v[2];
    if (ReadNumbers(value, 2, 2, v, "[x, y]", context)) out = Vector2(v[0], v[1]);
}

void ReadVector3(const nlohmann::json& value, Vector3& out, ReadContext& context)
{
    float v[3] = {0, 0, 0};
    if (ReadNumbers(value, 2, 3, v, "[x, y, z]", context)) out = Vector3(v[0], v[1], v[2]);
}

void ReadVector2Int(const nlohmann::json& value, Vector2Int& out, ReadContext& context)
{
    if (!value.is_array() || value.size() != 2) {
        context.Error("expected [x, y] of whole numbers, got " + DescribeJson(value));
        return;
    }
    long long x = 0, y = 0;
    constexpr long long kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // The && stops at the first bad coordinate, so one error is reported and out changes only when
    // both are good.
    if (ReadInteger(value[0], kMin, kMax, x, context) && ReadInteger(value[1], kMin, kMax, y, context))
        out = Vector2Int{static_cast<int>(x), static_cast<int>(y)};
}

void ReadColor(const nlohmann::json& value, Color& out, ReadContext& context)
{
    if (value.is_string()) {
        if (!ReadHexColor(value.get<std::string>(), out))
            context.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + DescribeJson(value));
        return;
    }
    float c[4] = {0, 0, 0, 1};
    if (!ReadNumbers(value, 3, 4, c, "a colour [r, g, b] or [r, g, b, a]", context)) return;
    // Checks all four slots; for a three-item list the last is the preset 1, which passes.
    for (float channel : c) {
        if (channel < 0.0f || channel > 1.0f) {
            context.Error("colour channels go from 0 to 1, got " + value.dump());
            return;
        }
    }
    out = Color(c[0], c[1], c[2], c[3]);
}

void ReadRect(const nlohmann::json& value, Rect& out, ReadContext& context)
{
    float r[4];
    if (!ReadNumbers(value, 4, 4, r, "[x, y, width, height]", context)) return;
    if (r[2] < 0.0f || r[3] < 0.0f) {
        context.Error("a rectangle's width and height must not be negative, got " + value.dump());
        return;
    }
    out = Rect(r[0], r[1], r[2], r[3]);
}

void ReadBounds(const nlohmann::json& value, Bounds& out, ReadContext& context)
{
    if (!value.is_object()) {
        context.Error("expected {\"center\": [x, y, z], \"size\": [x, y, z]}, got " + DescribeJson(value));
        return;
    }
    // Starts from the current value, so a key left out, or one whose value is refused, keeps that
    // part while the other is still applied.
    Vector3 center = out.center, size = out.size();
    for (const auto& [key, item] : value.items()) {
        // scope has to stay alive for the whole round so that errors below carry this key; the
        // unknown-key message relies on it, as it does not name the key.
        auto scope = context.Field(key);
        if (key == "center") ReadVector3(item, center, context);
        else if (key == "size") ReadVector3(item, size, context);
        else context.Error("unknown key (keys: center, size)");
    }
    out = Bounds(center, size);
}

void ReadAssetRef(const nlohmann::json& value, AssetRef& out, ReadContext& context)
{
    if (value.is_null()) {
        // An explicit null drops a reference set earlier, such as a default.
        out.Clear();
        return;
    }
    if (!value.is_string()) {
        context.Error(std::string("expected the path of a ") + out.kindName() + " file or null, got " + DescribeJson(value));
        return;
    }
    if (GameError e = out.Set(value.get<std::string>(), context.contentRoot())) context.Error(e.FullText());
}
