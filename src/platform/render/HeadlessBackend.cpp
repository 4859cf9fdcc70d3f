#include "platform/render/HeadlessBackend.h"

#include <string>

std::unique_ptr<HeadlessBackend> HeadlessBackend::Create(int width, int height, GameError& error)
{
    std::unique_ptr<HeadlessBackend> backend(new HeadlessBackend({width, height}));
    if (backend->runtime().error()) {
        error = backend->runtime().error();
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    MakeTarget(width, height, surface, renderer);
    backend->Adopt(renderer, nullptr, surface);
    if (!renderer) {
        error = GameError(std::string("Could not create the off-screen renderer: ") + SDL_GetError());
        return nullptr;
    }
    return backend;
}

bool HeadlessBackend::MakeTarget(int width, int height, SDL_Surface*& surface, SDL_Renderer*& renderer)
{
    // RGBA, not SDL's faster ARGB: its blending of text onto ARGB rounds differently (white text
    // on white comes out 251), and screenshots must keep their bytes. Opaque fills are plain
    // writes either way, which is where the time went.
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer) return true;
    if (surface) SDL_FreeSurface(surface);
    surface = nullptr;
    return false;
}

void HeadlessBackend::SetScreenMode(int width, int height, bool)
{
    constexpr int kMaxSide = 16384;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return;
    if (width == size_.x && height == size_.y) return;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (!MakeTarget(width, height, surface, renderer)) return;
    ReplaceTarget(renderer, surface);
    size_ = {width, height};
}

void HeadlessBackend::EndFrame()
{
    // The software renderer batches commands; flushing puts the frame into the surface now.
    SDL_RenderFlush(renderer());
}
