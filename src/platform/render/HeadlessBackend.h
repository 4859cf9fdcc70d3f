#pragma once

// The off-screen back end for tests, CI and scripted runs: SDL's software renderer drawing to a
// fixed-size 32-bit RGBA surface, with no window and no video subsystem. Frames stay in the
// surface, so screenshots show exactly what was drawn and a frame can be redrawn in part. Created by CreateRenderBackend.

#include "platform/render/SdlRenderBackend.h"

class HeadlessBackend final : public SdlRenderBackend {
public:
    // Null with error set when the surface or renderer cannot be made.
    static std::unique_ptr<HeadlessBackend> Create(int width, int height, GameError& error);

    void EndFrame() override;
    Vector2Int ScreenSize() const override { return size_; }
    void PollEvents(std::vector<SDL_Event>&) override {}
    bool quitRequested() const override { return false; }
    bool redrawsInPart() const override { return true; }

protected:
    Vector2Int FrameSize() const override { return size_; }

private:
    explicit HeadlessBackend(Vector2Int size) : SdlRenderBackend(false), size_(size) {}

    Vector2Int size_;
};
