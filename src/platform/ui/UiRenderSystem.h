#pragma once

// Paints every drawn canvas over the world once per frame, in the engine's render phase. Phase
// hooks run in the order they were added, so the app creates it after the RenderSystem: the world
// is painted first, then the canvases in sorting order, each canvas's graphics in hierarchy order
// (an object's images before its texts), with canvas-group alpha applied, and over them the
// caret of a text field that has the keyboard. It finishes the frame once the canvases are drawn,
// so the world renderer should draw through a HeldFrameBackend (else the window shows each frame
// twice, once without the canvases); construct with finishFrame false when something later
// finishes it. While it lives it is the back end of TextMeasure. Owned by the
// app for the run.

#include "platform/base/Event.h"
#include "platform/render/RenderBackend.h"

class Canvas;
class SceneRuntime;
class Image;
class Text;

class UiRenderSystem {
public:
    UiRenderSystem(SceneRuntime& runtime, RenderBackend& backend, bool finishFrame = true);
    ~UiRenderSystem();
    UiRenderSystem(const UiRenderSystem&) = delete;
    UiRenderSystem& operator=(const UiRenderSystem&) = delete;

    // Draws the canvases onto the current frame (and finishes it when asked to).
    void Render();
    int drawnLastFrame() const { return drawn_; }

private:
    void DrawImage(const Canvas& canvas, const Image& image);
    // The nine pieces of a Sliced image with a loaded sprite.
    void DrawSliced(const Canvas& canvas, const Image& image, ImageId id, Color color);
    void DrawText(const Canvas& canvas, const Text& text);
    // The caret of the text field that has the keyboard, when its text is on this canvas.
    void DrawCarets(const Canvas& canvas);
    // A canvas-unit rectangle as a back-end rectangle (pixels, top-left origin).
    Rect ToBackend(const Canvas& canvas, const Rect& canvasRect) const;

    SceneRuntime& runtime_;
    RenderBackend& backend_;
    bool finishFrame_;
    Subscription hook_;
    int drawn_ = 0;
};
