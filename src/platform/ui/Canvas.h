#pragma once

// The root of an interface tree and the two helpers that sit next to it. A Canvas says where its
// rectangle lives: over the screen (ScreenSpaceOverlay, drawn after the world, origin at the
// screen's lower-left corner) or in the world (WorldSpace: the canvas object's Transform places
// the rectangle's pivot, its lossy scale gives world units per canvas unit, and the main camera
// draws it). Canvas units are pixels divided by the canvas's scale factor, which a CanvasScaler on
// the same object sets. CanvasGroup fades and locks a whole subtree. All three live on their
// objects like any component.

#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/LookupStamp.h"

#include <cstdint>
#include <vector>

class Canvas;
class GameObject;
class Graphic;

namespace UiTree {
const std::vector<Graphic*>& GraphicsOf(const Canvas& canvas);
}

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Canvases draw in increasing sorting order, then in hierarchy order; the last one drawn is
    // the first one a press reaches.
    int sortingOrder = 0;

    // The canvas rectangle's size in canvas units: the screen divided by the scale factor on an
    // overlay, the RectTransform's sizeDelta in the world (100 x 100 without one).
    Vector2 size() const;
    // Pixels per canvas unit on an overlay: the CanvasScaler's factor, 1 without one.
    float scaleFactor() const;
    // Pixels per canvas unit as drawn now (a world canvas goes through the main camera; 0 when
    // there is no camera).
    float PixelsPerUnit() const;
    // A canvas point (origin at the lower-left corner) in the world; on an overlay the world is
    // the screen in pixels.
    Vector3 CanvasToWorld(Vector2 point) const;
    // A canvas point on the screen, pixels with the origin at the bottom left.
    Vector2 CanvasToScreen(Vector2 point) const;
    // The canvas point under a screen point; false when the canvas is not drawn (a world canvas
    // without a camera, or a zero scale).
    bool ScreenToCanvas(Vector2 screen, Vector2& out) const;

    static void Describe(FieldTable<Canvas>& t);

private:
    friend const std::vector<Graphic*>& UiTree::GraphicsOf(const Canvas& canvas);

    // The canvas's graphics as UiTree last walked them: kept while the world's structure and the
    // set of enabled graphics stay as they were.
    mutable std::vector<Graphic*> graphics_;
    mutable LookupStamp graphicsStamp_;
    mutable std::uint64_t graphicsList_ = 0;
};

// Sets the scale factor of the Canvas on its object. ConstantPixelSize uses scaleFactor as it is;
// ScaleWithScreenSize compares the screen with referenceResolution and blends, on a log scale,
// between matching the width (0) and matching the height (1).
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;

    // The factor for a screen of this size in pixels.
    float ScaleFor(Vector2 screen) const;
    // The reference-resolution factor; 1 for a zero or negative size, match clamped to 0..1.
    static float ReferenceScale(Vector2 screen, Vector2 reference, float match);

    static void Describe(FieldTable<CanvasScaler>& t);
};

// Multiplies the alpha of everything below it and can make the subtree refuse presses
// (interactable false leaves it visible but its buttons dead; blocksRaycasts false lets presses
// fall through it). Nested groups combine: alphas multiply, flags must all be on.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The groups on the object and above it, nearest first.
    static void GroupsAt(const GameObject& object, std::vector<const CanvasGroup*>& out);
    // The combined alpha of the enabled ones among them (1 without any).
    static float AlphaOf(const std::vector<const CanvasGroup*>& groups);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);

    static void Describe(FieldTable<CanvasGroup>& t);
};
