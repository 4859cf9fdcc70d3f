#pragma once

// The numbers an authored field may hold. A field described with a range (t.Field(name, &T::f,
// range)) is checked as it is read: a number outside the range is a content error at the field, so
// the file is refused with its file, object and field named, and the value never reaches play. A
// vector is checked part by part, a list item by item, an optional when it holds a value. Values set
// in code are not checked here. The named ranges below are the ones the game's components share;
// docs/engine-content.md lists which field takes which.

#include "platform/content/ReadContext.h"
#include "platform/math/Vector.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

struct FieldRange {
    double low = 0.0;
    double high = 0.0;
    // The low end itself is refused ("above 0").
    bool lowExcluded = false;
    // Printed after the numbers: " seconds", " tiles"; empty for plain numbers.
    std::string_view unit;

    bool Holds(double v) const { return (lowExcluded ? v > low : v >= low) && v <= high; }
    // What a value must do, after "must": "lie within 0..600 seconds", "be above 0 and at most
    // 10000 units".
    std::string Requirement() const;
};

namespace ContentRanges {

// A wait, delay, fade, blend or other duration of play.
inline constexpr FieldRange kSeconds{0.0, 600.0, false, " seconds"};
// The same for a field where -1 stands for none (the class's default).
inline constexpr FieldRange kSecondsOrNone{-1.0, 600.0, false, " seconds"};
// The size of something drawn or touched in the world.
inline constexpr FieldRange kWorldSize{0.0, 10000.0, false, " units"};
// The same where a size of 0 cannot be: the half height a camera shows, a text's character size.
inline constexpr FieldRange kWorldSizeAboveZero{0.0, 10000.0, true, " units"};
// A size, width, margin or spacing of the interface, in canvas units.
inline constexpr FieldRange kInterfaceSize{0.0, 10000.0, false, ""};
// A font size; text is never drawn larger.
inline constexpr FieldRange kFontSize{1.0, 512.0, false, ""};
// A distance or size in tiles.
inline constexpr FieldRange kTiles{0.0, 256.0, false, " tiles"};
// A move in tiles, either way.
inline constexpr FieldRange kTileMove{-256.0, 256.0, false, " tiles"};
// A scale of something drawn, 1 for its own size.
inline constexpr FieldRange kScale{0.0, 100.0, false, ""};
// How often something repeats after its first run; -1 for ever.
inline constexpr FieldRange kLoopCount{-1.0, 10000.0, false, ""};
// A count of presses, pages or the like.
inline constexpr FieldRange kCount{0.0, 10000.0, false, ""};

} // namespace ContentRanges

// Reports a number outside range at the current field ("must lie within 0..600 seconds, got 604800").
void CheckRangeNumber(double value, const FieldRange& range, ReadContext& context);
// Reports a vector with a part outside range, naming the whole vector.
void CheckRangeParts(std::initializer_list<double> parts, const FieldRange& range, ReadContext& context);

template <class V>
void CheckRange(const V& value, const FieldRange& range, ReadContext& context)
{
    if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
        CheckRangeNumber(static_cast<double>(value), range, context);
    } else if constexpr (std::is_same_v<V, Vector2>) {
        CheckRangeParts({value.x, value.y}, range, context);
    } else if constexpr (std::is_same_v<V, Vector3>) {
        CheckRangeParts({value.x, value.y, value.z}, range, context);
    } else if constexpr (std::is_same_v<V, Vector2Int>) {
        CheckRangeParts({static_cast<double>(value.x), static_cast<double>(value.y)}, range, context);
    } else if constexpr (requires { typename V::value_type; value.has_value(); }) {
        if (value) CheckRange(*value, range, context);
    } else if constexpr (requires { typename V::value_type; value.size(); value[0]; }) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto scope = context.Index(i);
            CheckRange(value[i], range, context);
        }
    } else {
        static_assert(!sizeof(V), "a range applies to numbers, vectors of numbers and lists of them");
    }
}
