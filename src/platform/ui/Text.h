#pragma once

// A block of text on an interface canvas, laid out inside its rectangle. Lines break at '\n' and,
// with wrap on, between words (inside a word wider than the rectangle). With rich text on,
// <size=N>...</size> sets the size of the lines it covers (a line takes the largest size used in
// it) and <b>, <i> and <color=...> tags are removed from the shown text. Sizes are canvas units.
// The font is DejaVu Sans of the render back end; a font asset is kept for content but not yet
// drawn with. Lives on its object like any component.

#include "platform/content/AssetRef.h"
#include "platform/ui/Graphic.h"

#include <string>
#include <vector>

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    // One laid-out line: its shown text, font size, and measured width and height.
    struct Line {
        std::string text;
        float size = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    std::string text;
    FontAsset font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    bool bold = false;

    Text() { raycastTarget = false; }

    // The lines as drawn in a rectangle of this width (no wrapping when wrap is off or width <= 0).
    std::vector<Line> Layout(float width) const;
    // The height all lines take at this width.
    float GetPreferredHeight(float width) const;
    // The width of the widest line without wrapping.
    float GetPreferredWidth() const;

    static void Describe(FieldTable<Text>& t);
};
