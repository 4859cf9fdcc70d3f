#pragma once

// Let a FadeTool fade the interface Image or Text on the same object: each reads and writes the
// colour of its graphic. The game cover adds them to its panel, picture and texts when content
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
