#include "platform/ui/Image.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/render/ImageCache.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

HUSH_REGISTER_ENUM(Image::Type, {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}});
HUSH_REGISTER_ENUM(Image::FillOrigin, {{"Left", Image::FillOrigin::Left}, {"Right", Image::FillOrigin::Right}});
HUSH_REGISTER_COMPONENT(Image);

namespace {

// The alpha channel of one picture, rows from the top, read once per file for hit tests.
struct AlphaMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

const AlphaMask& MaskFor(const std::string& path)
{
    static std::map<std::string, AlphaMask> cache;
    auto found = cache.find(path);
    if (found != cache.end()) return found->second;
    AlphaMask& mask = cache[path];
    SDL_Surface* loaded = LoadPngSurface(path);
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba) {
        Console::LogWarning("UI", "Cannot read the pixels of '" + path + "' for hit tests: " + SDL_GetError() +
                                      "; the whole image takes presses");
        return mask;
    }
    mask.width = rgba->w;
    mask.height = rgba->h;
    mask.alpha.reserve(static_cast<std::size_t>(mask.width) * mask.height);
    for (int y = 0; y < mask.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < mask.width; ++x) mask.alpha.push_back(row[x * 4 + 3]);
    }
    SDL_FreeSurface(rgba);
    return mask;
}

} // namespace

void Image::Describe(FieldTable<Image>& t)
{
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite);
    t.Field("type", &Image::type);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold);
    t.Validate([](const Image& i, ContentReport& report) {
        if (!(i.fillAmount >= 0.0f && i.fillAmount <= 1.0f)) report.Error("fillAmount", "goes from 0 to 1");
        if (!(i.alphaHitTestMinimumThreshold >= 0.0f && i.alphaHitTestMinimumThreshold <= 1.0f))
            report.Error("alphaHitTestMinimumThreshold", "goes from 0 to 1");
    });
}

Rect Image::FilledCanvasRect() const
{
    Rect r = CanvasRect();
    if (type != Type::Filled) return r;
    const float shown = r.width * std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillOrigin == FillOrigin::Right) r.x += r.width - shown;
    r.width = shown;
    return r;
}

float Image::SpriteAlphaAt(Vector2 uv) const
{
    if (sprite.empty()) return 1.0f;
    const AlphaMask& mask = MaskFor(sprite.fullPath());
    if (mask.alpha.empty()) return 1.0f;
    const int x = std::clamp(static_cast<int>(uv.x * mask.width), 0, mask.width - 1);
    // The mask's rows run from the top, uv from the bottom.
    const int y = std::clamp(static_cast<int>((1.0f - uv.y) * mask.height), 0, mask.height - 1);
    return mask.alpha[static_cast<std::size_t>(y) * mask.width + x] / 255.0f;
}

bool Image::IsHit(Vector2 screenPoint) const
{
    if (!raycastTarget || !isActiveAndEnabled() || !CanvasGroup::BlocksRaycastsAt(*gameObject())) return false;
    Vector2 point;
    if (!CanvasPointInside(screenPoint, point)) return false;
    if (!FilledCanvasRect().Contains(point)) return false;
    if (alphaHitTestMinimumThreshold <= 0.0f || sprite.empty()) return true;
    const Rect r = CanvasRect();
    const Vector2 uv(r.width > 0.0f ? (point.x - r.x) / r.width : 0.0f, r.height > 0.0f ? (point.y - r.y) / r.height : 0.0f);
    return SpriteAlphaAt(uv) >= alphaHitTestMinimumThreshold;
}
