/*
 * Feeds synthetic input into one InputState and checks what a game could read from it frame by
 * frame. Input arrives either as SDL events through ApplySdlEvent or through direct calls such as
 * KeyDown, PointerPress and FingerDown, and NextFrame marks the border between frames. Down and up
 * edges, wheel movement, typed text and touch deltas belong to a single frame, so the order of
 * NextFrame, input and query decides each result. Positions go in with a top-left origin and are
 * read back with a bottom-left one, on a screen of 800 by 600.
 */
#include "platform/input/InputState.h"

#include "platform/base/GameError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class InputStateTest : public ::testing::Test {
protected:
    void SetUp() override { input.SetScreenSize(800, 600); }

    void NextFrame() { input.BeginFrame(); }

    // Value-initialising the event zeroes the fields a test does not set. A nonzero repeat marks
    // the key-down as one sent because the key is still held.
    SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }

    SDL_Event Button(Uint32 type, Uint8 button, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }

    // SDL gives finger positions as fractions of the window, so x and y run from 0 to 1 here,
    // while FingerDown and FingerUp are called with pixels.
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    InputState input;
};

} // namespace

TEST_F(InputStateTest, KeyGoesDownHeldThenUpAcrossFrames)
{
    NextFrame();
    input.ApplySdlEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
    EXPECT_TRUE(input.anyKey());
    EXPECT_TRUE(input.anyKeyDown());

    NextFrame();
    input.ApplySdlEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1)); // auto-repeat is not a new press
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
    EXPECT_FALSE(input.anyKeyDown());

    NextFrame();
    input.ApplySdlEvent(Key(SDL_KEYUP, SDLK_ESCAPE));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
    // The key already reads as not held in the frame that reports its release, so GetKey and
    // GetKeyUp are not true together here.
    EXPECT_FALSE(input.GetKey(KeyCode::Escape));
    EXPECT_FALSE(input.anyKey());

    NextFrame();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(input.GetKey(KeyCode::None));
}

// A release that comes in the same frame as its press is held back until the next BeginFrame.
// Otherwise a game that polls once a frame would miss a quick press or see the key go down without
// ever being held.
TEST_F(InputStateTest, PressAndReleaseInOneFrameAreSeenOverTwoFrames)
{
    NextFrame();
    input.KeyDown(KeyCode::T);
    input.KeyUp(KeyCode::T);
    input.PointerPress(0);
    input.PointerRelease(0);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::T));
    EXPECT_TRUE(input.GetKey(KeyCode::T));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::T));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));

    NextFrame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::T));
    EXPECT_FALSE(input.GetKey(KeyCode::T));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::T));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));

    NextFrame();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::T));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST_F(InputStateTest, PressAgainAfterSameFrameReleaseKeepsTheKeyHeld)
{
    NextFrame();
    input.KeyDown(KeyCode::Z);
    input.KeyUp(KeyCode::Z);
    // The second press cancels the release that was waiting for the next frame. If it stayed
    // pending, the key would read as up while it is physically down.
    input.KeyDown(KeyCode::Z);
    NextFrame();
    EXPECT_TRUE(input.GetKey(KeyCode::Z));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Z));
}

TEST_F(InputStateTest, SdlButtonsMapToGameNumbersAndFlipY)
{
    NextFrame();
    // SDL numbers the middle button 2 and the right button 3, while the game reads right as 1 and
    // middle as 2, so the two must be swapped and not just shifted by one.
    input.ApplySdlEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 50));
    input.ApplySdlEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 100, 50));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButtonDown(2));
    // Button numbers with no button behind them read as not held and raise no error.
    EXPECT_FALSE(input.GetMouseButton(3));
    EXPECT_FALSE(input.GetMouseButton(-1));
    // The y axis is flipped against the screen height: 600 - 50 = 550.
    EXPECT_EQ(input.mousePosition(), Vector3(100, 550, 0));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 0;
    motion.motion.y = 600;
    input.ApplySdlEvent(motion);
    EXPECT_EQ(input.mousePosition(), Vector3(0, 0, 0));

    input.PointerMove(800, 0);
    EXPECT_EQ(input.mousePosition(), Vector3(800, 600, 0));
    // The flip follows the screen height when it changes.
    input.SetScreenHeight(1000);
    // The same pointer now reads 1000 - 0 = 1000, so the flip has to be worked out from the
    // top-left position and the current height. A flipped value stored at the time of the move
    // would still say 600.
    EXPECT_EQ(input.mousePosition(), Vector3(800, 1000, 0));
}

