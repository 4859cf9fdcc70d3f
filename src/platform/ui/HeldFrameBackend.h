#pragma once

// A view of another back end that passes every call through except EndFrame. The world renderer
// draws through it, so the frame stays open until the UiRenderSystem has drawn the canvases and
// finishes it on the real back end: one present per frame, never a world-only frame on screen.
// The app wraps its RecordingBackend in it, so both renderers' calls land in one recorded frame.
// Made by the app next to the back end it wraps, which must outlive it.

#include "platform/render/RenderBackend.h"

class HeldFrameBackend : public RenderBackend {
public:
    explicit HeldFrameBackend(RenderBackend& inner) : inner_(inner) {}

    RenderBackend& inner() { return inner_; }

    void BeginFrame(Color clear) override { inner_.BeginFrame(clear); }
    // Leaves the frame open; whoever holds the real back end finishes it.
    void EndFrame() override {}
    Vector2Int ScreenSize() const override { return inner_.ScreenSize(); }
    void FillRect(const Rect& rect, Color color) override { inner_.FillRect(rect, color); }
    void DrawRectOutline(const Rect& rect, Color color, float thickness) override
    {
        inner_.DrawRectOutline(rect, color, thickness);
    }
    void DrawLine(Vector2 a, Vector2 b, Color color) override { inner_.DrawLine(a, b, color); }
    void FillTriangles(std::span<const Vector2> vertices, Color color) override { inner_.FillTriangles(vertices, color); }
    void SetClipRect(std::optional<Rect> clip) override { inner_.SetClipRect(clip); }
    ImageId LoadImage(const std::string& path) override { return inner_.LoadImage(path); }
    Vector2Int ImageSize(ImageId id) const override { return inner_.ImageSize(id); }
    int ReleaseUnusedImages(const std::function<bool(const std::string&)>& inUse) override
    {
        return inner_.ReleaseUnusedImages(inUse);
    }
    void DrawImage(ImageId id, const Rect& dst, Color tint, bool flipX, float rotationDegrees) override
    {
        inner_.DrawImage(id, dst, tint, flipX, rotationDegrees);
    }
    void DrawImagePart(ImageId id, const Rect& source, const Rect& dst, Color tint) override
    {
        inner_.DrawImagePart(id, source, dst, tint);
    }
    void DrawText(std::string_view text, const FontStyle& font, Vector2 topLeft, Color color, float wrapWidth) override
    {
        inner_.DrawText(text, font, topLeft, color, wrapWidth);
    }
    Vector2 MeasureText(std::string_view text, const FontStyle& font, float wrapWidth) override
    {
        return inner_.MeasureText(text, font, wrapWidth);
    }
    GameError SaveScreenshot(const std::string& path) override { return inner_.SaveScreenshot(path); }
    void PollEvents(std::vector<SDL_Event>& out) override { inner_.PollEvents(out); }
    bool quitRequested() const override { return inner_.quitRequested(); }
    bool frameWanted() const override { return inner_.frameWanted(); }
    bool keepsShownFrame() const override { return inner_.keepsShownFrame(); }
    bool vsynced() const override { return inner_.vsynced(); }
    int refreshRate() const override { return inner_.refreshRate(); }

private:
    RenderBackend& inner_;
};
