#pragma once

// The off-screen back end for tests, CI and scripted runs: SDL's software renderer drawing to a
// 32-bit RGBA surface of the screen's size (made anew when the game sets another size), with no window and no video subsystem. Frames stay in the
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
    // The full-screen flag changes nothing here; a new size gets a new surface (the old one stays
    // when the new one cannot be made).
    void SetScreenMode(int width, int height, bool fullScreen) override;

protected:
    Vector2Int FrameSize() const override { return size_; }

private:
    // A surface and its software renderer, both null when either cannot be made.
    static bool MakeTarget(int width, int height, SDL_Surface*& surface, SDL_Renderer*& renderer);

    explicit HeadlessBackend(Vector2Int size) : SdlRenderBackend(false), size_(size) {}

    Vector2Int size_;
};