TEST_F(InputStateTest, WheelCountsForItsFrameOnly)
{
    NextFrame();
    input.Wheel(1.0f);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2.0f;
    // A flipped wheel has its sign reversed, and movements within a frame add up: 1 from the
    // direct call and -2 from this event give -1.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    input.ApplySdlEvent(wheel);
    EXPECT_EQ(input.mouseScrollDelta(), Vector2(0, -1));

    NextFrame();
    EXPECT_EQ(input.mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputStateTest, TouchPhasesPositionsAndDeltas)
{
    NextFrame();
    input.ApplySdlEvent(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    ASSERT_EQ(input.touchCount(), 1);
    Touch t = input.GetTouch(0);
    // The game sees small ids handed out from 0, not SDL's own finger id of 42.
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vector2(400, 300));

    NextFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.ApplySdlEvent(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.25f));
    t = input.GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // A quarter of the way down is 150 pixels from the top, which reads as 600 - 150 = 450. The
    // touch was at 300, hence the delta of +150 below.
    EXPECT_EQ(t.position, Vector2(400, 450));
    EXPECT_EQ(t.deltaPosition, Vector2(0, 150)); // moved up the screen

    NextFrame();
    // The delta is cleared by the new frame even though no event has arrived for the finger.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(0, 0));
    input.ApplySdlEvent(Finger(SDL_FINGERUP, 42, 0.5f, 0.25f));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

    NextFrame();
    // An ended touch stays listed for the frame that reports it and is dropped by the next
    // BeginFrame. Index 0 is then out of range, which GetTouch answers with an exception.
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_THROW(input.GetTouch(0), GameError);
}

TEST_F(InputStateTest, OneFrameTouchReportsBeganThenEndedAndFreesItsId)
{
    NextFrame();
    input.FingerDown(7, 10, 10);
    input.FingerDown(8, 20, 20);
    // Finger 7 lifts in the frame it landed, so its end is put off to the next frame and it still
    // reads as Began below.
    input.FingerUp(7, 10, 10);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);

    NextFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
    // Id 0 is still reported this frame, so a new finger cannot take it yet.
    input.FingerDown(9, 30, 30);
    EXPECT_EQ(input.GetTouch(2).fingerId, 2);

    NextFrame();
    // Finger 7 is gone and fingers 8 and 9 remain with ids 1 and 2. The next finger takes the free
    // id 0 but is appended at index 2, so an index into the touches must not be used as a finger
    // id.
    ASSERT_EQ(input.touchCount(), 2);
    input.FingerDown(10, 40, 40);
    EXPECT_EQ(input.GetTouch(2).fingerId, 0);
}

TEST_F(InputStateTest, CancelledTouchesAreReportedOnceThenRemoved)
{
    NextFrame();
    input.FingerDown(1, 10, 10);
    NextFrame();
    // Cancelling marks the touch and leaves it in the list, so the game gets one frame in which to
    // see that the gesture was broken off.
    input.CancelTouches();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    NextFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputStateTest, ScriptedPointerDrivesATouchOnTouchDevices)
{
    // With touch support on, the left button of the scripted pointer also acts as a finger, and
    // the mouse queries keep working beside it.
    input.SetTouchSupported(true);
    NextFrame();
    input.PointerMove(100, 100);
    input.PointerPress(0);
    input.PointerPress(1); // only the left button is a finger
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(100, 500));
    NextFrame();
    input.PointerMove(110, 100);
    input.PointerRelease(0);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // The move from 100 to 110 shows up in the ended touch, so a last movement in the release
    // frame is not lost.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(10, 0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));

    input.SetTouchSupported(false);
    NextFrame();
    input.PointerPress(0);
    EXPECT_EQ(input.touchCount(), 0);
}

