#pragma once

// Paints the loaded scenes through the main camera onto the back end once per frame, in the
// engine's render phase. Owned by the app for the run; it holds the back end it draws on.

#include "platform/core/Event.h"
#include "platform/render/RenderBackend.h"

#include <string>

class Engine;

class RenderSystem {
public:
    RenderSystem(Engine& engine, RenderBackend& backend);

    // Draws one frame: clear with the main camera's background (black without a camera), then the
    // sprites and labels of every active object.
    void Render();
    RenderBackend& backend() { return backend_; }
    int drawnLastFrame() const { return drawn_; }

private:
    Engine& engine_;
    RenderBackend& backend_;
    Subscription hook_;
    int drawn_ = 0;
};
