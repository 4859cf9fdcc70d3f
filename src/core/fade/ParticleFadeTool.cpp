/*
 * Drives a particle material's alpha by routine, keeping the last colour read or written in
 * _currentColor as the basis for the next write. Awake records the full alpha before a fade can
 * change that cache. The start methods stop both running fades, then either finish at once or
 * launch Fade, which writes through SetAlpha and SetShaderColor once a frame.
 */
#include "core/fade/ParticleFadeTool.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(ParticleFadeTool);

void ParticleFadeTool::Describe(FieldTable<ParticleFadeTool>& t) { t.Field("shaderColorString", &ParticleFadeTool::shaderColorString); }

void ParticleFadeTool::Awake() { (void)OriginalAlpha(); }

ParticleSystemRenderer* ParticleFadeTool::Material()
{
    if (!_material) _material = gameObject()->GetComponent<ParticleSystemRenderer>();
    return _material.Get();
}

bool ParticleFadeTool::HasColorProperty()
{
    const ParticleSystemRenderer* material = Material();
    return material && material->HasColorProperty(shaderColorString);
}

float ParticleFadeTool::OriginalAlpha()
{
    if (_originalAlpha == -1.0f) {
        // The check must come first: without a renderer CurrentColor returns its placeholder,
        // whose alpha of 1 would be stored as the full alpha. While the value stays -1, each call
        // tries again and logs again.
        if (!HasColorProperty())
            Debug::LogError("Wrong shader on particlesystem " + name());
        else
            _originalAlpha = CurrentColor().a;
    }
    return _originalAlpha;
}

Color ParticleFadeTool::CurrentColor()
{
    if (_currentColor.r == -1.0f)
        if (const ParticleSystemRenderer* material = Material()) _currentColor = material->MaterialColor(shaderColorString);
    return _currentColor;
}

void ParticleFadeTool::SetShaderColor(Color color)
{
    const Color c = CurrentColor();
    const float dr = color.r - c.r, dg = color.g - c.g, db = color.b - c.b, da = color.a - c.a;
    // Compares squared distance, so a colour within about 0.00001 of the cached one is skipped. An
    // alpha step of 0.0001 gives 1e-8 and is written.
    if (dr * dr + dg * dg + db * db + da * da < 1e-10f) return;
    _block.SetColor(shaderColorString, color);
    if (ParticleSystemRenderer* material = Material()) material->SetPropertyBlock(_block);
    _currentColor = color;
}

void ParticleFadeTool::StartAsFadedIn()
{
    const float full = OriginalAlpha();
    if (full != 0.0f) SetAlpha(full);
}

void ParticleFadeTool::StartAsFadedOut()
{
    if (OriginalAlpha() != 0.0f) SetAlpha(0.0f);
}

void ParticleFadeTool::StopCoroutines()
{
    StopRoutine(fadeInCoroutine);
    StopRoutine(fadeOutCoroutine);
    fadeInCoroutine = {};
    fadeOutCoroutine = {};
}

void ParticleFadeTool::StartFadeIn(float duration, Callback fadeInDone)
{
    const bool hasProperty = HasColorProperty();
    if (gameObject()->activeInHierarchy() && hasProperty) {
        StopCoroutines();
        const float full = OriginalAlpha();
        // At full alpha already, the start ends here without calling fadeInDone, though running
        // fades have been stopped.
        if (!(CurrentColor().a < full)) return;
        if (duration > 0.0f) {
            fadeInCoroutine = StartRoutine(Fade(true, duration, std::move(fadeInDone)));
        } else {
            SetAlpha(full);
            if (fadeInDone) fadeInDone();
        }
    } else if (!hasProperty) {
        Debug::LogWarning("Wrong shader on " + name());
    }
}

void ParticleFadeTool::StartFadeOut(float duration, Callback fadeOutDone)
{
    const bool hasProperty = HasColorProperty();
    // A fade out starts from the material's own alpha, whatever was written before.
    if (const ParticleSystemRenderer* material = Material()) _currentColor = material->MaterialColor(shaderColorString);
    if (gameObject()->activeInHierarchy() && hasProperty) {
        StopCoroutines();
        if (!(CurrentColor().a > 0.0f)) return;
        if (duration > 0.0f) {
            fadeOutCoroutine = StartRoutine(Fade(false, duration, std::move(fadeOutDone)));
        } else {
            SetAlpha(0.0f);
            if (fadeOutDone) fadeOutDone();
        }
    } else if (!hasProperty) {
        Debug::LogError("Wrong shader on " + name());
    }
}

Routine ParticleFadeTool::Fade(bool in, float duration, Callback done)
{
    const float start = Time::time();
    const float from = CurrentColor().a;
    // A positive duration passes the first test with zero elapsed, so the routine waits at least
    // one frame and cannot clear its handle before the caller has stored it.
    while (duration > Time::time() - start) {
        const float s = Mathf::SmoothStep01((Time::time() - start) / duration);
        const float alpha = CurrentColor().a;
        // Blends from the starting alpha, not the current one. Halfway, s is 0.5: a fade in from
        // 0.2 to 0.8 writes 0.5, a fade out from 0.8 writes 0.4.
        if (in && alpha < _originalAlpha) SetAlpha(s * _originalAlpha + (1.0f - s) * from);
        else if (!in && alpha > 0.0f) SetAlpha((1.0f - s) * from);
        co_await Wait::NextFrame{};
    }
    // The loop ends without writing the end value, so it is set exactly here.
    SetAlpha(in ? _originalAlpha : 0.0f);
    (in ? fadeInCoroutine : fadeOutCoroutine) = {};
    // Runs after the handle is cleared, so a fade started by the callback keeps its own handle.
    if (done) done();
}
