#pragma once

// A post-processing look laid over the world picture: a colour grade (the picture blended towards
// a colour) and a vignette (the screen's edges darkened towards a colour). The weight blends the
// whole look in: 0 is no effect, 1 the full one. Every enabled volume on an active object applies,
// in engine order, after the world is drawn and before the interface. A still volume draws the same
// calls every frame, so a still room still redraws only where something moves.

#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/scene/Component.h"

#include <vector>

class PostProcessVolume : public Behaviour {
public:
    float weight = 1.0f;
    // The grade: its colour, and by its alpha how far the picture moves towards it at full weight.
    Color colorGrade = Color(1.0f, 1.0f, 1.0f, 0.0f);
    // The vignette: how dark the corners get at full weight (0 to 1), and towards which colour.
    float vignetteIntensity = 0.0f;
    Color vignetteColor = Color::black();

    // Rings of the vignette, outermost first.
    static constexpr int kVignetteBands = 16;

    // The fills that draw the look over a screen of this size at the current weight, back to front;
    // none when the weight or the effects are nothing.
    struct Fill {
        Rect rect;
        Color color;
    };
    void Fills(float screenWidth, float screenHeight, std::vector<Fill>& out) const;

    static void Describe(FieldTable<PostProcessVolume>& t);
};
