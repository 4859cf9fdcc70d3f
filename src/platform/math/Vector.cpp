/*
 * Steps a point toward a target by at most maxDelta, landing exactly on it once within reach.
 */
#include "platform/math/Vector.h"

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta)
{
    const Vector2 delta = target - current;
    const float dist = delta.magnitude();
    // With a negative maxDelta only the zero test prevents a division by zero.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + delta / dist * maxDelta;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta)
{
    const Vector3 delta = target - current;
    const float dist = delta.magnitude();
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + delta / dist * maxDelta;
}
