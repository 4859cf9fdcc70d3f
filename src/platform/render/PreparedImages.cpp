#include "platform/render/PreparedImages.h"

#include <bit>
#include <cmath>
#include <functional>

namespace {

// Drawing rounds a picture may go undrawn before it is let go: a few frames even when each is
// drawn in several areas.
constexpr std::uint64_t kIdleRounds = 64;
// Past this many kept pictures (a zoom that changes every size each frame) all are let go.
constexpr std::size_t kMostKept = 4096;

} // namespace

std::size_t PreparedImages::ShapeHash::operator()(const Shape& s) const
{
    std::size_t h = std::hash<int>{}(s.image);
    for (int v : {s.source.x, s.source.y, s.source.w, s.source.h, s.width, s.height, s.flipX ? 1 : 0,
                  std::bit_cast<int>(s.degrees)})
        h = h * 1000003u ^ std::hash<int>{}(v);
    return h;
}

PreparedImages::~PreparedImages() { Clear(); }

void PreparedImages::Clear()
{
    for (auto& [shape, kept] : kept_) SDL_DestroyTexture(kept.texture);
    kept_.clear();
}

void PreparedImages::NextRound()
{
    ++round_;
    if (round_ % kIdleRounds != 0 && kept_.size() <= kMostKept) return;
    const bool all = kept_.size() > kMostKept;
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (all || round_ - it->second.lastRound > kIdleRounds) {
            SDL_DestroyTexture(it->second.texture);
            it = kept_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* PreparedImages::Get(SDL_Texture* texture, const Shape& shape, Vector2Int& size)
{
    if (auto it = kept_.find(shape); it != kept_.end()) {
        it->second.lastRound = round_;
        size = it->second.size;
        return it->second.texture;
    }
    SDL_Texture* made = Make(texture, shape, size);
    if (made) kept_.emplace(shape, Kept{made, size, round_});
    return made;
}

SDL_Texture* PreparedImages::Make(SDL_Texture* texture, const Shape& shape, Vector2Int& size) const
{
    // A turned picture needs the box around its turned corners, a pixel more each side for the
    // rounding of the turn.
    const double turn = shape.degrees * 3.14159265358979323846 / 180.0;
    const double c = std::abs(std::cos(turn)), s = std::abs(std::sin(turn));
    const bool turned = shape.degrees != 0.0f;
    size.x = turned ? static_cast<int>(std::ceil(shape.width * c + shape.height * s)) + 2 : shape.width;
    size.y = turned ? static_cast<int>(std::ceil(shape.width * s + shape.height * c)) + 2 : shape.height;
    if (size.x <= 0 || size.y <= 0) return nullptr;
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (!made) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_BlendMode drawMode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer_, &drawMode);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    SDL_SetRenderTarget(renderer_, made);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // The picture's own pixels, alpha included, neither tinted nor blended.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_FRect place{0.5f * static_cast<float>(size.x - shape.width), 0.5f * static_cast<float>(size.y - shape.height),
                          static_cast<float>(shape.width), static_cast<float>(shape.height)};
    const SDL_Rect* source = shape.source.w > 0 ? &shape.source : nullptr;
    SDL_RenderCopyExF(renderer_, texture, source, &place, shape.degrees, nullptr,
                      shape.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawBlendMode(renderer_, drawMode);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    return made;
}
