#include "platform/render/WindowBackend.h"

#include <algorithm>
#include <string>

std::unique_ptr<WindowBackend> WindowBackend::Create(int width, int height, GameError& error)
{
    std::unique_ptr<WindowBackend> backend(new WindowBackend());
    if (backend->runtime().error()) {
        error = backend->runtime().error();
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow("hush", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) {
        error = GameError(std::string("Could not open the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    backend->Adopt(renderer, window, nullptr);
    if (!renderer) {
        error = GameError(std::string("Could not create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    backend->vsynced_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return backend;
}

Vector2Int WindowBackend::ScreenSize() const
{
    Vector2Int size;
    SDL_GetWindowSizeInPixels(window(), &size.x, &size.y);
    return {std::max(size.x, 1), std::max(size.y, 1)};
}

int WindowBackend::refreshRate() const
{
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window(), &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    const int display = SDL_GetWindowDisplayIndex(window());
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

void WindowBackend::EndFrame() { SDL_RenderPresent(renderer()); }

void WindowBackend::PollEvents(std::vector<SDL_Event>& out)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            quitRequested_ = true;
        }
        out.push_back(event);
    }
}
