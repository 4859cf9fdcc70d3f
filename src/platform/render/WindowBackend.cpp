/*
 * Create settles on an accelerated or a software renderer and records the outcome in software_,
 * which then decides how frames reach the screen: presented whole, or just the changed area of the
 * window's pixels. Size and display questions are put to SDL on each call instead of being stored,
 * so the answers follow a window that is resized or moved to another display.
 */
#include "platform/render/WindowBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// True when the renderer's OpenGL is a rasteriser on the processor (Mesa's llvmpipe, softpipe or
// swrast, as on a machine without a graphics driver or under a virtual display). Such a driver
// spends several times the processor time of SDL's own software renderer on the same 2D frame.
bool IsSoftwareOpenGl(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    // Comparing six characters also matches the OpenGL ES drivers, whose names begin the same way.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    // glGetString gives an answer only while a context is current.
    if (!SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string text(reinterpret_cast<const char*>(name));
    return text.find("llvmpipe") != std::string::npos || text.find("softpipe") != std::string::npos ||
           text.find("swrast") != std::string::npos;
}

} // namespace

std::unique_ptr<WindowBackend> WindowBackend::Create(int width, int height, GameError& error)
{
    // The constructor is private, so make_unique could not call it.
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
    // An "accelerated" renderer that rasterises on the processor anyway gives way to the software
    // renderer drawing straight into the window's pixels, unless the player chose a driver.
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (renderer && !(chosen && *chosen) && IsSoftwareOpenGl(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        // Keeps SDL from showing the window surface through an accelerated texture, which would
        // send the software renderer's pixels through the same slow OpenGL. It must be set before
        // that renderer is created.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // Comes before the null check, so the window is handed over on the failure path too.
    backend->Adopt(renderer, window, nullptr);
    if (!renderer) {
        error = GameError(std::string("Could not create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(renderer, &info) == 0;
    // Reads what SDL granted, not what was asked for: vsync can be refused, and the software
    // fallback is requested without it. If the information cannot be read, both flags stay false
    // and frames are presented whole.
    backend->vsynced_ = known && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    backend->software_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return backend;
}

// Counts pixels, not window units, which differ on high-density displays. A side is at least 1
// even if SDL reports 0.
Vector2Int WindowBackend::ScreenSize() const
{
    Vector2Int size;
    SDL_GetWindowSizeInPixels(window(), &size.x, &size.y);
    return {std::max(size.x, 1), std::max(size.y, 1)};
}

// Asks for the window's full-screen mode first and the display's current mode second. SDL gives a
// rate of 0 when it does not know, so that falls through like a failure.
int WindowBackend::refreshRate() const
{
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window(), &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    const int display = SDL_GetWindowDisplayIndex(window());
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

std::vector<DisplayMode> WindowBackend::DisplayModes() const
{
    std::vector<DisplayMode> modes;
    const int display = SDL_GetWindowDisplayIndex(window());
    // SDL reports failure with a negative index or count, and both lead to an empty list.
    const int count = display >= 0 ? SDL_GetNumDisplayModes(display) : 0;
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) == 0) modes.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    return modes;
}

DisplayMode WindowBackend::DesktopMode() const
{
    const int display = SDL_GetWindowDisplayIndex(window());
    SDL_DisplayMode mode;
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return {};
    return {mode.w, mode.h, mode.refresh_rate};
}

void WindowBackend::SetScreenMode(int width, int height, bool fullScreen)
{
    constexpr int kMaxSide = 16384;
    // A size outside 1 to 16384 on either side is ignored, and the window stays as it is.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return;
    if (!fullScreen) {
        // Full screen ends first because a full-screen window takes its size from the display
        // mode, not from SDL_SetWindowSize.
        SDL_SetWindowFullscreen(window(), 0);
        SDL_SetWindowSize(window(), width, height);
        return;
    }
    SDL_DisplayMode wanted{};
    wanted.w = width;
    wanted.h = height;
    SDL_DisplayMode closest{};
    const int display = SDL_GetWindowDisplayIndex(window());
    // The zero refresh rate and format in wanted leave those to SDL. It returns null when no mode
    // is large enough, and the bare request is then passed on.
    const SDL_DisplayMode* mode = display >= 0 && SDL_GetClosestDisplayMode(display, &wanted, &closest) ? &closest : &wanted;
    // Set before entering full screen, so the window goes straight into this mode.
    SDL_SetWindowDisplayMode(window(), mode);
    SDL_SetWindowFullscreen(window(), SDL_WINDOW_FULLSCREEN);
}

void WindowBackend::EndFrame() { SDL_RenderPresent(renderer()); }

void WindowBackend::EndFrameIn(const Rect& area)
{
    if (!software_) {
        EndFrame();
        return;
    }
    // The frame's drawing lands in the window's pixels; only the redrawn area goes to the screen.
    SDL_RenderFlush(renderer());
    const Vector2Int size = ScreenSize();
    // Rounds outwards so that partly covered pixels are shown too, then clamps to the window: x
    // from 10.4 to 20.2 becomes 10 to 21.
    const int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
    const int x1 = std::min(size.x, static_cast<int>(std::ceil(area.xMax())));
    const int y1 = std::min(size.y, static_cast<int>(std::ceil(area.yMax())));
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect shown{x0, y0, x1 - x0, y1 - y0};
    // SDL refuses a partial update when the window surface is no longer valid, as after a resize;
    // the whole frame is presented instead.
    if (SDL_UpdateWindowSurfaceRects(window(), &shown, 1) != 0) SDL_RenderPresent(renderer());
}

void WindowBackend::PollEvents(std::vector<SDL_Event>& out)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // SDL sends SDL_QUIT by itself when the last window closes, so the close event is checked
        // as well. Either one sets the flag for good and is still passed on to the caller.
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            quitRequested_ = true;
        }
        out.push_back(event);
    }
}
