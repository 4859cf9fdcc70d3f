#pragma once

// Typed text in UTF-8: what a text field accepts from the keyboard, and how far back its last
// character starts. Typed text holds whole characters only: bytes that do not form a valid UTF-8
// character (a stray continuation byte, a cut sequence, an overlong form, a surrogate, a value past
// U+10FFFF) and control characters (C0, DEL and C1: line breaks, tabs, escapes) are left out.

#include <cstddef>
#include <string>
#include <string_view>

namespace Utf8 {

// Appends the typed characters of text to out, in order, while out stays within maxBytes; the
// first character that would pass it ends the append (no character is cut).
void AppendTyped(std::string& out, std::string_view text, std::size_t maxBytes);
// The typed characters of text, as AppendTyped keeps them.
std::string Typed(std::string_view text);
// Where the last character of text starts (its lead byte); 0 for an empty text.
std::size_t LastCharacterStart(std::string_view text);
// The characters (code points) in valid text.
std::size_t CharacterCount(std::string_view text);
// The first count characters of valid text.
std::string_view FirstCharacters(std::string_view text, std::size_t count);

} // namespace Utf8
