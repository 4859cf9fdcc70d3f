/*
 * Passes immediate and faded tints alike through SetShaderColor, which skips a colour equal to the
 * recorded one. SetColor, and ChangeColor when its two colours differ, stop a running fade before
 * they write; a direct SetShaderColor does not, so the fade paints over it on its next step.
 */
#include "characters/skeleton/MC_ShaderColorController.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(MC_ShaderColorController);

void MC_ShaderColorController::SetShaderColor(Color color)
{
    if (color == currentColor) return;
    block.SetColor("_Color", color);
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) renderer->SetPropertyBlock(block);
    currentColor = color;
}

void MC_ShaderColorController::SetColor(Color color)
{
    StopRoutine(fade_);
    SetShaderColor(color);
}

void MC_ShaderColorController::ChangeColor(float duration, Color fromColor, Color toColor)
{
    if (fromColor == toColor) return;
    StopRoutine(fade_);
    if (duration <= 0.0f || !gameObject()->activeInHierarchy()) {
        SetShaderColor(toColor);
        return;
    }
    fade_ = StartRoutine(FadeRoutine(duration, fromColor, toColor));
}

void MC_ShaderColorController::ChangeColor(Color toColor, float duration)
{
    ChangeColor(duration, CurrentColor(), toColor);
}

Routine MC_ShaderColorController::FadeRoutine(float duration, Color fromColor, Color toColor)
{
    // The first pass has elapsed 0 and so sets fromColor, even when the tint was something else
    // before.
    const float start = Time::time();
    for (;;) {
        const float elapsed = Time::time() - start;
        if (elapsed >= duration) break;
        // A quarter of the way through, smoothstep gives about 0.16 instead of 0.25, so the tint
        // leaves fromColor slowly and settles slowly on toColor.
        SetShaderColor(Color::Lerp(fromColor, toColor, Mathf::SmoothStep01(elapsed / duration)));
        co_await Wait::NextFrame{};
    }
    // The fade ends on its target, so the tint never stays just short of it.
    SetShaderColor(toColor);
    fade_.Reset();
}

void MC_ShaderColorController::Describe(FieldTable<MC_ShaderColorController>& t)
{
    t.Field("currentColor", &MC_ShaderColorController::currentColor);
}