namespace {

SDL_Event TextEvent(const std::string& bytes)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // At most one byte less than the buffer is copied, so the zeroed event keeps its terminator.
    // Longer text is cut off without notice.
    std::copy_n(bytes.begin(), std::min(bytes.size(), sizeof(e.text.text) - 1), e.text.text);
    return e;
}

} // namespace

TEST_F(InputStateTest, TypedTextKeepsWholeCharactersOnlyWhileTextInputIsOn)
{
    input.ApplySdlEvent(TextEvent("off"));
    input.KeyDown(KeyCode::Backspace);
    EXPECT_EQ(input.inputString(), "") << "nothing is typed while no field has the keyboard";
    NextFrame();
    input.KeyUp(KeyCode::Backspace);
    input.StartTextInput();
    // Some literals are split in two because a hex escape takes in every hex digit after it:
    // "\xffb" would be read as one oversized value.
    const struct {
        const char* bytes;
        const char* kept;
    } cases[] = {
        {"ab c", "ab c"},
        {"caf\xc3\xa9 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xf0\x9f\x98\x80"},
        {"a\xff" "b\x80" "c", "abc"},                 // stray bytes
        {"\xc0\xaf" "d\xe0\x80\xaf", "d"},            // overlong forms
        {"e\xed\xa0\x80" "f\xf4\x90\x80\x80", "ef"},  // a surrogate, a value past U+10FFFF
        {"g\xe2\x82", "g"},                           // a cut sequence
        {"\th\n\x1b\x7f" "i\xc2\x85", "hi"},          // control characters, C1 among them
    };
    for (const auto& c : cases) {
        // Text collects over a frame, so each case needs a frame of its own or it would also see
        // the text of the case before it.
        NextFrame();
        input.ApplySdlEvent(TextEvent(c.bytes));
        EXPECT_EQ(input.inputString(), c.kept) << c.bytes;
    }

    // Backspace (pressed, and repeated while held) and Return come in order with the words.
    NextFrame();
    input.ApplySdlEvent(TextEvent("ab"));
    input.ApplySdlEvent(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    input.ApplySdlEvent(Key(SDL_KEYDOWN, SDLK_BACKSPACE, 1));
    input.ApplySdlEvent(TextEvent("c"));
    input.ApplySdlEvent(Key(SDL_KEYDOWN, SDLK_RETURN));
    // The press and the repeat add one backspace each, although a repeat does not count as a new
    // press for GetKeyDown.
    EXPECT_EQ(input.inputString(), "ab\b\bc\n");

    // A flood in one frame stops at the limit, at a whole character.
    NextFrame();
    // This offers 200 times 6 bytes, 1200 in all. The exact match below holds only while the limit
    // is even and no more than 1200, as each character takes two bytes.
    for (int i = 0; i < 200; ++i) input.TextInput("\xc3\xa9\xc3\xa9\xc3\xa9");
    EXPECT_EQ(input.inputString().size(), InputState::kMaxInputBytes);
    NextFrame();
    // One byte is left after the x's and the last character needs two, so it is dropped whole.
    input.TextInput(std::string(InputState::kMaxInputBytes - 1, 'x') + "\xc3\xa9");
    EXPECT_EQ(input.inputString(), std::string(InputState::kMaxInputBytes - 1, 'x'));

    // The keyboard stays the field's for the rest of the frame in which text input stops.
    input.StopTextInput();
    // Stopping refuses new text at once but keeps what was typed this frame, and the keyboard is
    // handed back only by the next BeginFrame.
    EXPECT_TRUE(input.keyboardTakenByText());
    input.TextInput("late");
    EXPECT_EQ(input.inputString(), std::string(InputState::kMaxInputBytes - 1, 'x'));
    NextFrame();
    EXPECT_FALSE(input.keyboardTakenByText());
}
