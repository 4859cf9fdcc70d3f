#pragma once

// Let a FadeTool fade the interface Image, Text or CanvasGroup on the same object: the first two
// read and write the colour of their graphic, the group target its alpha, which fades the whole
// subtree at once. The game cover adds the first two to its panel, picture and texts when content
// left them out. Live with their object.

#include "core/fade/FadeTargets.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class ImageFadeTarget : public Behaviour, public IFadeImage {
public:
    // The image's colour; clear without an image.
    Color GetFadeColor() const override;
    // Writes the image's colour; nothing without an image.
    void SetFadeColor(Color color) override;

    static void Describe(FieldTable<ImageFadeTarget>& t);
};

class TextFadeTarget : public Behaviour, public IFadeText {
public:
    // The text's colour; clear without a text.
    Color GetFadeColor() const override;
    // Writes the text's colour; nothing without a text.
    void SetFadeColor(Color color) override;

    static void Describe(FieldTable<TextFadeTarget>& t);
};

// A canvas group faded as a whole: the fade colour is white with the group's alpha, and only the
// alpha is written back.
class CanvasGroupFadeTarget : public Behaviour, public IFadeImage {
public:
    // White with the group's alpha; clear without a group.
    Color GetFadeColor() const override;
    // Writes the alpha into the group; nothing without a group.
    void SetFadeColor(Color color) override;

    static void Describe(FieldTable<CanvasGroupFadeTarget>& t);
};
