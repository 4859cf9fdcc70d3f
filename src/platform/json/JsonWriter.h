#pragma once

// A streaming JSON text writer: values go out in the order they are written, so object keys keep
// the order of the code that writes them. Output is compact or indented by four spaces ("key": value,
// one member per line; empty containers stay "{}" and "[]"). Numbers use their shortest exact text:
// a float is written as the shortest decimal that reads back to the same 32-bit float, a double
// likewise for 64 bits, and a whole value keeps a ".0" ("3.0", "-0.0") so it reads back as a
// floating number, sign of zero included. NaN and infinities have no JSON form and are written as
// 0.0. Strings are escaped; invalid UTF-8 is replaced by U+FFFD so the output always parses.
// Owned by whoever writes one document; holds the text until taken.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    explicit JsonWriter(bool pretty = false) : pretty_(pretty) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Names the next value; only inside an object, once before each value.
    void Key(std::string_view key);

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);

    // The text written so far; complete once every container is closed.
    const std::string& text() const { return out_; }
    std::string Take() { return std::move(out_); }

private:
    struct Level {
        bool object = false;
        int count = 0;
    };
    void BeforeValue();
    void NewLine();
    void Open(bool object, char bracket);
    void Close(bool object, char bracket);

    std::string out_;
    std::vector<Level> levels_;
    bool pretty_ = false;
    bool afterKey_ = false;
};

// The JSON text of one float / double by the rules above ("0.1", "3.0", "1e-45").
std::string JsonFloatText(float value);
std::string JsonDoubleText(double value);
// Appends value as a quoted, escaped JSON string.
void AppendJsonString(std::string& out, std::string_view value);
