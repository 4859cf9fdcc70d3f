#pragma once

// A picture on an interface canvas, stretched over its rectangle, or a plain coloured rectangle
// when it has no sprite. A Filled image shows only the left (or right) fillAmount of itself, for
// bars and timers. A Sliced image keeps the sprite's borders (sliceBorder) at their size and
// stretches the rest: corners unscaled, edges along one axis, the centre along both, for panels
// and buttons of any size. With alphaHitTestMinimumThreshold above 0, a press lands only where the
// sprite's pixel alpha reaches the threshold; otherwise the whole rectangle counts. Lives on its
// object like any component.

#include "platform/content/AssetRef.h"
#include "platform/ui/Graphic.h"

#include <array>
#include <string>

class Image : public Graphic {
public:
    enum class Type { Simple, Filled, Sliced };
    enum class FillOrigin { Left, Right };

    // The four borders of a sliced sprite, in sprite pixels; authored [left, bottom, right, top].
    struct Border {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        bool operator==(const Border&) const = default;
    };

    // The edges of a sliced image's nine pieces: x and y in canvas units (y up, both rising), and
    // the matching sprite edges in pixels, u from the sprite's left and v from its top (so v falls
    // as y rises). Piece (column i, row j) spans x[i]..x[i+1], y[j]..y[j+1]; pieces with no area
    // are not drawn.
    struct SliceGrid {
        std::array<float, 4> x{}, y{}, u{}, v{};
    };

    SpriteAsset sprite;
    Type type = Type::Simple;
    float fillAmount = 1.0f;
    FillOrigin fillOrigin = FillOrigin::Left;
    // Sliced: the borders kept at their size, and how many sprite pixels make one canvas unit of
    // them (a drawn border is sliceBorder / pixelsPerUnitMultiplier canvas units).
    Border sliceBorder;
    float pixelsPerUnitMultiplier = 1.0f;
    float alphaHitTestMinimumThreshold = 0.0f;

    // The slicing of a sprite of this pixel size over a canvas rectangle. Borders wider than the
    // sprite are cut to it; where the rectangle is smaller than two borders together, both shrink
    // in proportion so they meet.
    SliceGrid SliceGridFor(const Rect& canvasRect, Vector2Int spriteSize) const;

    // The part of the canvas rectangle that is drawn (all of it unless Filled).
    Rect FilledCanvasRect() const;
    // As Graphic::IsHit, then the alpha test. A sprite whose pixels cannot be read counts as
    // opaque (one warning per file on the "UI" console filter).
    bool IsHit(Vector2 screenPoint) const override;
    // The alpha (0..1) of the sprite at a point given as 0..1 of its width and height from the
    // lower-left corner; 1 without a sprite or when the file cannot be read.
    float SpriteAlphaAt(Vector2 uv) const;

    static void Describe(FieldTable<Image>& t);
};

template <>
struct ContentCodec<Image::Border> {
    static void Read(const nlohmann::json& value, Image::Border& out, ReadContext& context);
    static std::string Label() { return "[left, bottom, right, top]"; }
};
