#include "platform/render/HeadlessBackend.h"

#include <string>

std::unique_ptr<HeadlessBackend> HeadlessBackend::Create(int width, int height, GameError& error)
{
    std::unique_ptr<HeadlessBackend> backend(new HeadlessBackend({width, height}));
    if (backend->runtime().error()) {
        error = backend->runtime().error();
        return nullptr;
    }
    // ARGB8888 is the format SDL's software fills and blits have their fast paths for; screenshots
    // convert to RGBA when they read the frame back.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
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
