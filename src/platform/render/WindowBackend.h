#pragma once

// The windowed back end: a resizable SDL window titled "hush" with an accelerated, vsynced
// renderer (SDL's software renderer when no accelerated one starts or the accelerated one
// rasterises on the processor anyway; it draws into the window's pixels, which keep the last frame,
// so a frame can be redrawn and shown in part). Frames are drawn straight into the window's
// back buffer and presented on EndFrame; a screenshot reads the back buffer, so it shows the frame
// drawn last only until that frame is presented (a RecordingBackend in front draws it again for a
// later screenshot). Created by CreateRenderBackend; owns the window.

#include "platform/render/SdlRenderBackend.h"

class WindowBackend final : public SdlRenderBackend {
public:
    // Null with error set when there is no display or the window or renderer cannot be made.
    static std::unique_ptr<WindowBackend> Create(int width, int height, GameError& error);

    void EndFrame() override;
    void EndFrameIn(const Rect& area) override;
    Vector2Int ScreenSize() const override;
    void PollEvents(std::vector<SDL_Event>& out) override;
    bool quitRequested() const override { return quitRequested_; }
    // The software renderer draws into the window's own pixels, which stay between frames; an
    // accelerated renderer's back buffer is undefined once presented.
    bool keepsShownFrame() const override { return software_; }
    bool redrawsInPart() const override { return software_; }
    bool vsynced() const override { return vsynced_; }
    // The refresh rate of the display the window is on; 60 when the display does not say.
    int refreshRate() const override;
    // SDL's modes of the display the window is on, and that display's desktop mode.
    std::vector<DisplayMode> DisplayModes() const override;
    DisplayMode DesktopMode() const override;
    // A window: out of full screen, then resized. Full screen: the display's mode nearest the
    // size (SDL's choice when it offers none of that size), then full screen in that mode.
    void SetScreenMode(int width, int height, bool fullScreen) override;

protected:
    Vector2Int FrameSize() const override { return ScreenSize(); }

private:
    WindowBackend() : SdlRenderBackend(true) {}

    bool vsynced_ = false;
    bool software_ = false;
    bool quitRequested_ = false;
};
