/*
 * Checks that records describing their fields in one Visit method can be written with ToJson and
 * read back with FromJson. The sample records cover the supported field kinds, and the tests
 * compare floats by their bits. Reading has two levels of failure: a field of the wrong type gives
 * a warning and reading goes on, while malformed or oversized text gives an error. Warnings go
 * both to the report and to the log, with a path to the field.
 */
#include "platform/json/JsonRecord.h"

#include "platform/log/Console.h"

#include <bit>
#include <gtest/gtest.h>

namespace {

// The gap in the values shows that an enum travels as its number, 2 for Alert, and not as its
// position in the list.
enum class Mood { Calm = 0, Alert = 2 };

struct SceneRecord {
    std::string name;
    bool cutscene = false;
    // One method serves both directions: fields are passed as plain lvalues, so a writing visitor
    // can read them and a reading visitor can assign to them.
    template <class V>
    void Visit(V& v)
    {
        v("name", name);
        v("cutscene", cutscene);
    }
};

// Holds one field of each kind under test: numbers of several widths, an enum, vector and colour
// types, nested arrays, and records held by value and by unique_ptr.
struct LevelRecord {
    int levelNum = 0;
    std::int64_t ticks = 0;
    std::uint8_t small = 0;
    float speed = 0.0f;
    double precise = 0.0;
    Mood mood = Mood::Calm;
    Vector2 position;
    Vector3 scale;
    Vector2Int tile;
    Color tint;
    std::vector<SceneRecord> scenes;
    std::vector<float> weights;
    std::vector<bool> flags;
    std::vector<std::vector<int>> grid;
    std::unique_ptr<SceneRecord> current;
    std::vector<std::unique_ptr<SceneRecord>> owned;

    template <class V>
    void Visit(V& v)
    {
        // The order of these calls is the order of the keys in the output, and the first argument
        // is the key in the text.
        v("levelNum", levelNum);
        v("ticks", ticks);
        v("small", small);
        v("speed", speed);
        v("precise", precise);
        v("mood", mood);
        v("position", position);
        v("scale", scale);
        v("tile", tile);
        v("tint", tint);
        v("scenes", scenes);
        v("weights", weights);
        v("flags", flags);
        v("grid", grid);
        v("current", current);
        v("owned", owned);
    }
};

// The name appears in front of logged warnings and in error messages, as "level.json: ..." or
// "cannot read save.json".
JsonReadOptions Source(const char* name)
{
    JsonReadOptions options;
    options.source = name;
    return options;
}

JsonReadOptions Limited(JsonLimits limits)
{
    JsonReadOptions options;
    options.limits = limits;
    return options;
}

// Lets tests tell -0.0f from 0.0f, which compare equal as floats.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// The keys are deliberately out of alphabetical order, so a writer that sorted them would be
// noticed.
struct Unsorted {
    int zeta = 1;
    std::string alpha = "a";
    std::unique_ptr<SceneRecord> mid; // null: written as a default record
    std::vector<Mood> moods{Mood::Alert};
    template <class V>
    void Visit(V& v)
    {
        v("zeta", zeta);
        v("alpha", alpha);
        v("mid", mid);
        v("moods", moods);
    }
};

TEST(JsonRecordTest, KeysFollowTheVisitOrder)
{
    // Alphabetical output would start with "alpha". The null "mid" appears as a full default
    // record, not as null.
    EXPECT_EQ(ToJson(Unsorted{}), R"({"zeta":1,"alpha":"a","mid":{"name":"","cutscene":false},"moods":[2]})");
}

TEST(JsonRecordTest, EveryFieldKindRoundTrips)
{
    LevelRecord in;
    in.levelNum = -7;
    // Larger than 2 to the power 53, above which a double no longer holds each integer, so a
    // detour through double would change the last digits.
    in.ticks = 1234567890123456789;
    in.small = 255;
    in.speed = 28.8f;
    in.precise = 0.1;
    in.mood = Mood::Alert;
    in.position = {0.1f, -3.0f};
    // The smallest positive float, the largest finite one and negative zero: the ends of the range
    // and the sign that is easily lost.
    in.scale = {1e-45f, 3.4028235e38f, -0.0f};
    in.tile = {768, -1};
    in.tint = {0.2f, 0.4f, 0.6f, 0.5f};
    in.scenes = {{"Intro", true}, {"Hall", false}};
    in.weights = {1.0f / 3.0f, 100000000.0f};
    in.flags = {true, false, true};
    // The empty inner array has to keep its place between the other two.
    in.grid = {{1, 2}, {}, {3}};
    in.current = std::make_unique<SceneRecord>(SceneRecord{"Hall", false});
    in.owned.push_back(std::make_unique<SceneRecord>(SceneRecord{"Roof", true}));
    in.owned.push_back(nullptr);

    // Indentation must not affect what is read, so both layouts go through the same checks.
    for (const bool pretty : {false, true}) {
        LevelRecord out;
        JsonReadReport report;
        ASSERT_TRUE(FromJson(ToJson(in, pretty), out, &report).ok());
        EXPECT_TRUE(report.warnings.empty());
        EXPECT_EQ(out.levelNum, -7);
        EXPECT_EQ(out.ticks, in.ticks);
        EXPECT_EQ(out.small, 255);
        EXPECT_EQ(Bits(out.speed), Bits(28.8f));
        EXPECT_EQ(out.precise, 0.1);
        EXPECT_EQ(out.mood, Mood::Alert);
        EXPECT_EQ(Bits(out.position.x), Bits(0.1f));
        EXPECT_EQ(Bits(out.position.y), Bits(-3.0f));
        EXPECT_EQ(Bits(out.scale.x), Bits(1e-45f));
        EXPECT_EQ(Bits(out.scale.y), Bits(3.4028235e38f));
        EXPECT_EQ(Bits(out.scale.z), Bits(-0.0f));
        EXPECT_EQ(out.tile, (Vector2Int{768, -1}));
        EXPECT_EQ(Bits(out.tint.a), Bits(0.5f));
        EXPECT_EQ(Bits(out.tint.g), Bits(0.4f));
        ASSERT_EQ(out.scenes.size(), 2u);
        EXPECT_EQ(out.scenes[0].name, "Intro");
        EXPECT_TRUE(out.scenes[0].cutscene);
        EXPECT_EQ(out.scenes[1].name, "Hall");
        ASSERT_EQ(out.weights.size(), 2u);
        EXPECT_EQ(Bits(out.weights[0]), Bits(1.0f / 3.0f));
        EXPECT_EQ(Bits(out.weights[1]), Bits(100000000.0f));
        EXPECT_EQ(out.flags, (std::vector<bool>{true, false, true}));
        EXPECT_EQ(out.grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));
        ASSERT_NE(out.current, nullptr);
        EXPECT_EQ(out.current->name, "Hall");
        ASSERT_EQ(out.owned.size(), 2u);
        ASSERT_NE(out.owned[0], nullptr);
        EXPECT_EQ(out.owned[0]->name, "Roof");
        ASSERT_NE(out.owned[1], nullptr) << "a null owner comes back as a default record";
        EXPECT_EQ(out.owned[1]->name, "");
    }
}

