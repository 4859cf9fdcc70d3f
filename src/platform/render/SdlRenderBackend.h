#pragma once

// The drawing both back ends share: an SDL_Renderer with its image and text caches. A back end
// builds its target (window or surface) and renderer, then hands them over with Adopt; from then
// on this class releases, in order, the caches, the renderer, the window or surface and last the
// SDL runtime. Subclasses add how a frame is shown, sized and read back.

#include "platform/render/ImageCache.h"
#include "platform/render/PreparedImages.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SdlRuntime.h"
#include "platform/render/TextRenderer.h"

#include <memory>
#include <optional>
#include <vector>

class SdlRenderBackend : public RenderBackend {
public:
    ~SdlRenderBackend() override;

    void BeginFrame(Color clear) override;
    void BeginFrameIn(const Rect& area, Color clear) override;
    void BeginFrameClearing(std::span<const Rect> areas, Color clear) override;
    void FillRect(const Rect& rect, Color color) override;
    void DrawRectOutline(const Rect& rect, Color color, float thickness) override;
    void DrawLine(Vector2 a, Vector2 b, Color color) override;
    void FillTriangles(std::span<const Vector2> vertices, Color color) override;
    void SetClipRect(std::optional<Rect> clip) override;

    ImageId LoadImage(const std::string& path) override;
    Vector2Int ImageSize(ImageId id) const override;
    // Also lets go of the pictures made ready from any image.
    int ReleaseUnusedImages(const std::function<bool(const std::string&)>& inUse) override;
    // How many loaded images hold a texture now.
    int texturesHeld() const { return images_ ? images_->texturesHeld() : 0; }
    void DrawImage(ImageId id, const Rect& dst, Color tint, bool flipX, float rotationDegrees) override;
    void DrawImagePart(ImageId id, const Rect& source, const Rect& dst, Color tint) override;

    void DrawText(std::string_view text, const FontStyle& font, Vector2 topLeft, Color color,
                  float wrapWidth) override;
    Vector2 MeasureText(std::string_view text, const FontStyle& font, float wrapWidth) override;

    GameError SaveScreenshot(const std::string& path) override;
    // Stretched and turned pictures are made ready at their size on screen and copied from there.
    bool cutsPicturesExactly() const override { return true; }
    // Unturned pictures go to whole pixels; turned ones to half pixels and half degrees.
    void SnapPicture(Rect& dst, float& rotationDegrees) const override;
    // Corners go to whole pixels.
    void SnapCorners(std::span<Vector2> corners) const override;

protected:
    explicit SdlRenderBackend(bool video);
    // Takes ownership of the renderer and of the window or surface it draws to (either may be null).
    void Adopt(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface);
    // Draws from now on with another renderer and surface (both taken over), the loaded images
    // moved to it; the old renderer and surface are released.
    void ReplaceTarget(SDL_Renderer* renderer, SDL_Surface* surface);
    // The size of the render target that holds the finished frame.
    virtual Vector2Int FrameSize() const = 0;
    // The pixels the renderer draws into, when they are in memory and may be written directly
    // (the off-screen surface; the window's own pixels under the software renderer); else null.
    virtual SDL_Surface* PixelTarget() { return surface_; }

    const SdlRuntime& runtime() const { return runtime_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }

private:
    void SetDrawColor(Color color);
    // What every whole frame starts with: the fill target asked again, the clip lifted.
    void StartWholeFrame();
    void ClearWhole(Color clear);
    // Asks PixelTarget again (a window's pixels change with its size); called as a frame begins.
    void RefreshFillTarget();
    // Sets the tint a texture is drawn with; opaque pictures drawn opaque are copied unblended.
    static void Tint(SDL_Texture* texture, Color tint, bool opaque);
    // Draws the picture in the shape (its size in pixels), its top left corner (or its centre)
    // at place: a pixel-for-pixel copy, of the picture itself or of it made ready in the shape.
    void DrawShaped(ImageId id, PreparedImages::Shape shape, Vector2 place, bool centred, Color tint);

    SdlRuntime runtime_;
    SDL_Surface* surface_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<ImageCache> images_;
    std::unique_ptr<PreparedImages> prepared_;
    std::unique_ptr<TextRenderer> text_;
    bool clipEmpty_ = false; // SDL reads an empty clip rectangle as no clipping
    SDL_BlendMode drawBlend_ = SDL_BLENDMODE_BLEND;
    std::optional<SDL_Rect> frameArea_; // a frame drawn in part draws only here
    // Rectangles are filled here rather than by SDL when the target is a surface of a format
    // SurfaceFill takes; they are cut to clip_, the clip rectangle SDL was given.
    static constexpr SDL_Rect kNoClip{0, 0, 1 << 30, 1 << 30};
    bool fillsDirectly_ = false;
    SDL_Surface* fillSurface_ = nullptr;
    SDL_Rect clip_ = kNoClip;
    std::vector<SDL_Vertex> triangles_; // FillTriangles' vertices, kept for their capacity
};
