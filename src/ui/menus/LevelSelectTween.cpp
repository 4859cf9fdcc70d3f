/*
 * Drives a float linearly over game time as a routine on the caller's component. Alpha and Scale
 * read their start value from the target, wrap a handle to it in the apply step and leave the rest
 * to Value, which first stops the tween in the given handle.
 */
#include "ui/menus/LevelSelectTween.h"

#include "platform/base/Handle.h"
#include "platform/engine/Time.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace LevelSelectTween {

namespace {

// One tween's course. Its routine is a member that keeps its course alive through its argument: a
// free coroutine function of this shape does not build with clang 14 under the fuzzing build's
// sanitizers.
struct Course {
    float from, to, duration;
    Apply apply;
    Done done;
    Routine Run(std::shared_ptr<Course> keep);
};

Routine Course::Run(std::shared_ptr<Course> /*keep*/)
{
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await Wait::NextFrame{};
        elapsed += Time::deltaTime();
        // A frame that overshoots is pinned to t = 1: with a duration of 0.2, going from 0.15 to
        // 0.25 elapsed gives 1, not 1.25.
        const float t = elapsed >= duration ? 1.0f : elapsed / duration;
        apply(from + (to - from) * t);
    }
    if (done) done();
}

} // namespace

RoutineHandle Value(Component& owner, float from, float to, float duration, Apply apply, Done done, RoutineHandle* handle)
{
    if (handle) owner.StopRoutine(*handle);
    if (duration <= 0.0f) {
        apply(to);
        if (done) done();
        return {};
    }
    auto course = std::make_shared<Course>(Course{from, to, duration, std::move(apply), std::move(done)});
    // The routine's own argument shares ownership of the course, which therefore outlives this
    // function's local pointer.
    RoutineHandle started = owner.StartRoutine(course->Run(course));
    if (handle) *handle = started;
    return started;
}

RoutineHandle Alpha(Component& owner, Graphic& graphic, float to, float duration, Done done, RoutineHandle* handle)
{
    Handle<Graphic> target(&graphic);
    return Value(
        owner, graphic.color.a, to, duration,
        [target](float a) {
            if (Graphic* g = target.Get()) g->color.a = a;
        },
        std::move(done), handle);
}

RoutineHandle Scale(Component& owner, Transform& target, float to, float duration, Done done, RoutineHandle* handle)
{
    // Held by handle because the object may go away mid-tween; the apply step then does nothing.
    Handle<GameObject> object(target.gameObject());
    return Value(
        owner, target.localScale().x, to, duration,
        [object](float s) {
            if (GameObject* o = object.Get()) o->transform().SetLocalScale({s, s, 1.0f});
        },
        std::move(done), handle);
}

} // namespace LevelSelectTween
