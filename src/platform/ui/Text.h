#pragma once

// A block of text on an interface canvas, laid out inside its rectangle. Lines break at '\n' and,
// with wrap on, between words (inside a word wider than the rectangle). With rich text on,
// <size=N>...</size> sets the size of the lines it covers (a line takes the largest size used in
// it) and <b>, <i> and <color=...> tags are removed from the shown text. Sizes are canvas units.
// With resizeTextForBestFit on, the text is drawn at the largest whole size between
// resizeTextMinSize and resizeTextMaxSize at which its lines fit the rectangle's height.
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
    // Best fit: the size used for the lines without a <size> tag goes from min to max; sizes set
    // by tags stay as written.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    Text() { raycastTarget = false; }

    // The lines at fontSize in a rectangle of this width (no wrapping when wrap is off or
    // width <= 0).
    std::vector<Line> Layout(float width) const;
    // The same at another size for the lines without a <size> tag.
    std::vector<Line> LayoutAtSize(float width, int size) const;
    // The height all lines take at this width, at fontSize (best fit or not).
    float GetPreferredHeight(float width) const;
    // The size the text is drawn at: fontSize without best fit; with it, the largest whole size
    // from resizeTextMinSize to resizeTextMaxSize whose lines fit the height of the rectangle
    // (wrapped at its width), else resizeTextMinSize.
    int FittedFontSize() const;
    // The same for a rectangle of this size in canvas units.
    int FittedFontSize(Vector2 box) const;
    // The width of the widest line without wrapping.
    float GetPreferredWidth() const;
    // A line as drawn: laid out at the fitted size and placed by the alignment, in canvas units.
    struct PlacedLine {
        Line line;
        Rect rect;
    };
    // The lines as they are drawn in the rectangle. With keepEmpty, an empty text gives one empty
    // line of fontSize's height where its first character would stand (where a caret goes).
    std::vector<PlacedLine> PlacedLines(bool keepEmpty = false) const;

    static void Describe(FieldTable<Text>& t);

private:
    // The inputs of the last fit and its answer: drawing asks every frame, and a fit lays the
    // text out several times.
    struct FitMemo {
        std::string text;
        Vector2 box;
        int fontSize = 0, minSize = 0, maxSize = 0;
        bool wrap = false, richText = false, bold = false, deterministic = false;
        const void* measure = nullptr;
        int size = 0;
        bool operator==(const FitMemo& o) const
        {
            return text == o.text && box.x == o.box.x && box.y == o.box.y && fontSize == o.fontSize &&
                   minSize == o.minSize && maxSize == o.maxSize && wrap == o.wrap && richText == o.richText &&
                   bold == o.bold && deterministic == o.deterministic && measure == o.measure;
        }
    };
    mutable FitMemo fit_;
};
