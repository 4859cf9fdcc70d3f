#pragma once

// The heroine's tint on her child "Skeleton", in the small form her component needs until her full
// tint control exists: the current colour, set at once or faded over time with smoothstep. Lives
// with the heroine's object.

#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class MC_ShaderColorController : public Behaviour {
public:
    Color currentColor{1.0f, 1.0f, 1.0f, 1.0f};

    Color GetColor() const { return currentColor; }
    // Sets the tint at once and stops a running fade.
    void SetColor(Color color);
    // Fades from fromColor to toColor over duration seconds (at once for duration <= 0 or while
    // the object is inactive); a running fade is replaced.
    void ChangeColor(Color fromColor, Color toColor, float duration);

    static void Describe(FieldTable<MC_ShaderColorController>& t);

private:
    Routine FadeRoutine(Color fromColor, Color toColor, float duration);
    RoutineHandle fade_;
};