TEST(JsonRecordTest, ReadingToleratesUnknownMissingAndWrongTypedKeys)
{
    const char* text = R"({
        "levelNum": "three",
        "ticks": 2.5,
        "small": 256,
        "speed": 2,
        "mood": 2,
        "unknown": {"deep": [1, {"x": null}]},
        "position": {"x": 1.5, "extra": true},
        "tint": "red",
        "scenes": [{"name": "a"}, {"name": 5, "cutscene": true}, 7],
        "weights": [1, "two", 3.5],
        "grid": {"not": "an array"}
    })";
    LevelRecord out;
    // These starting values differ from the defaults of the record, so a field that was kept can
    // be told from one that was reset.
    out.levelNum = 9;
    out.ticks = 4;
    out.small = 3;
    // The text gives just x, so y must keep its 8 while x becomes 1.5.
    out.position = {0.0f, 8.0f};
    out.tint = Color::white();
    out.grid = {{1}};
    JsonReadReport report;
    LogCapture log;

    ASSERT_TRUE(FromJson(text, out, &report, Source("level.json")).ok());

    EXPECT_EQ(out.levelNum, 9);
    // 2.5 is refused for an integer field rather than cut to 2, whereas the whole number 2 is
    // accepted for the float field speed.
    EXPECT_EQ(out.ticks, 4);
    // 256 is one more than a uint8_t can hold; it is refused instead of wrapping to 0.
    EXPECT_EQ(out.small, 3);
    EXPECT_EQ(out.speed, 2.0f);
    EXPECT_EQ(out.mood, Mood::Alert);
    EXPECT_EQ(out.position, Vector2(1.5f, 8.0f));
    EXPECT_EQ(out.tint, Color::white());
    ASSERT_EQ(out.scenes.size(), 3u) << "bad elements keep their place";
    EXPECT_EQ(out.scenes[0].name, "a");
    EXPECT_EQ(out.scenes[1].name, "");
    EXPECT_TRUE(out.scenes[1].cutscene);
    EXPECT_EQ(out.scenes[2].name, "");
    // The wrong element becomes the default 0, so the elements after it keep their indexes.
    EXPECT_EQ(out.weights, (std::vector<float>{1.0f, 0.0f, 3.5f}));
    // A value that is no array at all leaves the old content of the field alone, unlike a bad
    // element inside an array.
    EXPECT_EQ(out.grid, (std::vector<std::vector<int>>{{1}}));
    EXPECT_NE(out.current, nullptr) << "an absent owner is still allocated";

    // One entry for each wrong value, in reading order, with the index for array elements. Unknown
    // and absent keys do not appear, because they give no warning.
    const std::vector<std::string> wherePrefixes = {"levelNum:", "ticks:", "small:", "tint:", "scenes[1].name:",
                                                    "scenes[2]:", "weights[1]:", "grid:"};
    ASSERT_EQ(report.warnings.size(), wherePrefixes.size());
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    for (std::size_t i = 0; i < wherePrefixes.size(); ++i)
        EXPECT_EQ(report.warnings[i].rfind(wherePrefixes[i], 0), 0u) << report.warnings[i];
    ASSERT_EQ(log.lines().size(), wherePrefixes.size());
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].filter, "Json");
    EXPECT_EQ(log.lines()[0].text, "level.json: " + report.warnings[0]);
}

