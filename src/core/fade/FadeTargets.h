#pragma once

// What a component offers so that a FadeTool on the same object can fade it. The engine's
// SpriteRenderer and TextLabel are faded directly; interface images, interface texts and
// skeletons implement these interfaces when they arrive. Colour targets keep their r, g, b through
// a fade; alpha targets (skeletons) take the alpha alone.

#include "platform/math/Color.h"

// An interface image (screen-space picture).
class IFadeImage {
public:
    virtual ~IFadeImage() = default;
    virtual Color GetFadeColor() const = 0;
    virtual void SetFadeColor(Color color) = 0;
};

// An interface text (screen-space text); used when the object has no TextLabel.
class IFadeText {
public:
    virtual ~IFadeText() = default;
    virtual Color GetFadeColor() const = 0;
    virtual void SetFadeColor(Color color) = 0;
};

// A skeleton whose tint alpha can be driven (the NPC skeleton controller).
class IFadeSkeleton {
public:
    virtual ~IFadeSkeleton() = default;
    virtual float GetAlphaValue() = 0;
    virtual void SetAlphaValue(float alpha) = 0;
};
