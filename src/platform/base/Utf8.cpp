/*
 * Filters text to whole, printable UTF-8 characters and finds character borders in it. AppendTyped
 * decodes with CharacterAt and so copes with damaged input, while the counting and cutting
 * functions only tell continuation bytes from the rest and rely on text that is already valid.
 */
#include "platform/base/Utf8.h"

namespace {

// The length of the valid UTF-8 character at the start of s (1 to 4) with its value, or 0 when
// the bytes there are not one.
std::size_t CharacterAt(std::string_view s, char32_t& value)
{
    // Reads s[0] unchecked, so s must not be empty.
    const auto b0 = static_cast<unsigned char>(s[0]);
    std::size_t n = 0;
    if (b0 < 0x80) {
        value = b0;
        return 1;
    }
    // C0 and C1 could only start overlong forms, so the range begins at C2 and two-byte values
    // need no check below.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
        value = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        value = b0 & 0x0Fu;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        value = b0 & 0x07u;
    } else {
        return 0;
    }
    if (s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0u) != 0x80u) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (b & 0x3Fu);
    }
    if ((n == 3 && value < 0x800) || (n == 4 && (value < 0x10000 || value > 0x10FFFF)) ||
        (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return n;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

} // namespace

namespace Utf8 {

void AppendTyped(std::string& out, std::string_view text, std::size_t maxBytes)
{
    while (!text.empty()) {
        char32_t c = 0;
        const std::size_t n = CharacterAt(text, c);
        if (n == 0) {
            // Drops a single byte, so a valid character right after a broken one is still found.
            text.remove_prefix(1);
            continue;
        }
        if (!IsControl(c)) {
            // Counts what out held before the call too. With 3 of 4 bytes used, a two-byte
            // character ends the append, even if a one-byte character follows.
            if (out.size() + n > maxBytes) return;
            out.append(text.substr(0, n));
        }
        text.remove_prefix(n);
    }
}

std::string Typed(std::string_view text)
{
    std::string out;
    AppendTyped(out, text, text.size());
    return out;
}

std::size_t LastCharacterStart(std::string_view text)
{
    if (text.empty()) return 0;
    std::size_t i = text.size() - 1;
    while (i > 0 && IsContinuation(text[i])) --i;
    return i;
}

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text)
        if (!IsContinuation(c)) ++count;
    return count;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count)
{
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        // Continuation bytes are passed before count is tested, so the cut falls on a lead byte:
        // for C3 A9 62 and a count of 1 the loop stops at index 2.
        if (IsContinuation(text[i])) continue;
        if (count == 0) break;
        --count;
    }
    return text.substr(0, i);
}

} // namespace Utf8
