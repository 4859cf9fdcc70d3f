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
    return backend;
}

WindowBackend::~WindowBackend()
{
    if (frame_) SDL_DestroyTexture(frame_);
}

Vector2Int WindowBackend::ScreenSize() const
{
    Vector2Int size;
    SDL_GetWindowSizeInPixels(window(), &size.x, &size.y);
    return {std::max(size.x, 1), std::max(size.y, 1)};
}

Vector2Int WindowBackend::FrameSize() const { return frame_ ? frameSize_ : ScreenSize(); }

void WindowBackend::BeginFrame(Color clear)
{
    const Vector2Int size = ScreenSize();
    if (SDL_RenderTargetSupported(renderer()) && (!frame_ || frameSize_ != size)) {
        if (frame_) SDL_DestroyTexture(frame_);
        frame_ = SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
        frameSize_ = size;
    }
    // Without a frame texture everything draws to the window directly and a screenshot reads
    // whatever the back buffer holds.
    SDL_SetRenderTarget(renderer(), frame_);
    SdlRenderBackend::BeginFrame(clear);
}

void WindowBackend::EndFrame()
{
    if (frame_) {
        SDL_SetRenderTarget(renderer(), nullptr);
        SDL_RenderCopy(renderer(), frame_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer());
    // The frame texture stays the target between frames so SaveScreenshot reads the shown frame.
    if (frame_) SDL_SetRenderTarget(renderer(), frame_);
}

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
