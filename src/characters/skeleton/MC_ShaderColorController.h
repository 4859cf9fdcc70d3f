#pragma once

// The heroine's tint, on her child "Skeleton": the shader colour "_Color" of her mesh renderer, set
// through a per-renderer block of property overrides, at once or with a smoothstep fade. It keeps
// the colour it last set; until the first set that is (-1, -1, -1, 1), a value no real colour
// equals, so the first colour always applies. One fade runs at a time; starting another stops it
// without finishing it. Lives with the heroine's object; switching it off stops the fade.

#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/skeleton/MeshRenderer.h"

class MC_ShaderColorController : public Behaviour {
public:
    // The colour last set; read it through CurrentColor or GetColor.
    Color currentColor{-1.0f, -1.0f, -1.0f, 1.0f};
    // The overrides applied to the renderer; "_Color" is the tint.
    PropertyBlock block;

    Color CurrentColor() const { return currentColor; }
    Color GetColor() const { return currentColor; }
    // Sets "_Color" and applies the block to the renderer on this object (when there is one);
    // nothing when color approximately equals the current colour. A running fade goes on.
    void SetShaderColor(Color color);
    // The tint set at once, for the heroine's own requests: a running fade is stopped first, so it
    // cannot carry the tint back to its older target.
    void SetColor(Color color);
    // Whether newColor differs (approximately) from the current colour.
    bool ColorIsNew(Color newColor) const { return currentColor != newColor; }
    // Fades fromColor to toColor over duration seconds with smoothstep. Equal colours change
    // nothing and leave a running fade alone; otherwise a running fade stops, and a duration <= 0
    // (or an inactive object, where no fade could run) sets toColor at once.
    void ChangeColor(float duration, Color fromColor, Color toColor);
    // The same from the current colour.
    void ChangeColor(Color toColor, float duration);
    // The same, with the colours first.
    void ChangeColor(Color fromColor, Color toColor, float duration) { ChangeColor(duration, fromColor, toColor); }
    // True while a fade runs.
    bool IsFading() const { return fade_.IsRunning(); }

    static void Describe(FieldTable<MC_ShaderColorController>& t);

private:
    Routine FadeRoutine(float duration, Color fromColor, Color toColor);
    RoutineHandle fade_;
};
