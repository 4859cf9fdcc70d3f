/*
 * Turns each frame's device state into taps, double taps and pinches. OneFingerTapDiscovered runs
 * the mouse or the touch detector at most once per frame and keeps the answer. Both detectors
 * share the stored press point, the movement and the last release time, and carry isTouchingScreen
 * from press to release. A press sets the double-tap flag from the stored time; the release
 * decides whether the pointer travelled little enough for a tap. GetPinch stands apart and changes
 * no state.
 */
#include "core/input/TouchTapDetector.h"

#include "core/input/InputHandler.h"
#include "platform/base/GameError.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Camera.h"

#include <cmath>
#include <limits>
#include <string>

HUSH_REGISTER_COMPONENT(TouchTapDetector);

namespace {

// Minus infinity is infinitely far from any game time, so Within is false for it whatever finite
// window is set.
constexpr float kLongPast = -std::numeric_limits<float>::infinity();

// A screen point as a world point of the main camera at depth 0; the point itself without one.
Vector3 ScreenToWorld(Vector2 screen)
{
    const Vector3 p(screen.x, screen.y, 0.0f);
    Camera* camera = Camera::main();
    return camera ? camera->ScreenToWorldPoint(p) : p;
}

bool Within(float storedTime, float now, float window) { return std::fabs(storedTime - now) < window; }

} // namespace

TouchTapDetector::TouchTapDetector() { readyForDoubleTap.push_back(kLongPast); }

void TouchTapDetector::Describe(FieldTable<TouchTapDetector>& t)
{
    t.Field("isInteractionPossible", &TouchTapDetector::isInteractionPossible);
    t.Field("maxDoubleTapBreak", &TouchTapDetector::maxDoubleTapBreak, ContentRanges::kSeconds);
    t.Field("mouseMinDragSqrM", &TouchTapDetector::mouseMinDragSqrM);
    t.Field("iOSMaxDoubleTapBreak", &TouchTapDetector::iOSMaxDoubleTapBreak, ContentRanges::kSeconds);
    t.Field("iOSMinDragSqrM", &TouchTapDetector::iOSMinDragSqrM);
    t.Field("iOSMinPinchDiff", &TouchTapDetector::iOSMinPinchDiff);
}

float TouchTapDetector::LastReleaseTime() const
{
    return readyForDoubleTap.empty() ? kLongPast : readyForDoubleTap.front();
}

void TouchTapDetector::StoreReleaseTime(float time)
{
    if (readyForDoubleTap.empty())
        readyForDoubleTap.push_back(time);
    else
        readyForDoubleTap.front() = time;
}

bool TouchTapDetector::OneFingerTapDiscovered()
{
    const long long frame = Time::frameCount();
    // The detectors change state when they run, so a second run in one frame would miss the
    // release that the first had already consumed. Later callers get the kept answer, even if
    // isInteractionPossible changed in between.
    if (frame == tapFrame_) return tapInFrame_;
    tapFrame_ = frame;
    tapInFrame_ = false;
    if (!isInteractionPossible) return false;
    if (Application::isMobilePlatform()) {
        const int touches = Input::touchCount();
        if (touches == 1) {
            tapInFrame_ = TapDiscoveredScreen();
        } else if (touches > 1) {
            // A second finger spoils the press: the finger left behind must not end in a tap.
            startVecs.clear();
            dragVecs.clear();
            isTouchingScreen = true;
        }
    } else {
        tapInFrame_ = TapDiscoveredMouse();
    }
    return tapInFrame_;
}

bool TouchTapDetector::TapDiscoveredMouse()
{
    const bool held = InputHandler::LeftMouseButtonDown();
    const Vector2 pointer = InputHandler::MousePosInScreenCoordinates();
    const float now = Time::time();
    // isTouchingScreen still holds the state of the previous run, so a held button here is a new
    // press and a free one means idle.
    if (!isTouchingScreen) {
        if (!held) return false;
        isTouchingScreen = true;
        if (startVecs.empty()) {
            startVecs.push_back(pointer);
            dragVecs.assign(1, Vector2(0.0f, 0.0f));
        }
        if (Within(LastReleaseTime(), now, maxDoubleTapBreak)) {
            doubleTapDiscovered = true;
        } else {
            StoreReleaseTime(kLongPast);
            doubleTapDiscovered = false;
        }
        dragVecs.assign(1, pointer - startVecs.front());
        return false;
    }
    if (held) {
        if (!startVecs.empty()) dragVecs.assign(1, pointer - startVecs.front());
        return false;
    }
    isTouchingScreen = false;
    // Without a stored press point there is no travel to measure; the last release time is then
    // left as it was.
    if (startVecs.empty()) return false;
    // The travel is measured up to the release point: a pointer that moved only in the frame of
    // the release still travelled.
    const Vector2 moved = pointer - startVecs.front();
    startVecs.clear();
    dragVecs.clear();
    StoreReleaseTime(now);
    // With the default limit of 5, a travel of (2, 0) gives 4 and is a tap, while (2, 1) gives 5
    // and is not.
    return moved.sqrMagnitude() < mouseMinDragSqrM;
}

