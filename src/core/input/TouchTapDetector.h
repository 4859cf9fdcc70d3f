#pragma once

// Finds one-finger taps, double taps and two-finger pinches in a level scene: from touches on
// phones, from the mouse (through InputHandler) elsewhere. One lives on the level manager's object
// for the scene's life. Its state runs idle -> pressed (button or finger down) -> released (tap or
// no tap) -> idle; doubleTapDiscovered is decided at each press and kept until the next press or
// ResetDoubleTap. The time of the last release starts long past (minus infinity), so no early press
// of a run is the second of a double tap.

#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <vector>

class TouchTapDetector : public Behaviour {
public:
    enum class TwoFingerMove { MoveIn = 0, MoveOut = 1, None = 2 };

    std::vector<Vector2> startVecs;        // press position of the current press (at most one)
    std::vector<Vector2> dragVecs;         // movement since the press (one entry while pressed)
    std::vector<float> readyForDoubleTap;  // one entry: the game time of the last release
    bool isInteractionPossible = true;
    bool doubleTapDiscovered = false;
    bool isTouchingScreen = false;
    float maxDoubleTapBreak = 0.3f;        // mouse: seconds from a release to a double-tap press
    float mouseMinDragSqrM = 5.0f;         // mouse: squared screen pixels a tap may travel (exclusive)
    float iOSMaxDoubleTapBreak = 0.2f;     // touch: the double-tap window, seconds
    float iOSMinDragSqrM = 1.0f;           // touch: squared world units a tap may travel (exclusive)
    float iOSMinPinchDiff = 15000.0f;      // two fingers: squared-distance change that is a pinch

    TouchTapDetector();

    // True in the frame in which a one-finger tap ended; false whenever isInteractionPossible is
    // false. Phones look only while exactly one touch is down, other platforms use the mouse. The
    // result is worked out once per frame: every caller in a frame gets the same answer.
    bool OneFingerTapDiscovered();
    // The mouse detector; stateful, one call per frame.
    bool TapDiscoveredMouse();
    // The touch detector, for exactly one touch down; stateful, one call per frame. A failure
    // inside is raised again as a GameError naming the touch phase and the stored counts.
    bool TapDiscoveredScreen();
    // The next press is no double tap.
    void ResetDoubleTap();
    // This frame's zoom gesture: the wheel while the pointer is strictly inside the screen, else
    // two fingers closing (MoveOut) or spreading (MoveIn) by more than iOSMinPinchDiff.
    TwoFingerMove GetPinch();
    bool PinchOutDiscovered() { return GetPinch() == TwoFingerMove::MoveOut; }
    bool PinchInDiscovered() { return GetPinch() == TwoFingerMove::MoveIn; }

    // The game time of the last release (minus infinity when none).
    float LastReleaseTime() const;

    static void Describe(FieldTable<TouchTapDetector>& t);

private:
    bool TapDiscoveredScreenInner();
    void StoreReleaseTime(float time);

    long long tapFrame_ = -1;
    bool tapInFrame_ = false;
};
