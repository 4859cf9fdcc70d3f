/*
 * Builds JSON text by appending to one string, while a stack of open containers decides where
 * commas, line breaks and indentation go. Values and opening brackets first pass through
 * BeforeValue, which either consumes the pending key or, in an array, separates the new element
 * from the previous one. Key does its own counting and separating, so a key and its value form one
 * member. Number and string formatting sit in free functions that need no writer state.
 */
#include "platform/json/JsonWriter.h"

#include "platform/base/Assert.h"

#include <charconv>
#include <cmath>

namespace {

template <class F>
void AppendNumber(std::string& out, F value)
{
    // Tested first because to_chars would spell these values "inf" or "nan", which JSON does not
    // allow.
    if (!std::isfinite(value)) {
        out += "0.0";
        return;
    }
    // The shortest form of a double needs at most 24 characters, so to_chars cannot run out of
    // room and its error code is not checked.
    char buf[40];
    // Without a format argument to_chars gives the shortest text that reads back exactly.
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    const std::string_view text(buf, static_cast<std::size_t>(end - buf));
    // 3.0f arrives here as "3" and gains ".0" below; 1e-45f already has an 'e' and stays as it is.
    out += text;
    // "3" or "-0" would read back as integers; the sign of zero and the float type would be lost.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not valid.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) length = 2;
    else if (c == 0xE0) { length = 3; lo = 0xA0; }           // no overlong forms
    else if (c == 0xED) { length = 3; hi = 0x9F; }           // no surrogates
    else if (c >= 0xE1 && c <= 0xEF) length = 3;
    else if (c == 0xF0) { length = 4; lo = 0x90; }           // no overlong forms
    else if (c == 0xF4) { length = 4; hi = 0x8F; }           // nothing past U+10FFFF
    else if (c >= 0xF1 && c <= 0xF3) length = 4;
    else return 0;
    // A sequence cut off by the end of the string is invalid; this must be known before the
    // following bytes are read.
    if (i + length > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

} // namespace

std::string JsonFloatText(float value)
{
    std::string out;
    AppendNumber(out, value);
    return out;
}

std::string JsonDoubleText(double value)
{
    std::string out;
    AppendNumber(out, value);
    return out;
}

void AppendJsonString(std::string& out, std::string_view value)
{
    static const char* const kHex = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < value.size();) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(value, i);
            if (length == 0) {
                // Only one byte is skipped per replacement, so decoding resumes at the very next
                // byte: E2 82 41 becomes two replacement characters and then "A".
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(value.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
}

void JsonWriter::NewLine()
{
    if (!pretty_) return;
    out_ += '\n';
    out_.append(levels_.size() * 4, ' ');
}

void JsonWriter::BeforeValue()
{
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // A top-level value has no container, so it gets neither comma nor line break.
    if (levels_.empty()) return;
    Level& level = levels_.back();
    HUSH_ASSERT(!level.object, "a value inside an object needs a key");
    // The count is tested before it grows, so the first element gets no comma.
    if (level.count++ > 0) out_ += ',';
    NewLine();
}

void JsonWriter::Key(std::string_view key)
{
    HUSH_ASSERT(!levels_.empty() && levels_.back().object && !afterKey_,
                "a key belongs in an object, before its value");
    if (levels_.back().count++ > 0) out_ += ',';
    NewLine();
    AppendJsonString(out_, key);
    out_ += pretty_ ? ": " : ":";
    afterKey_ = true;
}

void JsonWriter::Open(bool object, char bracket)
{
    // Runs before the push so that the new container is counted and indented as a member of its
    // parent.
    BeforeValue();
    out_ += bracket;
    levels_.push_back({object, 0});
}

void JsonWriter::Close(bool object, char bracket)
{
    HUSH_ASSERT(!levels_.empty() && levels_.back().object == object && !afterKey_,
                "a close matches the open object or array, and no key waits for its value");
    const bool empty = levels_.back().count == 0;
    // Popped before NewLine so the bracket lines up with the line that opened the container:
    // closing the inner of two levels indents by 4 spaces, not 8.
    levels_.pop_back();
    if (!empty) NewLine();
    out_ += bracket;
}

void JsonWriter::BeginObject() { Open(true, '{'); }
void JsonWriter::EndObject() { Close(true, '}'); }
void JsonWriter::BeginArray() { Open(false, '['); }
void JsonWriter::EndArray() { Close(false, ']'); }

void JsonWriter::Null()
{
    BeforeValue();
    out_ += "null";
}

void JsonWriter::Bool(bool value)
{
    BeforeValue();
    out_ += value ? "true" : "false";
}

void JsonWriter::Int(std::int64_t value)
{
    BeforeValue();
    // The longest 64-bit values, signed or unsigned, take 20 characters.
    char buf[24];
    out_.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

void JsonWriter::UInt(std::uint64_t value)
{
    BeforeValue();
    char buf[24];
    out_.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

void JsonWriter::Float(float value)
{
    BeforeValue();
    AppendNumber(out_, value);
}

void JsonWriter::Double(double value)
{
    BeforeValue();
    AppendNumber(out_, value);
}

void JsonWriter::String(std::string_view value)
{
    BeforeValue();
    AppendJsonString(out_, value);
}
