#pragma once

// The level select's interface tweens: a value driven from one number to another over a time of
// game time, linearly, as a step-wise routine of the component that starts it. The apply step runs
// every frame with the new value and once with the end value; the completion runs after it. A
// duration of 0 or less applies the end value and completes at once. Like every routine, the tween
// stops without its completion when its owner's object is switched off.

#include "platform/routine/Routine.h"

#include <functional>

class Component;
class Graphic;
class Transform;

namespace LevelSelectTween {

using Apply = std::function<void(float)>;
using Done = std::function<void()>;

// Runs apply from `from` to `to` over duration on owner; handle (when given) is stopped first and
// then holds the new tween.
RoutineHandle Value(Component& owner, float from, float to, float duration, Apply apply, Done done = {},
                    RoutineHandle* handle = nullptr);

// A graphic's alpha (its colour otherwise kept) from its current value to `to`.
RoutineHandle Alpha(Component& owner, Graphic& graphic, float to, float duration, Done done = {},
                    RoutineHandle* handle = nullptr);

// A transform's uniform scale (x and y; z 1) from its current x scale to `to`.
RoutineHandle Scale(Component& owner, Transform& target, float to, float duration, Done done = {},
                    RoutineHandle* handle = nullptr);

} // namespace LevelSelectTween
