#pragma once

// The windowed back end: a resizable SDL window titled "hush" with an accelerated, vsynced
// renderer (software when no accelerated one starts). Frames are drawn into a texture the size
// of the window and copied to it on EndFrame, so the last frame can still be read back for a
// screenshot after it was shown. Created by CreateRenderBackend; owns the window.

#include "platform/render/SdlRenderBackend.h"

class WindowBackend final : public SdlRenderBackend {
public:
    // Null with error set when there is no display or the window or renderer cannot be made.
    static std::unique_ptr<WindowBackend> Create(int width, int height, GameError& error);
    ~WindowBackend() override;

    void BeginFrame(Color clear) override;
    void EndFrame() override;
    Vector2Int ScreenSize() const override;
    void PollEvents(std::vector<SDL_Event>& out) override;
    bool quitRequested() const override { return quitRequested_; }

protected:
    Vector2Int FrameSize() const override;

private:
    WindowBackend() : SdlRenderBackend(true) {}

    SDL_Texture* frame_ = nullptr; // null when the renderer has no render targets
    Vector2Int frameSize_;
    bool quitRequested_ = false;
};
