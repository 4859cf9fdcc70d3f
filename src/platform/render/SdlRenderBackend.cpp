#include "platform/render/SdlRenderBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <vector>

namespace {

SDL_FRect ToSdl(const Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

SDL_Color ToSdl(Color color)
{
    return {Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), Color::ToByte(color.a)};
}

bool HasArea(const Rect& rect) { return rect.width > 0.0f && rect.height > 0.0f; }

} // namespace

SdlRenderBackend::SdlRenderBackend(bool video) : runtime_(video) {}

SdlRenderBackend::~SdlRenderBackend()
{
    text_.reset();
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
    if (!renderer_) return;
    images_ = std::make_unique<ImageCache>(renderer_);
    text_ = std::make_unique<TextRenderer>(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawBlend_ = SDL_BLENDMODE_BLEND;
}

void SdlRenderBackend::ReplaceTarget(SDL_Renderer* renderer, SDL_Surface* surface)
{
    text_.reset();
    if (images_) images_->MoveTo(renderer);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = renderer;
    surface_ = surface;
    frameArea_.reset();
    clipEmpty_ = false;
    text_ = std::make_unique<TextRenderer>(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawBlend_ = SDL_BLENDMODE_BLEND;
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

void SdlRenderBackend::BeginFrame(Color clear)
{
    frameArea_.reset();
    SetClipRect(std::nullopt);
    // Clearing replaces the old frame, alpha included, whatever the blend mode.
    SetDrawColor(clear);
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::BeginFrameIn(const Rect& area, Color clear)
{
    const Vector2Int size = FrameSize();
    const int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
    const int x1 = std::min(size.x, static_cast<int>(std::ceil(area.xMax())));
    const int y1 = std::min(size.y, static_cast<int>(std::ceil(area.yMax())));
    frameArea_ = SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SetClipRect(std::nullopt);
    if (clipEmpty_) return;
    // The area takes the clear colour as it is, as clearing the whole frame would.
    SetDrawColor(clear);
    if (drawBlend_ != SDL_BLENDMODE_NONE) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        drawBlend_ = SDL_BLENDMODE_NONE;
    }
    SDL_RenderFillRect(renderer_, &*frameArea_);
}

void SdlRenderBackend::FillRect(const Rect& rect, Color color)
{
    if (clipEmpty_ || !HasArea(rect) || color.a <= 0.0f) return;
    SetDrawColor(color);
    const SDL_FRect r = ToSdl(rect);
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderBackend::DrawRectOutline(const Rect& rect, Color color, float thickness)
{
    if (!HasArea(rect) || thickness <= 0.0f) return;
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
    SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
}

void SdlRenderBackend::FillTriangles(std::span<const Vector2> vertices, Color color)
{
    const std::size_t count = vertices.size() / 3 * 3;
    if (clipEmpty_ || count == 0 || color.a <= 0.0f) return;
    const SDL_Color c = ToSdl(color);
    SetDrawColor(color);
    triangles_.resize(count);
    for (std::size_t i = 0; i < count; ++i) triangles_[i] = {{vertices[i].x, vertices[i].y}, c, {0.0f, 0.0f}};
    SDL_RenderGeometry(renderer_, nullptr, triangles_.data(), static_cast<int>(count), nullptr, 0);
}

void SdlRenderBackend::SetClipRect(std::optional<Rect> clip)
{
    clipEmpty_ = false;
    if (!clip && !frameArea_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    int x0 = frameArea_ ? frameArea_->x : 0;
    int y0 = frameArea_ ? frameArea_->y : 0;
    int x1 = frameArea_ ? frameArea_->x + frameArea_->w : std::numeric_limits<int>::max();
    int y1 = frameArea_ ? frameArea_->y + frameArea_->h : std::numeric_limits<int>::max();
    // A frame drawn in part cuts every clip to its area.
    if (clip) {
        x0 = std::max(x0, static_cast<int>(std::floor(clip->x)));
        y0 = std::max(y0, static_cast<int>(std::floor(clip->y)));
        x1 = std::min(x1, static_cast<int>(std::ceil(clip->xMax())));
        y1 = std::min(y1, static_cast<int>(std::ceil(clip->yMax())));
    }
    if (x1 <= x0 || y1 <= y0) {
        clipEmpty_ = true;
        return;
    }
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &r);
}

ImageId SdlRenderBackend::LoadImage(const std::string& path) { return images_->Load(path); }

Vector2Int SdlRenderBackend::ImageSize(ImageId id) const { return images_->Size(id); }

SDL_Texture* SdlRenderBackend::TintedTexture(ImageId id, const Rect& dst, Color tint)
{
    SDL_Texture* texture = images_->Texture(id);
    if (!texture || clipEmpty_ || !HasArea(dst) || tint.a <= 0.0f) return nullptr;
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // An image without an alpha channel, drawn opaque, is copied rather than blended.
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    SDL_SetTextureBlendMode(texture, c.a == 255 && !SDL_ISPIXELFORMAT_ALPHA(format) ? SDL_BLENDMODE_NONE
                                                                                  : SDL_BLENDMODE_BLEND);
    return texture;
}

void SdlRenderBackend::DrawImage(ImageId id, const Rect& dst, Color tint, bool flipX, float rotationDegrees)
{
    SDL_Texture* texture = TintedTexture(id, dst, tint);
    if (!texture) return;
    const SDL_FRect r = ToSdl(dst);
    SDL_RenderCopyExF(renderer_, texture, nullptr, &r, rotationDegrees, nullptr,
                      flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlRenderBackend::DrawImagePart(ImageId id, const Rect& source, const Rect& dst, Color tint)
{
    const Vector2Int size = images_->Size(id);
    const float sx0 = std::round(source.x), sy0 = std::round(source.y);
    const float sx1 = std::round(source.xMax()), sy1 = std::round(source.yMax());
    if (sx1 <= sx0 || sy1 <= sy0) return;
    // The part of the source inside the image, and the share of dst it covers.
    const float cx0 = std::max(sx0, 0.0f), cy0 = std::max(sy0, 0.0f);
    const float cx1 = std::min(sx1, static_cast<float>(size.x)), cy1 = std::min(sy1, static_cast<float>(size.y));
    if (cx1 <= cx0 || cy1 <= cy0) return;
    const float kx = dst.width / (sx1 - sx0), ky = dst.height / (sy1 - sy0);
    const Rect cut(dst.x + (cx0 - sx0) * kx, dst.y + (cy0 - sy0) * ky, (cx1 - cx0) * kx, (cy1 - cy0) * ky);
    SDL_Texture* texture = TintedTexture(id, cut, tint);
    if (!texture) return;
    const SDL_Rect src{static_cast<int>(cx0), static_cast<int>(cy0), static_cast<int>(cx1 - cx0), static_cast<int>(cy1 - cy0)};
    const SDL_FRect r = ToSdl(cut);
    SDL_RenderCopyF(renderer_, texture, &src, &r);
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
        errno = 0;
        if (IMG_SavePNG(shot, path.c_str()) < 0) {
            // SDL keeps no error code, but the failed write leaves errno behind.
            const bool full = errno == ENOSPC || errno == EDQUOT;
            error = GameError(context + SDL_GetError(), full ? ErrorCode::DiskFull : ErrorCode::WriteFailed);
        }
    }
    SDL_FreeSurface(shot);
    return error;
}
