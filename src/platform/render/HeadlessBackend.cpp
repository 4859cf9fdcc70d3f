#include "platform/render/HeadlessBackend.h"

#include <string>

std::unique_ptr<HeadlessBackend> HeadlessBackend::Create(int width, int height, GameError& error)
{
    std::unique_ptr<HeadlessBackend> backend(new HeadlessBackend({width, height}));
    if (backend->runtime().error()) {
        error = backend->runtime().error();
        return nullptr;
    }
    // RGBA, not SDL's faster ARGB: its blending of text onto ARGB rounds differently (white text
    // on white comes out 251), and screenshots must keep their bytes. Opaque fills are plain
    // writes either way, which is where the time went.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    backend->Adopt(renderer, nullptr, surface);
    if (!renderer) {
        error = GameError(std::string("Could not create the off-screen renderer: ") + SDL_GetError());
        return nullptr;
    }
    return backend;
}

void HeadlessBackend::EndFrame()
{
    // The software renderer batches commands; flushing puts the frame into the surface now.
    SDL_RenderFlush(renderer());
}
