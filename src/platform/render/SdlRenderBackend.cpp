/*
 * Draws rectangles, lines, triangles, images and text through one SDL renderer, but fills
 * rectangles by writing pixels itself when the target surface's format allows it. Adopt must
 * supply the renderer before any drawing. A frame opens with one of the BeginFrame methods, which
 * looks up the pixel target again, sets the clip and clears. Direct fills bypass SDL's queue and
 * clip, so they flush the renderer first and cut to clip_ themselves. Images go through
 * DrawShaped, which copies the texture as it is or has prepared_ make one in the wanted shape.
 */
#include "platform/render/SdlRenderBackend.h"

#include "platform/render/PngWriter.h"
#include "platform/render/SurfaceFill.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

SDL_FRect ToSdl(const Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

SDL_Color ToSdl(Color color)
{
    return {Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), Color::ToByte(color.a)};
}

// A NaN width or height compares false, so it counts as no area.
bool HasArea(const Rect& rect) { return rect.width > 0.0f && rect.height > 0.0f; }

} // namespace

SdlRenderBackend::SdlRenderBackend(bool video) : runtime_(video) {}

SdlRenderBackend::~SdlRenderBackend()
{
    // The caches go first because their textures belong to the renderer, and destroying the
    // renderer frees its textures. The renderer in turn draws to the window or surface, so those
    // follow it.
    text_.reset();
    prepared_.reset();
    images_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderBackend::Adopt(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface)
{
    renderer_ = renderer;
    window_ = window;
    surface_ = surface;
    // Without a renderer the caches stay null, which is why several methods test them before use.
    if (!renderer_) return;
    images_ = std::make_unique<ImageCache>(renderer_);
    prepared_ = std::make_unique<PreparedImages>(renderer_);
    text_ = std::make_unique<TextRenderer>(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Mirrors the mode just given to SDL. SetDrawColor skips the SDL call when the two agree, so
    // code that changes the mode must update this as well.
    drawBlend_ = SDL_BLENDMODE_BLEND;
    RefreshFillTarget();
}

void SdlRenderBackend::ReplaceTarget(SDL_Renderer* renderer, SDL_Surface* surface)
{
    text_.reset();
    prepared_.reset();
    // Runs while the old renderer still exists, since destroying that renderer would take the
    // loaded textures with it.
    if (images_) images_->MoveTo(renderer);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = renderer;
    surface_ = surface;
    frameArea_.reset();
    clipEmpty_ = false;
    // No SDL call is needed to match this: a new renderer starts without a clip rectangle.
    clip_ = kNoClip;
    prepared_ = std::make_unique<PreparedImages>(renderer_);
    text_ = std::make_unique<TextRenderer>(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawBlend_ = SDL_BLENDMODE_BLEND;
    RefreshFillTarget();
}

void SdlRenderBackend::RefreshFillTarget()
{
    fillSurface_ = PixelTarget();
    // True only with a non-null fillSurface_, so the fill paths dereference it without another
    // test.
    fillsDirectly_ = fillSurface_ && CanFillDirectly(*fillSurface_);
}

void SdlRenderBackend::SetDrawColor(Color color)
{
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // An opaque colour blended gives the colour itself (alpha included), so it is written as it
    // is: SDL's software blending costs many times a plain fill. The mode also holds for
    // FillTriangles, which draws with the renderer's draw mode.
    const SDL_BlendMode mode = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (mode != drawBlend_) {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        drawBlend_ = mode;
    }
}

void SdlRenderBackend::StartWholeFrame()
{
    RefreshFillTarget();
    if (prepared_) prepared_->NextRound();
    // Must precede SetClipRect, which would otherwise cut the new frame to the area left by an
    // earlier partial one.
    frameArea_.reset();
    SetClipRect(std::nullopt);
}

void SdlRenderBackend::ClearWhole(Color clear)
{
    // Clearing replaces the old frame, alpha included, whatever the blend mode.
    if (fillsDirectly_) {
        // Draws still queued would otherwise reach the surface after the clear and show over it.
        SDL_RenderFlush(renderer_);
        PlainFill(*fillSurface_, kNoClip, kNoClip, ToSdl(clear));
        return;
    }
    // Only the colour matters here: SDL_RenderClear ignores both the blend mode and the clip
    // rectangle.
    SetDrawColor(clear);
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::BeginFrame(Color clear)
{
    StartWholeFrame();
    ClearWhole(clear);
}

void SdlRenderBackend::BeginFrameClearing(std::span<const Rect> areas, Color clear)
{
    StartWholeFrame();
    if (!fillsDirectly_) {
        // Without direct access the whole target is cleared, so callers can't count on pixels
        // outside the areas surviving.
        ClearWhole(clear);
        return;
    }
    SDL_RenderFlush(renderer_);
    const Vector2Int size = FrameSize();
    for (const Rect& area : areas) {
        // Whole pixels on the screen (a NaN edge takes in nothing).
        const float x0 = std::max(std::floor(area.x), 0.0f), y0 = std::max(std::floor(area.y), 0.0f);
        // Edges grow outwards: an area from x 10.2 to 15.7 clears columns 10 to 15.
        const float x1 = std::min(std::ceil(area.xMax()), static_cast<float>(size.x));
        const float y1 = std::min(std::ceil(area.yMax()), static_cast<float>(size.y));
        // std::max and std::min return their first argument when the comparison is false, so a NaN
        // edge reaches this test and fails it. Testing before the casts also keeps infinite edges
        // from being converted to int.
        if (!(x1 > x0 && y1 > y0)) continue;
        PlainFill(*fillSurface_, SDL_Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)},
                  kNoClip, ToSdl(clear));
    }
}

void SdlRenderBackend::BeginFrameIn(const Rect& area, Color clear)
{
    RefreshFillTarget();
    if (prepared_) prepared_->NextRound();
    const Vector2Int size = FrameSize();
    const int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
    const int x1 = std::min(size.x, static_cast<int>(std::ceil(area.xMax())));
    const int y1 = std::min(size.y, static_cast<int>(std::ceil(area.yMax())));
    // An area off the target gets size 0 rather than a negative one. On a target 800 wide, an area
    // from 900 to 950 gives x0 900, x1 800 and width 0; SetClipRect then sets clipEmpty_ and the
    // frame draws nothing.
    frameArea_ = SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // With no clip given, this clips to frameArea_, so it has to follow the assignment above.
    SetClipRect(std::nullopt);
    if (clipEmpty_) return;
    // The area takes the clear colour as it is, as clearing the whole frame would.
    if (fillsDirectly_) {
        SDL_RenderFlush(renderer_);
        PlainFill(*fillSurface_, *frameArea_, kNoClip, ToSdl(clear));
        return;
    }
    SetDrawColor(clear);
    // SetDrawColor chooses blending for a see-through colour, and SDL_RenderFillRect obeys it,
    // which would mix the clear colour with the old frame. Recording the change lets the next
    // SetDrawColor switch back.
    if (drawBlend_ != SDL_BLENDMODE_NONE) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        drawBlend_ = SDL_BLENDMODE_NONE;
    }
    SDL_RenderFillRect(renderer_, &*frameArea_);
}

void SdlRenderBackend::FillRect(const Rect& rect, Color color)
{
    if (clipEmpty_ || !HasArea(rect) || color.a <= 0.0f) return;
    const SDL_FRect r = ToSdl(rect);
    if (fillsDirectly_) {
        // What SDL has queued goes into the surface first, so the fill lands over it.
        SDL_RenderFlush(renderer_);
        const SDL_Color c = ToSdl(color);
        // FillPixels truncates position and size separately and keeps at least one pixel: x 3.7
        // with width 0.4 fills column 3.
        if (c.a == 255) PlainFill(*fillSurface_, FillPixels(r), clip_, c);
        else BlendFill(*fillSurface_, FillPixels(r), clip_, c);
        return;
    }
    SetDrawColor(color);
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderBackend::DrawRectOutline(const Rect& rect, Color color, float thickness)
{
    if (!HasArea(rect) || thickness <= 0.0f) return;
    // Capped at half of each side so opposite bars never overlap. A 10 by 4 rectangle with
    // thickness 3 gets t = 2: top and bottom cover all four rows, and the sides, now of height 0,
    // are dropped by FillRect.
    const float t = std::min({thickness, rect.width * 0.5f, rect.height * 0.5f});
    // Top and bottom span the width; the sides fit between them so no pixel is blended twice.
    FillRect({rect.x, rect.y, rect.width, t}, color);
    FillRect({rect.x, rect.yMax() - t, rect.width, t}, color);
    FillRect({rect.x, rect.y + t, t, rect.height - 2.0f * t}, color);
    FillRect({rect.xMax() - t, rect.y + t, t, rect.height - 2.0f * t}, color);
}

void SdlRenderBackend::DrawLine(Vector2 a, Vector2 b, Color color)
{
    if (clipEmpty_ || color.a <= 0.0f) return;
    SetDrawColor(color);
    // Lines go through SDL's queue even when fills are direct, so a later FillRect has to flush
    // them first.
    SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
}

void SdlRenderBackend::FillTriangles(std::span<const Vector2> vertices, Color color)
{
    // Leftover vertices that don't complete a triangle are ignored: 8 vertices draw 2 triangles
    // from the first 6.
    const std::size_t count = vertices.size() / 3 * 3;
    if (clipEmpty_ || count == 0 || color.a <= 0.0f) return;
    const SDL_Color c = ToSdl(color);
    SetDrawColor(color);
    triangles_.resize(count);
    for (std::size_t i = 0; i < count; ++i) triangles_[i] = {{vertices[i].x, vertices[i].y}, c, {0.0f, 0.0f}};
    // Snapped here too, so triangles drawn directly and recorded ones come out the same.
    for (SDL_Vertex& v : triangles_)
        if (std::abs(v.position.x) < 1e7f && std::abs(v.position.y) < 1e7f)
            v.position = {std::round(v.position.x), std::round(v.position.y)};
    SDL_RenderGeometry(renderer_, nullptr, triangles_.data(), static_cast<int>(count), nullptr, 0);
}

void SdlRenderBackend::SetClipRect(std::optional<Rect> clip)
{
    // Each call decides this afresh, so a usable clip after an empty one turns drawing back on.
    clipEmpty_ = false;
    if (!clip && !frameArea_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clip_ = kNoClip;
        return;
    }
    int x0 = frameArea_ ? frameArea_->x : 0;
    int y0 = frameArea_ ? frameArea_->y : 0;
    int x1 = frameArea_ ? frameArea_->x + frameArea_->w : std::numeric_limits<int>::max();
    int y1 = frameArea_ ? frameArea_->y + frameArea_->h : std::numeric_limits<int>::max();
    // A frame drawn in part cuts every clip to its area.
    if (clip) {
        // Lower edges round down and upper edges up, so partly covered pixels stay inside. With a
        // frame area from 100 to 300, a clip from 50.5 to 150.2 gives x0 = 100 and x1 = 151, a
        // width of 51.
        x0 = std::max(x0, static_cast<int>(std::floor(clip->x)));
        y0 = std::max(y0, static_cast<int>(std::floor(clip->y)));
        x1 = std::min(x1, static_cast<int>(std::ceil(clip->xMax())));
        y1 = std::min(y1, static_cast<int>(std::ceil(clip->yMax())));
    }
    if (x1 <= x0 || y1 <= y0) {
        // SDL and clip_ keep their previous rectangle here, so a drawing method must test
        // clipEmpty_ itself or it would draw under the old clip.
        clipEmpty_ = true;
        return;
    }
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &r);
    clip_ = r;
}

ImageId SdlRenderBackend::LoadImage(const std::string& path) { return images_->Load(path); }

int SdlRenderBackend::ReleaseUnusedImages(const std::function<bool(const std::string&)>& inUse)
{
    if (prepared_) prepared_->Clear();
    return images_ ? images_->ReleaseUnused(inUse) : 0;
}

Vector2Int SdlRenderBackend::ImageSize(ImageId id) const { return images_->Size(id); }

void SdlRenderBackend::Tint(SDL_Texture* texture, Color tint, bool opaque)
{
    // These settings stay with the texture between draws, so DrawShaped sets them before every
    // copy.
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // A picture without see-through pixels, drawn opaque, is copied rather than blended.
    SDL_SetTextureBlendMode(texture, c.a == 255 && opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::DrawShaped(ImageId id, PreparedImages::Shape shape, Vector2 place, bool centred, Color tint)
{
    SDL_Texture* texture = images_->Texture(id);
    if (!texture || clipEmpty_ || tint.a <= 0.0f || shape.width <= 0 || shape.height <= 0) return;
    Uint32 format = 0;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, &format, nullptr, &w, &h);
    const bool opaque = !SDL_ISPIXELFORMAT_ALPHA(format);
    // A source width of 0 stands for the whole picture, and so does a source that spells out its
    // full size.
    const bool whole = shape.source.w == 0 || (shape.source.x == 0 && shape.source.y == 0 && shape.source.w == w &&
                                               shape.source.h == h);
    // At its own size, unturned and whole, the picture is copied as it is.
    if (whole && shape.width == w && shape.height == h && shape.degrees == 0.0f && !shape.flipX) {
        // Only the final corner is rounded: a picture 21 wide centred on x 50 starts at 39.5,
        // which becomes 40.
        const SDL_Rect r{static_cast<int>(std::lround(centred ? place.x - 0.5f * w : place.x)),
                         static_cast<int>(std::lround(centred ? place.y - 0.5f * h : place.y)), w, h};
        Tint(texture, tint, opaque);
        SDL_RenderCopy(renderer_, texture, nullptr, &r);
        return;
    }
    // Gives both ways of asking for the whole picture the same shape before it goes to prepared_.
    if (whole) shape.source = {0, 0, 0, 0};
    shape.image = id.value;
    Vector2Int size;
    SDL_Texture* ready = prepared_->Get(texture, shape, size);
    if (!ready) return;
    // Placed by the size Get reports rather than by the shape's own width and height.
    const SDL_Rect r{static_cast<int>(std::lround(centred ? place.x - 0.5f * size.x : place.x)),
                     static_cast<int>(std::lround(centred ? place.y - 0.5f * size.y : place.y)), size.x, size.y};
    // A turned picture leaves corners of its upright rectangle uncovered, so it is blended even
    // when the source is opaque.
    Tint(ready, tint, opaque && shape.degrees == 0.0f);
    SDL_RenderCopy(renderer_, ready, nullptr, &r);
}

void SdlRenderBackend::DrawImage(ImageId id, const Rect& given, Color tint, bool flipX, float rotationDegrees)
{
    // Snapped here too, so a picture drawn directly and one recorded first come out the same.
    Rect dst = given;
    // May round a slight turn to zero (0.2 degrees becomes 0) or a thin picture to no width, so
    // the tests on area and rotation come after it.
    SnapPicture(dst, rotationDegrees);
    if (!HasArea(dst)) return;
    PreparedImages::Shape shape;
    shape.flipX = flipX;
    shape.degrees = rotationDegrees;
    if (rotationDegrees == 0.0f) {
        // The edges are rounded, not the size, so pictures that meet still meet on screen.
        const long x0 = std::lround(dst.x), y0 = std::lround(dst.y);
        // Still needed after snapping: when a slight turn is rounded away, a picture 4 wide
        // centred on 10.5 runs from 8.5 to 12.5, and becomes 9 to 13 here.
        shape.width = static_cast<int>(std::lround(dst.xMax()) - x0);
        shape.height = static_cast<int>(std::lround(dst.yMax()) - y0);
        DrawShaped(id, shape, {static_cast<float>(x0), static_cast<float>(y0)}, false, tint);
        return;
    }
    shape.width = static_cast<int>(std::lround(dst.width));
    shape.height = static_cast<int>(std::lround(dst.height));
    DrawShaped(id, shape, dst.center(), true, tint);
}

void SdlRenderBackend::SnapPicture(Rect& dst, float& rotationDegrees) const
{
    // Empty, non-finite or very distant rectangles are left as they are, rotation included.
    if (!HasArea(dst) || !std::isfinite(dst.x) || !std::isfinite(dst.y) || std::abs(dst.xMax()) > 1e7f ||
        std::abs(dst.yMax()) > 1e7f)
        return;
    if (rotationDegrees == 0.0f) {
        // From 10.4 to 15.7 becomes 10 to 16. Rounding the width of 5.3 by itself would give 5 and
        // leave a gap before a neighbour starting at 15.7.
        const float x0 = std::round(dst.x), y0 = std::round(dst.y);
        dst = {x0, y0, std::round(dst.xMax()) - x0, std::round(dst.yMax()) - y0};
        return;
    }
    rotationDegrees = std::round(rotationDegrees * 2.0f) * 0.5f;
    const float w = std::round(dst.width), h = std::round(dst.height);
    // Half-pixel centres let an odd size land on whole pixels: width 5 centred on 10.5 spans 8 to
    // 13.
    const float cx = std::round(dst.center().x * 2.0f) * 0.5f, cy = std::round(dst.center().y * 2.0f) * 0.5f;
    dst = {cx - 0.5f * w, cy - 0.5f * h, w, h};
}

// Uses the same limit and rounding as FillTriangles, and the two must stay in step. NaN corners
// fail the test and are left unchanged.
void SdlRenderBackend::SnapCorners(std::span<Vector2> corners) const
{
    // As FillTriangles draws them.
    for (Vector2& p : corners)
        if (std::abs(p.x) < 1e7f && std::abs(p.y) < 1e7f) p = {std::round(p.x), std::round(p.y)};
}

void SdlRenderBackend::DrawImagePart(ImageId id, const Rect& source, const Rect& dst, Color tint)
{
    const Vector2Int size = images_->Size(id);
    const float sx0 = std::round(source.x), sy0 = std::round(source.y);
    const float sx1 = std::round(source.xMax()), sy1 = std::round(source.yMax());
    // A source that rounds to nothing stops here, which also keeps the divisions below from
    // dividing by zero.
    if (sx1 <= sx0 || sy1 <= sy0 || !HasArea(dst)) return;
    // The part of the source inside the image, and the share of dst it covers.
    const float cx0 = std::max(sx0, 0.0f), cy0 = std::max(sy0, 0.0f);
    const float cx1 = std::min(sx1, static_cast<float>(size.x)), cy1 = std::min(sy1, static_cast<float>(size.y));
    if (cx1 <= cx0 || cy1 <= cy0) return;
    // Scale comes from the uncut source, so trimming doesn't stretch the picture. For a source
    // from -10 to 30 on an image 20 wide, drawn at x 100 with width 80, kx is 2 and the cut starts
    // at 120 with width 40.
    const float kx = dst.width / (sx1 - sx0), ky = dst.height / (sy1 - sy0);
    const Rect cut(dst.x + (cx0 - sx0) * kx, dst.y + (cy0 - sy0) * ky, (cx1 - cx0) * kx, (cy1 - cy0) * ky);
    PreparedImages::Shape shape;
    // The width is at least 1 here, so DrawShaped can't take it for the 0 that means the whole
    // picture.
    shape.source = {static_cast<int>(cx0), static_cast<int>(cy0), static_cast<int>(cx1 - cx0), static_cast<int>(cy1 - cy0)};
    // Edges are rounded as in DrawImage, so neighbouring parts meet. A part that rounds to no
    // width or height is turned away by DrawShaped.
    const long x0 = std::lround(cut.x), y0 = std::lround(cut.y);
    shape.width = static_cast<int>(std::lround(cut.xMax()) - x0);
    shape.height = static_cast<int>(std::lround(cut.yMax()) - y0);
    DrawShaped(id, shape, {static_cast<float>(x0), static_cast<float>(y0)}, false, tint);
}

void SdlRenderBackend::DrawText(std::string_view text, const FontStyle& font, Vector2 topLeft, Color color,
                                float wrapWidth)
{
    if (clipEmpty_) return;
    text_->Draw(text, font, topLeft, color, wrapWidth);
}

Vector2 SdlRenderBackend::MeasureText(std::string_view text, const FontStyle& font, float wrapWidth)
{
    return text_->Measure(text, font, wrapWidth);
}

GameError SdlRenderBackend::SaveScreenshot(const std::string& path)
{
    const std::string context = "Could not save screenshot '" + path + "': ";
    const Vector2Int size = FrameSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return GameError(context + SDL_GetError(), ErrorCode::WriteFailed);
    GameError error;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) < 0) {
        error = GameError(context + SDL_GetError(), ErrorCode::ReadFailed);
    } else {
        // The pitch goes along because surface rows may be longer than their pixels.
        const PngWriteResult written = WritePng(path, static_cast<const std::uint8_t*>(shot->pixels), shot->w,
                                                shot->h, shot->pitch);
        if (!written.ok) {
            // A full disk and an exhausted quota are both reported as DiskFull.
            const bool full = written.error == ENOSPC || written.error == EDQUOT;
            error = GameError(context + written.reason, full ? ErrorCode::DiskFull : ErrorCode::WriteFailed);
        }
    }
    // Reached whether reading or writing succeeded or not, so the temporary surface is freed on
    // each path that created it.
    SDL_FreeSurface(shot);
    return error;
}
