#pragma once

// How wide and how high interface text is, in the units of the font size. Two back ends: the
// render back end's real font (set by the UiRenderSystem that draws the texts), and a
// deterministic one for headless tests, where every character advances 0.5 x size and a line is
// 1.2 x size high. Without a back end the deterministic numbers are used too. One global setting
// for the process; main thread only.

#include <string_view>

class RenderBackend;

class TextMeasure {
public:
    static void SetDeterministic(bool on);
    static bool deterministic();
    // The back end whose MeasureText gives real sizes; null forgets it.
    static void SetBackend(RenderBackend* backend);
    static RenderBackend* backend();

    // The width of one line (no line breaks inside) at a font size; 0 for empty text or size <= 0.
    static float Width(std::string_view line, float size, bool bold = false);
    // The height of one line at a font size; 0 for size <= 0.
    static float LineHeight(float size, bool bold = false);
    // UTF-8 code points in the text (a stray continuation byte counts as nothing).
    static int CharacterCount(std::string_view text);
};
