/*
 * Holds what keys, mouse buttons, touches, wheel and typed text look like during one frame. SDL
 * events and direct calls feed the same switches and touch records, and the getters read them
 * without changing anything. BeginFrame has to run before a frame's input is applied: it clears
 * the one-frame edges and delivers the ends held back from the frame before. A press and release
 * within one frame are therefore spread over two, so that a reader polling once per frame sees
 * both. Positions are kept with a top-left origin and flipped when read.
 */
#include "platform/input/InputState.h"

#include "platform/base/GameError.h"
#include "platform/base/Utf8.h"

#include <cstring>
#include <limits>
#include <string>

namespace {

// Sources of touches that do not come from an SDL touch device. SDL device ids are
// non-negative or SDL_MOUSE_TOUCHID (-1), so these cannot collide with them.
constexpr std::int64_t kDirectDevice = std::numeric_limits<std::int64_t>::min();
// The device of the touch that the Pointer calls make, kept apart from kDirectDevice so that
// finger 0 of FingerDown is a different touch.
constexpr std::int64_t kPointerDevice = kDirectDevice + 1;

// SDL numbers buttons 1 left, 2 middle, 3 right; the game numbers them 0 left, 1 right, 2 middle.
int ButtonFromSdl(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// Also turns away the -1 that ButtonFromSdl gives for other buttons, so these are ignored and not
// used as an index.
bool ValidButton(int button)
{
    return button >= 0 && button < InputState::kMouseButtonCount;
}

bool IsEnded(TouchPhase phase)
{
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace

const char* TouchPhaseName(TouchPhase phase)
{
    switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
    }
    return "Unknown";
}

// SDL finger positions are scaled by this size, and the height also flips y for the getters.
void InputState::SetScreenSize(int width, int height)
{
    screenWidth_ = width;
    screenHeight_ = height;
}

void InputState::SetScreenHeight(int height)
{
    screenHeight_ = height;
}

void InputState::Press(Switch& s)
{
    // A second press while held gives no new down edge, but it cancels a waiting release: press,
    // release, press in one frame reads as one hold that goes on.
    if (s.held) {
        s.releasePending = false;
        return;
    }
    s.held = true;
    s.down = true;
}

void InputState::Release(Switch& s)
{
    // Without a press before it, a release gives no up edge.
    if (!s.held)
        return;
    // Released in its press frame: keep it held until the next frame so the press is seen.
    if (s.down) {
        s.releasePending = true;
        return;
    }
    s.held = false;
    s.up = true;
}

// The edges are cleared before a waiting release sets up again. Pressed and released in frame 1, a
// switch reads held and down there, up in frame 2, and idle in frame 3.
void InputState::NewFrame(Switch& s)
{
    s.down = false;
    s.up = false;
    if (s.releasePending) {
        s.releasePending = false;
        s.held = false;
        s.up = true;
    }
}

void InputState::BeginFrame()
{
    for (Switch& s : keys_)
        NewFrame(s);
    for (Switch& s : buttons_)
        NewFrame(s);
    scroll_ = Vector2();

    inputString_.clear();
    // StopTextInput leaves this flag alone, so a frame in which typing stops still counts as a
    // typing frame until here.
    textInputThisFrame_ = textInputActive_;

    // Must come before the loop: ends reported last frame go now, while those held back become
    // ended below and stay readable for this whole frame.
    std::erase_if(touches_, [](const TouchRecord& t) { return IsEnded(t.phase); });
    for (TouchRecord& t : touches_) {
        // Deltas are measured from here, so they cover the movement of one frame.
        t.frameStart = t.position;
        if (t.endPending) {
            t.endPending = false;
            t.phase = t.endPhase;
        } else {
            t.phase = TouchPhase::Stationary;
        }
    }
}

void InputState::ApplySdlEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
        if (event.key.repeat == 0)
            KeyDown(KeyCodeFromSdl(event.key.keysym.sym));
        // A held Backspace goes on deleting, as the platform repeats it.
        else if (textInputActive_ && KeyCodeFromSdl(event.key.keysym.sym) == KeyCode::Backspace)
            AppendEdit('\b');
        break;
    case SDL_TEXTINPUT:
        // The event's text is a zero-terminated UTF-8 array; a missing terminator ends at its size.
        TextInput(std::string_view(event.text.text, strnlen(event.text.text, sizeof(event.text.text))));
        break;
    case SDL_KEYUP:
        KeyUp(KeyCodeFromSdl(event.key.keysym.sym));
        break;
    case SDL_MOUSEMOTION:
        MouseMove(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
        // The position is taken first, so that the press is seen at the place of the click and not
        // at the last motion.
        MouseMove(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        MousePress(ButtonFromSdl(event.button.button));
        break;
    case SDL_MOUSEBUTTONUP:
        MouseMove(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        MouseRelease(ButtonFromSdl(event.button.button));
        break;
    case SDL_MOUSEWHEEL: {
        // SDL negates the values when the system's scrolling is flipped; the sign undoes that.
        // Several wheel events in a frame add up.
        const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        scroll_ += Vector2(event.wheel.preciseX * sign, event.wheel.preciseY * sign);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger ids are told apart per device, so the key needs both parts.
        const TouchKey key{event.tfinger.touchId, event.tfinger.fingerId};
        // SDL gives finger positions as fractions of the window: 0.5 on a width of 800 is pixel
        // 400.
        const Vector2 position(event.tfinger.x * static_cast<float>(screenWidth_),
                               event.tfinger.y * static_cast<float>(screenHeight_));
        if (event.type == SDL_FINGERDOWN)
            TouchDown(key, position);
        else if (event.type == SDL_FINGERMOTION)
            TouchMove(key, position);
        else
            TouchEnd(key, position, TouchPhase::Ended);
        break;
    }
    default:
        break;
    }
}

void InputState::MouseMove(float x, float y)
{
    pointer_ = Vector2(x, y);
}

void InputState::MousePress(int button)
{
    if (ValidButton(button))
        Press(buttons_[button]);
}

void InputState::MouseRelease(int button)
{
    if (ValidButton(button))
        Release(buttons_[button]);
}

void InputState::PointerMove(float x, float y)
{
    MouseMove(x, y);
    // Has no effect unless the touch is down, since TouchMove ignores a key without a live touch.
    if (touchSupported_)
        TouchMove({kPointerDevice, 0}, pointer_);
}

void InputState::PointerPress(int button)
{
    MousePress(button);
    // Button 0 alone acts as a finger. It lands at the stored pointer position, so a PointerMove
    // to the target has to come first.
    if (touchSupported_ && button == 0)
        TouchDown({kPointerDevice, 0}, pointer_);
}

void InputState::PointerRelease(int button)
{
    MouseRelease(button);
    if (touchSupported_ && button == 0)
        TouchEnd({kPointerDevice, 0}, pointer_, TouchPhase::Ended);
}

void InputState::Wheel(float dy)
{
    scroll_.y += dy;
}

void InputState::KeyDown(KeyCode key)
{
    if (key == KeyCode::None)
        return;
    // Read before Press, which sets held. Otherwise no press would look new and neither edit
    // character would be added.
    const bool wasHeld = keys_[static_cast<std::size_t>(key)].held;
    Press(keys_[static_cast<std::size_t>(key)]);
    if (textInputActive_ && !wasHeld) {
        if (key == KeyCode::Backspace)
            AppendEdit('\b');
        else if (key == KeyCode::Return)
            AppendEdit('\n');
    }
}

void InputState::StartTextInput()
{
    textInputActive_ = true;
    // Set at once, so that the current frame counts as a typing frame without waiting for
    // BeginFrame.
    textInputThisFrame_ = true;
}

void InputState::StopTextInput() { textInputActive_ = false; }

void InputState::AppendEdit(char c)
{
    // Once the frame's text has reached its limit, further edits are dropped.
    if (inputString_.size() < kMaxInputBytes)
        inputString_ += c;
}

void InputState::TextInput(std::string_view utf8)
{
    if (textInputActive_)
        Utf8::AppendTyped(inputString_, utf8, kMaxInputBytes);
}

void InputState::KeyUp(KeyCode key)
{
    if (key != KeyCode::None)
        Release(keys_[static_cast<std::size_t>(key)]);
}

void InputState::FingerDown(std::int64_t finger, float x, float y)
{
    TouchDown({kDirectDevice, finger}, Vector2(x, y));
}

void InputState::FingerMove(std::int64_t finger, float x, float y)
{
    TouchMove({kDirectDevice, finger}, Vector2(x, y));
}

void InputState::FingerUp(std::int64_t finger, float x, float y)
{
    TouchEnd({kDirectDevice, finger}, Vector2(x, y), TouchPhase::Ended);
}

void InputState::CancelTouches()
{
    // TouchEnd changes records in place and does not add or remove any, so the loop stays valid. A
    // touch that began this frame still reads Began now and Canceled in the next.
    for (TouchRecord& t : touches_) {
        if (!IsEnded(t.phase) && !t.endPending)
            TouchEnd(t.key, t.position, TouchPhase::Canceled);
    }
}

// A touch whose end is waiting is no longer live, so a finger lifted and put down again in one
// frame gets a second record. The pointer is good until touches_ next grows or shrinks.
InputState::TouchRecord* InputState::FindLiveTouch(TouchKey key)
{
    for (TouchRecord& t : touches_) {
        if (t.key == key && !IsEnded(t.phase) && !t.endPending)
            return &t;
    }
    return nullptr;
}

int InputState::FreeFingerId() const
{
    // Takes the lowest id not in use; with 0 and 2 taken it is 1. Ended touches still in the list
    // keep theirs, so no two touches in a frame share an id.
    for (int id = 0;; ++id) {
        bool used = false;
        for (const TouchRecord& t : touches_)
            used = used || t.fingerId == id;
        if (!used)
            return id;
    }
}

void InputState::TouchDown(TouchKey key, Vector2 position)
{
    // A repeated down for a live touch is ignored, position included.
    if (FindLiveTouch(key) != nullptr)
        return;
    TouchRecord t;
    t.key = key;
    t.fingerId = FreeFingerId();
    t.position = position;
    t.frameStart = position;
    t.phase = TouchPhase::Began;
    touches_.push_back(t);
}

void InputState::TouchMove(TouchKey key, Vector2 position)
{
    TouchRecord* t = FindLiveTouch(key);
    if (t == nullptr)
        return;
    t->position = position;
    // A new touch stays Began for its whole first frame even when it moves, so its start is not
    // missed; the movement still shows in its delta.
    if (t->phase != TouchPhase::Began)
        t->phase = TouchPhase::Moved;
}

void InputState::TouchEnd(TouchKey key, Vector2 position, TouchPhase phase)
{
    TouchRecord* t = FindLiveTouch(key);
    if (t == nullptr)
        return;
    t->position = position;
    // Ended in its first frame: report Began now and the end next frame.
    if (t->phase == TouchPhase::Began) {
        t->endPending = true;
        t->endPhase = phase;
    } else {
        t->phase = phase;
    }
}

bool InputState::GetKey(KeyCode key) const
{
    const auto i = static_cast<std::size_t>(key);
    // None and values beyond the table read as not held, before the array is touched.
    return key != KeyCode::None && i < kKeyCodeCount && keys_[i].held;
}

bool InputState::GetKeyDown(KeyCode key) const
{
    const auto i = static_cast<std::size_t>(key);
    return key != KeyCode::None && i < kKeyCodeCount && keys_[i].down;
}

bool InputState::GetKeyUp(KeyCode key) const
{
    const auto i = static_cast<std::size_t>(key);
    return key != KeyCode::None && i < kKeyCodeCount && keys_[i].up;
}

bool InputState::anyKey() const
{
    for (const Switch& s : keys_)
        if (s.held)
            return true;
    for (const Switch& s : buttons_)
        if (s.held)
            return true;
    return false;
}

bool InputState::anyKeyDown() const
{
    for (const Switch& s : keys_)
        if (s.down)
            return true;
    for (const Switch& s : buttons_)
        if (s.down)
            return true;
    return false;
}

bool InputState::GetMouseButton(int button) const
{
    return ValidButton(button) && buttons_[button].held;
}

bool InputState::GetMouseButtonDown(int button) const
{
    return ValidButton(button) && buttons_[button].down;
}

bool InputState::GetMouseButtonUp(int button) const
{
    return ValidButton(button) && buttons_[button].up;
}

Vector2 InputState::ToScreen(Vector2 topLeft) const
{
    // Turns a top-left origin into a bottom-left one: at a height of 600, y 100 becomes 500.
    return {topLeft.x, static_cast<float>(screenHeight_) - topLeft.y};
}

Vector3 InputState::mousePosition() const
{
    return Vector3(ToScreen(pointer_));
}

Touch InputState::GetTouch(int index) const
{
    // An index holds for the current frame only, as BeginFrame removes ended touches and the later
    // ones move up. To follow a finger across frames, compare fingerId.
    if (index < 0 || index >= touchCount()) {
        throw GameError("GetTouch: index " + std::to_string(index) + " out of range (touchCount " +
                        std::to_string(touchCount()) + ")");
    }
    const TouchRecord& t = touches_[static_cast<std::size_t>(index)];
    Touch touch;
    touch.fingerId = t.fingerId;
    touch.position = ToScreen(t.position);
    // A delta is a difference of two flipped points, so only its y changes sign.
    touch.deltaPosition = ToScreen(t.position) - ToScreen(t.frameStart);
    touch.phase = t.phase;
    return touch;
}
