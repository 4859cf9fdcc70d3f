/*
 * Measures text for layout, by fixed ratios of the font size or by asking the render back end for
 * a font of whole size. The mode flag and the back-end pointer are process-wide and read on each
 * call, so switching either one affects the very next measurement.
 */
#include "platform/ui/TextMeasure.h"

#include "platform/render/RenderBackend.h"

#include <algorithm>
#include <cmath>

namespace {

bool g_deterministic = false;
RenderBackend* g_backend = nullptr;

FontStyle FontAt(float size, bool bold)
{
    FontStyle font;
    font.size = std::max(1, static_cast<int>(std::lround(size)));
    font.bold = bold;
    return font;
}

} // namespace

void TextMeasure::SetDeterministic(bool on) { g_deterministic = on; }
bool TextMeasure::deterministic() { return g_deterministic; }
void TextMeasure::SetBackend(RenderBackend* backend) { g_backend = backend; }
RenderBackend* TextMeasure::backend() { return g_backend; }

int TextMeasure::CharacterCount(std::string_view text)
{
    // Bytes of the form 10xxxxxx continue a character, so the two bytes of "é" count once.
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

float TextMeasure::Width(std::string_view line, float size, bool bold)
{
    if (line.empty() || !(size > 0.0f)) return 0.0f;
    if (g_deterministic || !g_backend) return 0.5f * size * static_cast<float>(CharacterCount(line));
    return g_backend->MeasureText(line, FontAt(size, bold)).x;
}

float TextMeasure::LineHeight(float size, bool bold)
{
    if (!(size > 0.0f)) return 0.0f;
    if (g_deterministic || !g_backend) return 1.2f * size;
    const float h = g_backend->MeasureText("Ag", FontAt(size, bold)).y;
    // A back end that reports no height must not collapse the lines onto each other.
    return h > 0.0f ? h : 1.2f * size;
}
