/*
 * Answers the game's input queries from the current engine's InputState, so an engine must exist.
 * Key queries first check whether a text field holds the keyboard, while mouse and touch queries
 * go straight through.
 */
#include "platform/engine/Input.h"

#include "platform/engine/Engine.h"

namespace Input {
namespace {
InputState& S() { return Engine::Current()->input(); }

// While a text field has the keyboard the game reads no keys: what the player types is words.
bool KeysHidden() { return S().keyboardTakenByText(); }
// True for down asks about presses that began this frame, false about buttons being held.
bool AnyMouseButton(bool down)
{
    for (int b = 0; b < InputState::kMouseButtonCount; ++b)
        if (down ? S().GetMouseButtonDown(b) : S().GetMouseButton(b)) return true;
    return false;
}
} // namespace

bool GetKey(KeyCode key) { return !KeysHidden() && S().GetKey(key); }
bool GetKeyDown(KeyCode key) { return !KeysHidden() && S().GetKeyDown(key); }
bool GetKeyUp(KeyCode key) { return !KeysHidden() && S().GetKeyUp(key); }
// With keys hidden, only the mouse buttons are asked, so a click still counts while typed letters
// do not.
bool anyKey() { return KeysHidden() ? AnyMouseButton(false) : S().anyKey(); }
bool anyKeyDown() { return KeysHidden() ? AnyMouseButton(true) : S().anyKeyDown(); }
bool GetMouseButton(int button) { return S().GetMouseButton(button); }
bool GetMouseButtonDown(int button) { return S().GetMouseButtonDown(button); }
bool GetMouseButtonUp(int button) { return S().GetMouseButtonUp(button); }
Vector3 mousePosition() { return S().mousePosition(); }
Vector2 mouseScrollDelta() { return S().mouseScrollDelta(); }
int touchCount() { return S().touchCount(); }
// The range check comes first, so an index of -1, or 2 with two touches, gives a default Touch.
Touch GetTouch(int index) { return index >= 0 && index < S().touchCount() ? S().GetTouch(index) : Touch{}; }
bool touchSupported() { return S().touchSupported(); }
} // namespace Input
