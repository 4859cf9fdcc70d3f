/*
 * Checks the text that JsonWriter and the number formatting functions produce, mostly by parsing
 * it again. Floats must survive the trip bit for bit, and strings must come out as valid UTF-8
 * even when the input is not. Reading a number into a float is checked as the counterpart,
 * including values it has to refuse. Layout is tested by sending one fixed series of calls through
 * a compact and an indenting writer.
 */
#include "platform/json/JsonWriter.h"

#include "platform/json/JsonParse.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Wraps the number in an array, parses that and narrows the element to float, which is the way
// back for text made by JsonFloatText.
float ReadBack(const std::string& text)
{
    nlohmann::json document;
    EXPECT_TRUE(ParseJson("[" + text + "]", document).ok()) << text;
    // A marker that differs from the values in the table, so a refused conversion also fails the
    // comparison in the caller.
    float value = 12345.0f;
    EXPECT_TRUE(JsonNumberToFloat(document.at(0), value)) << text;
    return value;
}

TEST(JsonWriterTest, FloatsUseShortestTextThatReadsBackBitExactly)
{
    struct Case {
        float value;
        const char* text;
    };
    // A whole float keeps a fraction or an exponent, "3.0" or "1e+08", and so is not mistaken for
    // an integer when read. Negative zero keeps its sign.
    const Case cases[] = {
        {0.1f, "0.1"},
        {28.8f, "28.8"},
        {1.0f / 3.0f, "0.33333334"},
        {1e-45f, "1e-45"},
        {3.4028235e38f, "3.4028235e+38"},
        {-0.0f, "-0.0"},
        {100000000.0f, "1e+08"},
        {3.0f, "3.0"},
        {-2.5f, "-2.5"},
        // Read through a double, this text lands exactly between two floats and would round to the
        // wrong neighbour when narrowed.
        {7.038531e-26f, "7.038531e-26"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonFloatText(c.value), c.text);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(ReadBack(c.text)), std::bit_cast<std::uint32_t>(c.value)) << c.text;
    }
}

TEST(JsonWriterTest, NonFiniteNumbersAreWrittenAsZero)
{
    // JSON has no notation for NaN or infinity, so these become a plain zero that a reader can
    // accept.
    EXPECT_EQ(JsonFloatText(std::numeric_limits<float>::quiet_NaN()), "0.0");
    EXPECT_EQ(JsonFloatText(-std::numeric_limits<float>::infinity()), "0.0");
    EXPECT_EQ(JsonDoubleText(std::numeric_limits<double>::infinity()), "0.0");
    EXPECT_EQ(JsonDoubleText(0.1), "0.1");
    EXPECT_EQ(JsonDoubleText(1e300), "1e+300");
}

TEST(JsonWriterTest, ReadingAFloatRefusesValuesBeyondItsRange)
{
    nlohmann::json document;
    // 1e39 and -3.5e38 parse because they fit a double, but both lie beyond the largest float,
    // about 3.4028235e38. The string is not converted, and the integer 7 is.
    ASSERT_TRUE(ParseJson("[1e39, -3.5e38, \"1\", 7]", document).ok());
    float value = 5.0f;
    EXPECT_FALSE(JsonNumberToFloat(document[0], value));
    EXPECT_FALSE(JsonNumberToFloat(document[1], value));
    EXPECT_FALSE(JsonNumberToFloat(document[2], value));
    // Three refusals in a row must leave the variable as it was.
    EXPECT_EQ(value, 5.0f);
    EXPECT_TRUE(JsonNumberToFloat(document[3], value));
    EXPECT_EQ(value, 7.0f);
}

// Inside an object each value follows its Key call, inside an array values stand alone, and each
// Begin needs its End. The sample has "b" before "a" to show that keys stay in call order.
void WriteSample(JsonWriter& w)
{
    w.BeginObject();
    w.Key("b");
    w.Int(-1);
    w.Key("a");
    w.BeginArray();
    w.Bool(true);
    w.Null();
    w.BeginObject();
    w.EndObject();
    w.BeginArray();
    w.EndArray();
    w.EndArray();
    w.Key("c");
    w.BeginObject();
    w.Key("u");
    // The largest unsigned 64-bit value, which would turn negative if it passed through a signed
    // type.
    w.UInt(18446744073709551615u);
    w.EndObject();
    w.EndObject();
}

TEST(JsonWriterTest, CompactAndIndentedLayout)
{
    JsonWriter compact;
    WriteSample(compact);
    EXPECT_EQ(compact.text(), R"({"b":-1,"a":[true,null,{},[]],"c":{"u":18446744073709551615}})");

    JsonWriter pretty(true);
    WriteSample(pretty);
    EXPECT_EQ(pretty.text(), "{\n"
                             "    \"b\": -1,\n"
                             "    \"a\": [\n"
                             "        true,\n"
                             "        null,\n"
                             "        {},\n"
                             "        []\n"
                             "    ],\n"
                             "    \"c\": {\n"
                             "        \"u\": 18446744073709551615\n"
                             "    }\n"
                             "}");
}

TEST(JsonWriterTest, StringsAreEscapedAndAlwaysValidUtf8)
{
    struct Case {
        std::string in;
        std::string readBack;
    };
    // Bytes that form no valid UTF-8 are replaced one by one with U+FFFD, written here as EF BF
    // BD. The cut sequence E2 82 therefore gives two replacements and the encoded surrogate gives
    // three.
    const Case cases[] = {
        {"plain", "plain"},
        {"q\"b\\s/", "q\"b\\s/"},
        {std::string("\n\t\r\b\f\x01\0", 7), std::string("\n\t\r\b\f\x01\0", 7)},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"bad \xFF end", "bad \xEF\xBF\xBD end"},
        {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    // The string is parsed back instead of comparing the raw text, so the test does not depend on
    // which escape form the writer picks.
    for (const Case& c : cases) {
        JsonWriter w;
        w.BeginArray();
        w.String(c.in);
        w.EndArray();
        nlohmann::json document;
        ASSERT_TRUE(ParseJson(w.text(), document).ok()) << w.text();
        EXPECT_EQ(document.at(0).get<std::string>(), c.readBack) << w.text();
    }
}

} // namespace
