#pragma once

// The keyboard keys the game can ask about, named as the game names them. Keys outside this set
// are not tracked: SDL keys without a code here translate to KeyCode::None and are dropped by the
// input state. The canonical name of a code is its enumerator name ("Escape", "Alpha1", "F3").

#include <SDL2/SDL_keycode.h>

#include <cstddef>
#include <optional>
#include <string_view>

// X-macro of every real key, in enumerator order; KeyCode::None comes first and is not listed.
#define HUSH_KEY_CODES(X)                                                                          \
    X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M)                               \
    X(N) X(O) X(P) X(Q) X(R) X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z)                               \
    X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4)                                              \
    X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9)                                              \
    X(Escape) X(Return) X(Space) X(Tab) X(Backspace) X(Delete)                                     \
    X(LeftAlt) X(RightAlt) X(LeftShift) X(RightShift) X(LeftControl) X(RightControl)               \
    X(UpArrow) X(DownArrow) X(LeftArrow) X(RightArrow)                                             \
    X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)

enum class KeyCode : int {
    None = 0,
#define HUSH_KEY_ENUMERATOR(name) name,
    HUSH_KEY_CODES(HUSH_KEY_ENUMERATOR)
#undef HUSH_KEY_ENUMERATOR
    Count_ // number of codes including None; not a key
};

inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::Count_);

// The canonical name ("LeftAlt"); "None" for KeyCode::None and for values out of range.
std::string_view KeyCodeName(KeyCode key);

// Case-insensitive lookup of a canonical name or an alias: "enter" (Return), "esc", "lalt"/"ralt",
// "lshift"/"rshift", "lctrl"/"rctrl", "leftctrl"/"rightctrl", "up"/"down"/"left"/"right",
// "0".."9" (the digit row), "del", "bksp". Empty for unknown names and for "none": None is not a key.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

// The code of an SDL key symbol (layout-dependent, as the game sees letters); None when untracked.
// Keypad keys are distinct keys and stay untracked.
KeyCode KeyCodeFromSdl(SDL_Keycode sym);
