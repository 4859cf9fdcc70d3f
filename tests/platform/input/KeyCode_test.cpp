/*
 * Checks the lookups that turn names and SDL key symbols into key codes, and the canonical names
 * that codes turn back into. A name that is not recognised gives an empty optional, whereas an SDL
 * symbol that is not tracked gives KeyCode::None, so callers must test the two results
 * differently.
 */
#include "platform/input/KeyCode.h"

#include <gtest/gtest.h>

TEST(KeyCode, EveryCanonicalNameReadsBackToItsCode)
{
    // The loop leaves out code 0 and casts plain indices, so it relies on the codes running
    // without gaps up to kKeyCodeCount.
    for (std::size_t i = 1; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
}

TEST(KeyCode, NamesAndAliasesAreCaseInsensitive)
{
    // Short aliases and full names lead to the same code, and a bare digit such as "7" means the
    // Alpha key.
    const struct {
        const char* name;
        KeyCode key;
    } cases[] = {
        {"escape", KeyCode::Escape},    {"ESC", KeyCode::Escape},       {"return", KeyCode::Return},
        {"Enter", KeyCode::Return},     {"space", KeyCode::Space},      {"t", KeyCode::T},
        {"Z", KeyCode::Z},              {"u", KeyCode::U},              {"leftalt", KeyCode::LeftAlt},
        {"lalt", KeyCode::LeftAlt},     {"RightAlt", KeyCode::RightAlt}, {"ralt", KeyCode::RightAlt},
        {"up", KeyCode::UpArrow},       {"left", KeyCode::LeftArrow},   {"downarrow", KeyCode::DownArrow},
        {"7", KeyCode::Alpha7},         {"alpha0", KeyCode::Alpha0},    {"f12", KeyCode::F12},
        {"lctrl", KeyCode::LeftControl}, {"rshift", KeyCode::RightShift}, {"del", KeyCode::Delete},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
}

TEST(KeyCode, UnknownNamesAndNoneDoNotParse)
{
    // The whole name has to match: "10" is not read as the digit 1, and "alt" is refused because
    // it does not say which side.
    for (const char* name : {"", "none", "None", "f13", "10", "alt", "esc ape", "aa"})
        EXPECT_FALSE(KeyCodeFromName(name).has_value()) << name;
}

TEST(KeyCode, SdlSymbolsMapToTrackedKeysOnly)
{
    EXPECT_EQ(KeyCodeFromSdl(SDLK_a), KeyCode::A);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_z), KeyCode::Z);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_0), KeyCode::Alpha0);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_9), KeyCode::Alpha9);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_F1), KeyCode::F1);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_F12), KeyCode::F12);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_ESCAPE), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_RETURN), KeyCode::Return);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_LALT), KeyCode::LeftAlt);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_RCTRL), KeyCode::RightControl);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_UP), KeyCode::UpArrow);
    // The keypad's Enter is not folded into Return.
    EXPECT_EQ(KeyCodeFromSdl(SDLK_KP_ENTER), KeyCode::None);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_F13), KeyCode::None);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_SEMICOLON), KeyCode::None);
}
