#include "platform/base/Utf8.h"

#include <gtest/gtest.h>

#include <random>

// Whatever bytes come in, what is kept is whole typed characters: keeping it again changes
// nothing, no control byte is left, and deleting the last character from the end, one at a time,
// never leaves a cut one.
TEST(Utf8, TypedTextFromAnyBytesIsWholeCharactersDownToTheLastDeletion)
{
    std::mt19937 random(7);
    // Bytes from the ranges that matter: ASCII, controls, lead and continuation bytes, bad leads.
    const unsigned char pool[] = {'a', ' ', '\n', '\t', 0x01, 0x7F, 0x80, 0x85, 0xBF, 0xC0, 0xC2, 0xC3, 0xA9,
                                  0xE0, 0xE2, 0xED, 0xA0, 0xF0, 0x9F, 0xF4, 0x90, 0xF5, 0xFF};
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) bytes += static_cast<char>(pool[random() % sizeof(pool)]);
        std::string kept = Utf8::Typed(bytes);
        ASSERT_EQ(Utf8::Typed(kept), kept) << testing::PrintToString(bytes);
        for (unsigned char c : kept) ASSERT_FALSE(c < 0x20 || c == 0x7F) << testing::PrintToString(bytes);
        std::size_t count = Utf8::CharacterCount(kept);
        while (!kept.empty()) {
            kept.erase(Utf8::LastCharacterStart(kept));
            ASSERT_EQ(Utf8::Typed(kept), kept) << testing::PrintToString(bytes);
            ASSERT_EQ(Utf8::CharacterCount(kept), --count);
        }
    }
    EXPECT_EQ(Utf8::FirstCharacters("a\xc3\xa9" "b", 2), "a\xc3\xa9");
    EXPECT_EQ(Utf8::FirstCharacters("ab", 5), "ab");
}