TEST(JsonRecordTest, DepthAndSizeLimits)
{
    struct Case {
        std::string text;
        JsonLimits limits;
        ErrorCode code;
    };
    // The surrounding object is a level too: nested(63) is 64 levels deep and passes the default
    // limit, and nested(64) is 65 deep and does not.
    const auto nested = [](int arrays) { return "{\"a\":" + std::string(arrays, '[') + std::string(arrays, ']') + "}"; };
    // Both limits are inclusive. An object with two arrays inside has depth 3 and passes maxDepth
    // 3, and the text with key "a" and value 1 is exactly 7 bytes, so a single added space makes
    // it too large.
    const Case cases[] = {
        {nested(63), {}, ErrorCode::None},
        {nested(64), {}, ErrorCode::TooLarge},
        {nested(200000), {}, ErrorCode::TooLarge},
        {"{\"s\":\"" + std::string(100, '[') + "\"}", {}, ErrorCode::None}, // brackets in strings do not nest
        {"{\"a\":[[1]]}", {.maxBytes = 1024, .maxDepth = 3}, ErrorCode::None},
        {"{\"a\":[[[1]]]}", {.maxBytes = 1024, .maxDepth = 3}, ErrorCode::TooLarge},
        {"{\"a\":1}", {.maxBytes = 7, .maxDepth = 64}, ErrorCode::None},
        {"{\"a\": 1}", {.maxBytes = 7, .maxDepth = 64}, ErrorCode::TooLarge},
    };
    for (const Case& c : cases) {
        // The record has neither key "a" nor "s", and unknown keys are ignored, so the result
        // depends on the limits alone.
        SceneRecord out;
        // The message is cut to 80 characters because one case is about 400000 brackets long.
        EXPECT_EQ(FromJson(c.text, out, nullptr, Limited(c.limits)).code(), c.code) << c.text.substr(0, 80);
    }
}

TEST(JsonRecordTest, MalformedInputIsAnErrorAndLeavesTheRecord)
{
    // Includes text after the end, comments, a number beyond the range of double, a byte that is
    // not UTF-8, and valid JSON whose root is not an object.
    const std::string texts[] = {
        "",
        "   ",
        "{",
        R"({"name": "trunc)",
        R"({"name": "a",)",
        "garbage",
        R"({"name": })",
        R"({"name": "a"} trailing)",
        R"({"name": 'single'})",
        R"({"name": "a"} // comment)",
        R"({"big": 1e999})",
        "{\"name\": \"bad \xFF utf8\"}",
        "[1, 2]",
        "42",
        "\"text\"",
        "null",
    };
    for (const std::string& text : texts) {
        // Several texts hold a valid name "a" before the fault. Filling the record while still
        // parsing would replace "kept", so the whole text has to be accepted first.
        SceneRecord out{"kept", true};
        const GameError error = FromJson(text, out, nullptr, Source("save.json"));
        EXPECT_EQ(error.code(), ErrorCode::Malformed) << text;
        EXPECT_EQ(error.message(), "cannot read save.json") << text;
        EXPECT_EQ(out.name, "kept");
        EXPECT_TRUE(out.cutscene);
    }
}

} // namespace
