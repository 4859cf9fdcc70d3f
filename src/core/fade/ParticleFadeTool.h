#pragma once

// Fades a particle system in and out by the alpha of its material's colour property. The material
// itself is never changed: every write goes into a property block applied to the system's renderer
// alone. The full alpha (that of the faded-in state) is the material's own alpha, read once at
// creation; a material without the colour property leaves it unread (-1) and every fade start
// reports the wrong shader and does nothing else. The game layer fades the particle faders of its
// layer when the heroine changes layer.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/graphics/ParticleSystemRenderer.h"
#include "platform/math/Color.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <functional>
#include <string>

class ParticleFadeTool : public Behaviour {
public:
    using Callback = std::function<void()>;

    RoutineHandle fadeOutCoroutine;
    RoutineHandle fadeInCoroutine;
    std::string shaderColorString = ParticleSystemRenderer::kColorProperty;
    float _originalAlpha = -1.0f;
    Color _currentColor = Color(-1.0f, -1.0f, -1.0f, 1.0f);
    MaterialPropertyBlock _block;
    Handle<ParticleSystemRenderer> _material;

    void Awake() override;

    // The colour last written or read; read from the material first when not yet read.
    Color CurrentColor();
    // Writes color into the property block and applies it (nothing when it is the cached colour).
    void SetShaderColor(Color color);
    // The full alpha at once (nothing when the full alpha is 0).
    void StartAsFadedIn();
    // Alpha 0 at once (nothing when the full alpha is 0).
    void StartAsFadedOut();
    void StartFadeIn(float duration, Callback fadeInDone = {});
    // Always starts from the material's own alpha.
    void StartFadeOut(float duration, Callback fadeOutDone = {});
    // Both fades stopped without their completions.
    void StopCoroutines();

    static void Describe(FieldTable<ParticleFadeTool>& t);

private:
    ParticleSystemRenderer* Material();
    bool HasColorProperty();
    // The full alpha, read from the material while it is unread.
    float OriginalAlpha();
    void SetAlpha(float alpha) { SetShaderColor(CurrentColor().WithAlpha(alpha)); }
    Routine Fade(bool in, float duration, Callback done);
};
