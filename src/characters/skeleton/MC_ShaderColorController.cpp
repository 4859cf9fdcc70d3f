#include "characters/skeleton/MC_ShaderColorController.h"

#include "platform/core/Time.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(MC_ShaderColorController);

void MC_ShaderColorController::SetColor(Color color)
{
    StopRoutine(fade_);
    currentColor = color;
}

void MC_ShaderColorController::ChangeColor(Color fromColor, Color toColor, float duration)
{
    StopRoutine(fade_);
    if (duration <= 0.0f || !gameObject()->activeInHierarchy()) {
        currentColor = toColor;
        return;
    }
    currentColor = fromColor;
    fade_ = StartRoutine(FadeRoutine(fromColor, toColor, duration));
}

Routine MC_ShaderColorController::FadeRoutine(Color fromColor, Color toColor, float duration)
{
    const float start = Time::time();
    for (;;) {
        co_await Wait::NextFrame{};
        const float t = Mathf::Clamp01((Time::time() - start) / duration);
        currentColor = Color::Lerp(fromColor, toColor, t * t * (3.0f - 2.0f * t));
        if (t >= 1.0f) co_return;
    }
}

void MC_ShaderColorController::Describe(FieldTable<MC_ShaderColorController>& t)
{
    t.Field("currentColor", &MC_ShaderColorController::currentColor);
}
