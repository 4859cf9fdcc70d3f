/*
 * Drives a TouchTapDetector through scripted frames and checks its taps, double taps and zoom
 * gestures for mouse and touch input. The fixture starts with the mouse; UsePhone, called first in
 * a test, moves it to touch. Step plays one frame and returns the tap answer, Click joins a press
 * and a release from two of them, and double taps and pinches are then read from the detector
 * itself. Game time is set by hand, so the tests choose the gaps between taps.
 */
#include "core/input/InputHandler.h"
#include "core/input/TouchTapDetector.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

namespace {

// A detector driven frame by frame by hand: each Step starts the engine's input frame at a game
// time, applies the given input and asks the detector once, as the user input manager does.
class DetectorTest : public ::testing::Test {
protected:
    DetectorTest()
    {
        InputHandler::ResetForTests();
        engine.input().SetScreenSize(1280, 720);
        detector = GameObject::Create("LevelManager")->AddComponent<TouchTapDetector>();
    }
    ~DetectorTest() override { InputHandler::ResetForTests(); }

    // The screen size is read back from the profile, so the profile has to be set first. The
    // camera supplies the scale between pixels and world units in which touch travel is measured.
    void UsePhone()
    {
        DeviceProfile phone;
        ASSERT_TRUE(DeviceProfile::Named("phone", phone));
        phone.family = PlatformFamily::Android;
        engine.screen().SetProfile(phone);
        engine.input().SetScreenSize(engine.screen().width(), engine.screen().height());
        GameObject* cameraObject = GameObject::Create("MainCamera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Camera>()->orthographicSize = 5.0f;
    }

    template <class F>
    bool Step(float time, F&& apply)
    {
        engine.input().BeginFrame();
        engine.time().time = time;
        ++engine.time().frameCount;
        apply(engine.input());
        return detector->OneFingerTapDiscovered();
    }
    bool Step(float time)
    {
        return Step(time, [](InputState&) {});
    }

    // A click: press at (x, y), release one frame later at (x + dx, y + dy). True when it was a tap.
    bool Click(float time, float x, float y, float dx = 0.0f, float dy = 0.0f)
    {
        const bool atPress = Step(time, [&](InputState& in) {
            in.PointerMove(x, y);
            in.PointerPress(0);
        });
        EXPECT_FALSE(atPress);
        return Step(time + kFrame, [&](InputState& in) {
            in.PointerMove(x + dx, y + dy);
            in.PointerRelease(0);
        });
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    Engine engine;
    TouchTapDetector* detector = nullptr;
};

TEST_F(DetectorTest, AClickIsATapWhileItTravelsLessThanFiveSquarePixels)
{
    struct Case {
        float dx, dy;
        bool tap;
    };
    // Travel is compared as a squared distance and the limit itself is excluded: (2, 0) gives 4
    // and is a tap, (2, 1) gives exactly 5 and is not.
    const Case cases[] = {{0, 0, true}, {2, 0, true}, {0, -2, true}, {1, 1, true}, {3, 0, false}, {2, 1, false}, {0, 40, false}};
    float time = 1.0f;
    for (const Case& c : cases) {
        EXPECT_EQ(Click(time, 400.0f, 300.0f, c.dx, c.dy), c.tap) << "moved " << c.dx << ", " << c.dy;
        EXPECT_FALSE(detector->isTouchingScreen);
        time += 1.0f;
    }
}

TEST_F(DetectorTest, TheTravelOfADragCountsFromThePressNotFromTheLastFrame)
{
    Step(1.0f, [](InputState& in) {
        in.PointerMove(100, 100);
        in.PointerPress(0);
    });
    Step(1.1f, [](InputState& in) { in.PointerMove(140, 100); });
    // The last frame moves the pointer by only 1 pixel, which alone would pass as a tap. From the
    // press at 100 it has moved 41, or 1681 squared, so the release is no tap.
    EXPECT_FALSE(Step(1.2f, [](InputState& in) {
        in.PointerMove(141, 100);
        in.PointerRelease(0);
    }));
}

TEST_F(DetectorTest, ASecondPressLessThanThreeTenthsAfterTheReleaseIsADoubleTap)
{
    struct Case {
        float gap;
        bool doubleTap;
    };
    const Case cases[] = {{0.1f, true}, {0.29f, true}, {0.31f, false}, {1.0f, false}};
    float time = 10.0f;
    for (const Case& c : cases) {
        ASSERT_TRUE(Click(time, 200, 200));
        // The gap runs from the release, which Click makes one frame after its press, so that
        // frame is added first.
        const float release = time + kFrame;
        EXPECT_TRUE(Click(release + c.gap, 200, 200)) << c.gap;
        // Both clicks are taps whatever the gap; only this flag tells the cases apart, and it
        // still holds after the second release.
        EXPECT_EQ(detector->doubleTapDiscovered, c.doubleTap) << "gap " << c.gap;
        time += 5.0f;
    }
}

TEST_F(DetectorTest, NoEarlyPressOfARunNorOneAfterAResetIsADoubleTap)
{
    // The first press of a run, whatever its time, has no release before it.
    for (float time : {0.0f, 0.1f, 0.29f, 0.45f}) {
        // Each time gets a new detector, since a click on a shared one would leave a release
        // behind. Times below 0.3 would pass for double taps if a missing release counted as one
        // at time 0.
        detector = GameObject::Create("Fresh")->AddComponent<TouchTapDetector>();
        Click(time, 50, 50);
        EXPECT_FALSE(detector->doubleTapDiscovered) << time;
    }
    // After a reset the next press is none either, even close to the game time 0.3.
    Click(0.1f, 50, 50);
    detector->ResetDoubleTap();
    // This press comes about 0.13 after the release at 0.117, so without the reset it would be a
    // double tap.
    Click(0.25f, 50, 50);
    EXPECT_FALSE(detector->doubleTapDiscovered);
    // The reset holds for one press: a press soon after the next release is a double tap again.
    Click(0.30f, 50, 50);
    EXPECT_TRUE(detector->doubleTapDiscovered);
}

TEST_F(DetectorTest, EveryCallerInAFrameGetsTheSameAnswer)
{
    Step(1.0f, [](InputState& in) {
        in.PointerMove(10, 10);
        in.PointerPress(0);
    });
    EXPECT_TRUE(Step(1.1f, [](InputState& in) { in.PointerRelease(0); }));
    // Asking does not use the tap up: it holds for the rest of the frame and is gone in the next
    // one, even without new input.
    EXPECT_TRUE(detector->OneFingerTapDiscovered());
    EXPECT_FALSE(Step(1.2f));
    EXPECT_FALSE(detector->OneFingerTapDiscovered());
}

TEST_F(DetectorTest, NoTapIsFoundWhileInteractionIsImpossible)
{
    detector->isInteractionPossible = false;
    EXPECT_FALSE(Click(1.0f, 10, 10));
}

TEST_F(DetectorTest, ATouchIsATapWhileItStaysWithinOneWorldUnit)
{
    UsePhone();
    const float unit = Camera::main()->PixelsPerUnit();
    struct Case {
        float units;
        bool cancel;
        bool tap;
    };
    // Distances are in world units, so the limit does not depend on the phone's resolution. A
    // cancelled touch is judged like a lifted one: a tap in place, none after 1.1 units.
    const Case cases[] = {{0, false, true}, {0.9f, false, true}, {1.1f, false, false}, {0, true, true}, {1.1f, true, false}};
    float time = 1.0f;
    for (const Case& c : cases) {
        const float x = 300 + c.units * unit;
        EXPECT_FALSE(Step(time, [](InputState& in) { in.FingerDown(1, 300, 300); }));
        EXPECT_TRUE(detector->isTouchingScreen);
        const bool tap = Step(time + kFrame, [&](InputState& in) {
            // The move arrives in the same frame as the end of the touch, so travel made in that
            // last frame has to count too.
            in.FingerMove(1, x, 300);
            if (c.cancel)
                in.CancelTouches();
            else
                in.FingerUp(1, x, 300);
        });
        EXPECT_EQ(tap, c.tap) << "moved " << c.units << (c.cancel ? " cancelled" : "");
        EXPECT_FALSE(detector->isTouchingScreen);
        Step(time + 2 * kFrame); // the ended touch leaves the list
        time += 1.0f;
    }
}

TEST_F(DetectorTest, TwoFingersNeverMakeAOneFingerTap)
{
    UsePhone();
    // Both lift together.
    Step(1.0f, [](InputState& in) {
        in.FingerDown(1, 300, 300);
        in.FingerDown(2, 600, 300);
    });
    EXPECT_FALSE(Step(1.1f, [](InputState& in) {
        in.FingerUp(1, 300, 300);
        in.FingerUp(2, 600, 300);
    }));
    Step(1.2f);
    // One lifts first; the other, left alone on the screen, ends in place.
    Step(2.0f, [](InputState& in) { in.FingerDown(1, 300, 300); });
    Step(2.1f, [](InputState& in) { in.FingerDown(2, 600, 300); });
    Step(2.2f, [](InputState& in) { in.FingerUp(2, 600, 300); });
    // By this frame the second finger has left the touch list and the first is alone, yet its lift
    // in place must not count as a tap.
    Step(2.3f);
    EXPECT_FALSE(Step(2.4f, [](InputState& in) { in.FingerUp(1, 300, 300); }));
    EXPECT_FALSE(detector->isTouchingScreen);
    // A later single finger taps again.
    Step(3.0f);
    Step(3.1f, [](InputState& in) { in.FingerDown(1, 300, 300); });
    EXPECT_TRUE(Step(3.2f, [](InputState& in) { in.FingerUp(1, 300, 300); }));
}

TEST_F(DetectorTest, ATouchDoubleTapNeedsLessThanTwoTenths)
{
    UsePhone();
    struct Case {
        float gap;
        bool doubleTap;
    };
    // A gap of 0.25 would still be a double tap with the mouse, whose window is 0.3.
    const Case cases[] = {{0.15f, true}, {0.25f, false}};
    float time = 1.0f;
    for (const Case& c : cases) {
        Step(time, [](InputState& in) { in.FingerDown(1, 300, 300); });
        Step(time + kFrame, [](InputState& in) { in.FingerUp(1, 300, 300); });
        const float release = time + kFrame;
        Step(release + c.gap, [](InputState& in) { in.FingerDown(1, 300, 300); });
        // The flag is already set in the frame of the second press, before that finger lifts.
        EXPECT_EQ(detector->doubleTapDiscovered, c.doubleTap) << c.gap;
        Step(release + c.gap + kFrame, [](InputState& in) { in.FingerUp(1, 300, 300); });
        time += 5.0f;
    }
}

TEST_F(DetectorTest, PinchesAndTheWheelGiveTheZoomGesture)
{
    using Move = TouchTapDetector::TwoFingerMove;
    UsePhone();
    struct Case {
        float leftTo, rightTo; // from 500 and 780 (280 px apart, 78400 px squared)
        Move move;
    };
    // Closing fingers give MoveOut and opening ones MoveIn. The change in squared distance must
    // pass a threshold: 5500 is ignored, 38400 is enough.
    const Case cases[] = {
        {540, 740, Move::MoveOut}, // 200 apart: closer by 38400
        {505, 775, Move::None},    // 270 apart: closer by 5500
        {440, 840, Move::MoveIn},  // 400 apart: wider by 81600
        {500, 780, Move::None},
    };
    for (const Case& c : cases) {
        Step(1.0f, [](InputState& in) {
            in.FingerDown(1, 500, 300);
            in.FingerDown(2, 780, 300);
        });
        Step(1.1f, [&](InputState& in) {
            in.FingerMove(1, c.leftTo, 300);
            in.FingerMove(2, c.rightTo, 300);
        });
        EXPECT_EQ(detector->GetPinch(), c.move) << c.leftTo << " " << c.rightTo;
        Step(1.2f, [&](InputState& in) {
            in.FingerUp(1, c.leftTo, 300);
            in.FingerUp(2, c.rightTo, 300);
        });
        // An empty frame clears the ended touches before the next case uses ids 1 and 2 again.
        Step(1.3f);
    }
    // The wheel counts only while the pointer lies strictly inside the screen.
    Step(2.0f, [](InputState& in) {
        in.PointerMove(400, 300);
        in.Wheel(1);
    });
    // The phone profile is still set, so the wheel works beside touch; a positive turn matches
    // opening fingers.
    EXPECT_EQ(detector->GetPinch(), Move::MoveIn);
    Step(2.1f, [](InputState& in) { in.Wheel(-1); });
    EXPECT_TRUE(detector->PinchOutDiscovered());
    Step(2.2f, [](InputState& in) {
        in.PointerMove(-5, 300);
        in.Wheel(-1);
    });
    EXPECT_EQ(detector->GetPinch(), Move::None);
}

} // namespace
