/*
 * Translates between key codes, their text names and SDL key symbols. The name table and the
 * enumeration both expand HUSH_KEY_CODES, so the number of a code is also its index in the table.
 * Name lookup tries a single digit, then the table, then the aliases; symbol lookup tries three
 * consecutive ranges, then a switch. Nothing here keeps state between calls.
 */
#include "platform/input/KeyCode.h"

#include "platform/base/TextCompare.h"

#include <array>
#include <cctype>

namespace {

constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",
#define HUSH_KEY_NAME(name) #name,
    HUSH_KEY_CODES(HUSH_KEY_NAME)
#undef HUSH_KEY_NAME
};

struct Alias {
    std::string_view name;
    KeyCode key;
};

constexpr Alias kAliases[] = {
    {"enter", KeyCode::Return},      {"esc", KeyCode::Escape},
    {"lalt", KeyCode::LeftAlt},      {"ralt", KeyCode::RightAlt},
    {"lshift", KeyCode::LeftShift},  {"rshift", KeyCode::RightShift},
    {"lctrl", KeyCode::LeftControl}, {"rctrl", KeyCode::RightControl},
    {"leftctrl", KeyCode::LeftControl}, {"rightctrl", KeyCode::RightControl},
    {"up", KeyCode::UpArrow},        {"down", KeyCode::DownArrow},
    {"left", KeyCode::LeftArrow},    {"right", KeyCode::RightArrow},
    {"del", KeyCode::Delete},        {"bksp", KeyCode::Backspace},
};

// Valid only within a run of consecutive enumerators: Alpha0 plus 3 is Alpha3 because the key list
// names the digits in order. Reordering letters, digits or F keys there would give wrong keys
// without a compile error.
KeyCode Offset(KeyCode first, int by)
{
    return static_cast<KeyCode>(static_cast<int>(first) + by);
}

} // namespace

std::string_view KeyCodeName(KeyCode key)
{
    // A negative value becomes a huge unsigned one, so the single upper bound test rejects it too.
    const auto index = static_cast<std::size_t>(key);
    return index < kKeyCodeCount ? kNames[index] : kNames[0];
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name)
{
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return Offset(KeyCode::Alpha0, name[0] - '0');
    // Starts at 1 to pass over "None", so that name ends in the empty result.
    for (std::size_t i = 1; i < kKeyCodeCount; ++i) {
        if (EqualsIgnoreCase(name, kNames[i]))
            return static_cast<KeyCode>(i);
    }
    for (const Alias& alias : kAliases) {
        if (EqualsIgnoreCase(name, alias.name))
            return alias.key;
    }
    return std::nullopt;
}

KeyCode KeyCodeFromSdl(SDL_Keycode sym)
{
    if (sym >= SDLK_a && sym <= SDLK_z)
        return Offset(KeyCode::A, sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return Offset(KeyCode::Alpha0, sym - SDLK_0);
    // SDL numbers F1 to F12 consecutively; F13 and up lie elsewhere and reach the default case.
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return Offset(KeyCode::F1, sym - SDLK_F1);
    switch (sym) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    default: return KeyCode::None;
    }
}
