#include "platform/graphics/PostProcessVolume.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this a layer of colour would not change a pixel.
constexpr float kNothing = 1.0f / 512.0f;

// Share of the shorter screen side that the vignette reaches in from each edge.
constexpr float kVignetteReach = 0.3f;

} // namespace

HUSH_REGISTER_COMPONENT(PostProcessVolume);

void PostProcessVolume::Describe(FieldTable<PostProcessVolume>& t)
{
    t.Field("weight", &PostProcessVolume::weight, FieldRange{0.0, 1.0, false, ""});
    t.Field("colorGrade", &PostProcessVolume::colorGrade);
    t.Field("vignetteIntensity", &PostProcessVolume::vignetteIntensity, FieldRange{0.0, 1.0, false, ""});
    t.Field("vignetteColor", &PostProcessVolume::vignetteColor);
}

void PostProcessVolume::Fills(float w, float h, std::vector<Fill>& out) const
{
    const float amount = Mathf::Clamp01(weight);
    if (amount <= kNothing || w <= 0.0f || h <= 0.0f) return;
    const float grade = Mathf::Clamp01(colorGrade.a) * amount;
    if (grade > kNothing) out.push_back({Rect(0.0f, 0.0f, w, h), Color(colorGrade.r, colorGrade.g, colorGrade.b, grade)});
    const float vignette = Mathf::Clamp01(vignetteIntensity) * amount;
    if (vignette <= kNothing) return;
    // Rings that do not overlap, each a frame of four strips, fading from the edge inwards.
    const float step = std::floor(std::min(w, h) * kVignetteReach / kVignetteBands);
    if (step < 1.0f) return;
    for (int i = 0; i < kVignetteBands; ++i) {
        const float share = static_cast<float>(kVignetteBands - i) / kVignetteBands;
        const float alpha = vignette * share * share;
        if (alpha <= kNothing) continue;
        const Color c(vignetteColor.r, vignetteColor.g, vignetteColor.b, alpha);
        const float in = step * static_cast<float>(i);
        const float innerW = w - 2.0f * in, innerH = h - 2.0f * in;
        out.push_back({Rect(in, in, innerW, step), c});                            // top
        out.push_back({Rect(in, h - in - step, innerW, step), c});                 // bottom
        out.push_back({Rect(in, in + step, step, innerH - 2.0f * step), c});       // left
        out.push_back({Rect(w - in - step, in + step, step, innerH - 2.0f * step), c}); // right
    }
}
