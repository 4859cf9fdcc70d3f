#pragma once

// The input seen by the game in one frame: keys, mouse buttons, pointer position, wheel and
// touches. One instance lives as long as the engine instance that owns it (tests make their own);
// the engine samples it once per frame: BeginFrame(), then the frame's SDL events and scripted
// input are applied, then the game queries it until the next BeginFrame().
//
// Frame flags ("down this frame", "up this frame", the wheel delta, touch phases) describe what
// happened between the last two BeginFrame() calls. A release that arrives in the same frame as
// its press is deferred to the next BeginFrame(): a one-frame tap reads as held and down in its
// press frame, then up and not held in the next frame, so it is never lost. A press that arrives
// while such a release is pending cancels it (the key stays held, its down flag stays set).
// Touches follow the same rule: a touch that begins and ends in one frame reports Began, then
// Ended one frame later.
//
// Text typed while text input is on (a text field has the keyboard) collects in inputString() for
// the frame, in the order it came: the characters of SDL's text events (or of TextInput calls),
// '\b' for each press or repeat of Backspace and '\n' for Return. Invalid UTF-8 and control
// characters in the typed text are dropped, and a frame keeps at most kMaxInputBytes of it. While
// text input is on, and for the rest of a frame in which it was on, the game's key queries through
// Input:: read no keys (platform/engine/Input.h): the letters typed go to the field, not to the
// game's shortcuts.
//
// Coordinates fed in (SDL events, script calls) are window pixels with the origin at the top
// left, y down. Everything read out is in screen pixels with the origin at the bottom left, y up,
// the convention of the game's screen maths; the flip uses the screen height at query time.

#include "platform/input/KeyCode.h"
#include "platform/math/Vector.h"

#include <SDL2/SDL_events.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = 0;        // the lowest number not in use by another reported touch when it began
    Vector2 position;        // screen pixels, bottom-left origin
    Vector2 deltaPosition;   // movement since the previous frame, y up
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
public:
    // Mouse buttons: 0 left, 1 right, 2 middle.
    static constexpr int kMouseButtonCount = 3;

    // The screen size in pixels: the height flips y, the width scales SDL's normalised finger x.
    void SetScreenSize(int width, int height);
    void SetScreenHeight(int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // Whether the device has a touch screen (set by the host from the device profile; default
    // false). While it is set, the scripted pointer (PointerPress/Move/Release of button 0) also
    // drives one touch, as a finger on a phone would.
    void SetTouchSupported(bool supported) { touchSupported_ = supported; }
    bool touchSupported() const { return touchSupported_; }

    // Starts a frame: clears the frame flags and the wheel delta, applies deferred releases,
    // drops touches reported as Ended or Canceled last frame and marks the others Stationary.
    void BeginFrame();

    // Translates keyboard, mouse button, motion and wheel, and finger events; ignores the rest
    // and key repeats. Keys without a KeyCode are dropped.
    void ApplySdlEvent(const SDL_Event& event);

    // Direct feeding, in top-left origin pixels. Button numbers outside 0..2 are ignored.
    void PointerMove(float x, float y);
    void PointerPress(int button);
    void PointerRelease(int button);
    // Adds to this frame's vertical wheel delta; positive is the wheel turned forward.
    void Wheel(float dy);
    // A down for a key already held and an up for a key not held are ignored.
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // Touches by a caller-chosen finger id. A move or up for an unknown finger is ignored;
    // a down for a finger already touching is ignored.
    void FingerDown(std::int64_t finger, float x, float y);
    void FingerMove(std::int64_t finger, float x, float y);
    void FingerUp(std::int64_t finger, float x, float y);
    // Cancels every live touch (the host calls it when the window loses focus).
    void CancelTouches();

    // Text input: on while a text field has the keyboard. The window's host starts and stops the
    // platform's text events (and a phone's on-screen keyboard) to match.
    static constexpr std::size_t kMaxInputBytes = 1024;
    void StartTextInput();
    void StopTextInput();
    bool textInputActive() const { return textInputActive_; }
    // Text input is on, or was on at some time in this frame.
    bool keyboardTakenByText() const { return textInputActive_ || textInputThisFrame_; }
    // Typed text as the platform delivers it (UTF-8); ignored while text input is off.
    void TextInput(std::string_view utf8);
    // This frame's typed text, with '\b' for Backspace and '\n' for Return.
    const std::string& inputString() const { return inputString_; }

    // Keys. KeyCode::None is never held.
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    // Any key or mouse button held / gone down this frame.
    bool anyKey() const;
    bool anyKeyDown() const;

    // Mouse. Out-of-range buttons read false.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Bottom-left origin pixels, z = 0.
    Vector3 mousePosition() const;
    // This frame's wheel movement; y > 0 forward, x > 0 to the right.
    Vector2 mouseScrollDelta() const { return scroll_; }

    // Touches in the order they began, including those ending this frame.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Throws GameError when index is not in [0, touchCount()).
    Touch GetTouch(int index) const;

private:
    // A key or button: held, its edges this frame, and a release deferred to the next frame.
    struct Switch {
        bool held = false;
        bool down = false;
        bool up = false;
        bool releasePending = false;
    };

    // Touches are keyed by where they come from (an SDL touch device, direct calls, the pointer).
    struct TouchKey {
        std::int64_t device = 0;
        std::int64_t finger = 0;
        bool operator==(const TouchKey&) const = default;
    };

    struct TouchRecord {
        TouchKey key;
        int fingerId = 0;
        Vector2 position;   // top-left origin
        Vector2 frameStart; // position at the start of this frame
        TouchPhase phase = TouchPhase::Began;
        bool endPending = false;
        TouchPhase endPhase = TouchPhase::Ended;
    };

    static void Press(Switch& s);
    static void Release(Switch& s);
    static void NewFrame(Switch& s);
    // Adds an editing character ('\b', '\n') to this frame's text, within its limit.
    void AppendEdit(char c);

    void MouseMove(float x, float y);
    void MousePress(int button);
    void MouseRelease(int button);
    void TouchDown(TouchKey key, Vector2 position);
    void TouchMove(TouchKey key, Vector2 position);
    void TouchEnd(TouchKey key, Vector2 position, TouchPhase phase);
    TouchRecord* FindLiveTouch(TouchKey key);
    int FreeFingerId() const;
    // The one place where top-left input becomes bottom-left output.
    Vector2 ToScreen(Vector2 topLeft) const;

    int screenWidth_ = 0;
    int screenHeight_ = 0;
    bool touchSupported_ = false;
    std::array<Switch, kKeyCodeCount> keys_{};
    std::array<Switch, kMouseButtonCount> buttons_{};
    Vector2 pointer_;   // top-left origin
    Vector2 scroll_;
    std::vector<TouchRecord> touches_;
    bool textInputActive_ = false;
    bool textInputThisFrame_ = false;
    std::string inputString_;
};