bool TouchTapDetector::TapDiscoveredScreen()
{
    try {
        return TapDiscoveredScreenInner();
    } catch (const std::exception& e) {
        const Touch touch = Input::GetTouch(0);
        // The counts are read after the failure, so they show how far the inner call had got with
        // its state.
        throw GameError(std::string("touch.phase ") + TouchPhaseName(touch.phase) + " startVecs.Count " +
                            std::to_string(startVecs.size()) + " dragVecs " + std::to_string(dragVecs.size()) +
                            " doubleTapDiscovered " + (doubleTapDiscovered ? "True" : "False"),
                        e);
    }
}

bool TouchTapDetector::TapDiscoveredScreenInner()
{
    const Touch touch = Input::GetTouch(0);
    const float now = Time::time();
    const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    isTouchingScreen = true;
    if (touch.phase == TouchPhase::Began) {
        startVecs.assign(1, touch.position);
        dragVecs.assign(1, Vector2(0.0f, 0.0f));
        if (Within(LastReleaseTime(), now, iOSMaxDoubleTapBreak)) {
            StoreReleaseTime(kLongPast);
            doubleTapDiscovered = true;
        } else {
            // The press time stands in here until the release below overwrites it.
            StoreReleaseTime(now);
            doubleTapDiscovered = false;
        }
    }
    if (startVecs.empty()) {
        // A finger whose press was spoilt by a second one still leaves the screen.
        if (ended) isTouchingScreen = false;
        return false;
    }
    dragVecs.assign(1, touch.position - startVecs.front());
    if (!ended) return false;
    // Both points are converted at the release with the same camera, so a camera that moved during
    // the press adds no travel. The limit is in world units, so the zoom decides how many pixels a
    // finger may slide.
    const Vector3 release = ScreenToWorld(touch.position);
    const Vector3 press = ScreenToWorld(startVecs.front());
    startVecs.clear();
    dragVecs.clear();
    isTouchingScreen = false;
    StoreReleaseTime(now);
    return (release - press).sqrMagnitude() < iOSMinDragSqrM;
}

void TouchTapDetector::ResetDoubleTap()
{
    StoreReleaseTime(kLongPast);
    doubleTapDiscovered = false;
}

TouchTapDetector::TwoFingerMove TouchTapDetector::GetPinch()
{
    const Vector2 wheel = Input::mouseScrollDelta();
    // A turned wheel settles the answer alone: with the pointer outside the screen the result is
    // None and the touches are not looked at.
    if (wheel.y != 0.0f) {
        const Vector2 p = InputHandler::MousePosInScreenCoordinates();
        const bool inside = p.x > 0.0f && p.x < static_cast<float>(Screen::width()) && p.y > 0.0f &&
                            p.y < static_cast<float>(Screen::height());
        if (!inside) return TwoFingerMove::None;
        return wheel.y > 0.0f ? TwoFingerMove::MoveIn : TwoFingerMove::MoveOut;
    }
    if (Input::touchCount() == 2) {
        const Touch t0 = Input::GetTouch(0);
        const Touch t1 = Input::GetTouch(1);
        const float before = ((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition)).sqrMagnitude();
        const float after = (t0.position - t1.position).sqrMagnitude();
        // Positive when the fingers closed. From 300 to 200 pixels apart gives 90000 - 40000 =
        // 50000, above the default 15000, so MoveOut; the reverse gives -50000 and MoveIn.
        const float a = before - after;
        if (a > iOSMinPinchDiff) return TwoFingerMove::MoveOut;
        if (a < -iOSMinPinchDiff) return TwoFingerMove::MoveIn;
    }
    return TwoFingerMove::None;
}
