#pragma once

// The game's view of the current engine's input for this frame (see InputState for the rules).
// Positions are screen pixels with the origin at the bottom left. While a text field has the
// keyboard (InputState::keyboardTakenByText), the key queries read no keys; mouse buttons still count
// for anyKey and anyKeyDown.

#include "platform/input/InputState.h"

namespace Input {
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
bool anyKey();
bool anyKeyDown();
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector3 mousePosition();
Vector2 mouseScrollDelta();
int touchCount();
// A touch by index in 0..touchCount()-1; a default touch out of range.
Touch GetTouch(int index);
bool touchSupported();
} // namespace Input
