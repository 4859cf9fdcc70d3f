#pragma once

// Draws a picture, or a plain coloured rectangle when it has none, centred on its object. The
// size is in world units before the object's scale; without a size a picture takes 100 pixels per
// unit. Renderers are drawn by sorting order, then from far (high z) to near, then hierarchy order.

#include "platform/content/AssetRef.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <string>

class SpriteRenderer : public Behaviour {
public:
    // The picture; none for a plain rectangle.
    SpriteAsset sprite;
    Color color = Color::white();
    Vector2 size = {1.0f, 1.0f};
    bool flipX = false;
    int sortingOrder = 0;

    static void Describe(FieldTable<SpriteRenderer>& t);
};

// A line of text in the world, for labels and programmer art. characterSize is the height of a
// line in world units; the text is centred on the object unless aligned left or right.
class TextLabel : public Behaviour {
public:
    enum class Alignment { Left, Center, Right };

    std::string text;
    Color color = Color::white();
    float characterSize = 0.5f;
    Alignment alignment = Alignment::Center;
    bool bold = false;
    int sortingOrder = 0;
    // Wraps lines at this width in world units; 0 for no wrap.
    float wrapWidth = 0.0f;

    static void Describe(FieldTable<TextLabel>& t);
};
