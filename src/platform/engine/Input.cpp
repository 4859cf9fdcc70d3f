#include "platform/engine/Input.h"

#include "platform/engine/Engine.h"

namespace Input {
namespace {
InputState& S() { return Engine::Current()->input(); }
} // namespace

bool GetKey(KeyCode key) { return S().GetKey(key); }
bool GetKeyDown(KeyCode key) { return S().GetKeyDown(key); }
bool GetKeyUp(KeyCode key) { return S().GetKeyUp(key); }
bool anyKey() { return S().anyKey(); }
bool anyKeyDown() { return S().anyKeyDown(); }
bool GetMouseButton(int button) { return S().GetMouseButton(button); }
bool GetMouseButtonDown(int button) { return S().GetMouseButtonDown(button); }
bool GetMouseButtonUp(int button) { return S().GetMouseButtonUp(button); }
Vector3 mousePosition() { return S().mousePosition(); }
Vector2 mouseScrollDelta() { return S().mouseScrollDelta(); }
int touchCount() { return S().touchCount(); }
Touch GetTouch(int index) { return index >= 0 && index < S().touchCount() ? S().GetTouch(index) : Touch{}; }
bool touchSupported() { return S().touchSupported(); }
} // namespace Input
