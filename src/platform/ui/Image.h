#pragma once

// A picture on an interface canvas, stretched over its rectangle, or a plain coloured rectangle
// when it has no sprite. A Filled image shows only the left (or right) fillAmount of itself, for
// bars and timers. With alphaHitTestMinimumThreshold above 0, a press lands only where the
// sprite's pixel alpha reaches the threshold; otherwise the whole rectangle counts. Lives on its
// object like any component.

#include "platform/content/AssetRef.h"
#include "platform/ui/Graphic.h"

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillOrigin { Left, Right };

    SpriteAsset sprite;
    Type type = Type::Simple;
    float fillAmount = 1.0f;
    FillOrigin fillOrigin = FillOrigin::Left;
    float alphaHitTestMinimumThreshold = 0.0f;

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
