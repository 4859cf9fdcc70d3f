/*
 * Draws nothing itself: it works out where an image's pieces go and whether a press lands on it.
 * SliceGridFor pairs canvas edges with sprite edges, and IsHit uses the same grid backwards to
 * find the sprite pixel under a point. Hit tests narrow step by step, from flags to rectangle to
 * filled part to pixel alpha, so a picture file is read only when a threshold asks for it. The
 * alpha masks are shared by all images through one cache keyed by path and kept until the program
 * ends.
 */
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

HUSH_REGISTER_ENUM(Image::Type,
                   {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}, {"Sliced", Image::Type::Sliced}});
HUSH_REGISTER_ENUM(Image::FillOrigin, {{"Left", Image::FillOrigin::Left}, {"Right", Image::FillOrigin::Right}});
HUSH_REGISTER_COMPONENT(Image);

namespace {

// The alpha channel of one picture, rows from the top, read once per file for hit tests.
struct AlphaMask {
    // Both sizes stay 0 and alpha stays empty when the file could not be read; callers test
    // alpha.empty() before they use the sizes.
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

// The reference stays valid after later calls, because a std::map does not move its entries when
// others are added.
const AlphaMask& MaskFor(const std::string& path)
{
    static std::map<std::string, AlphaMask> cache;
    auto found = cache.find(path);
    if (found != cache.end()) return found->second;
    // The entry is made before loading, so a failed file leaves an empty mask behind and is
    // neither read nor warned about again.
    AlphaMask& mask = cache[path];
    SDL_Surface* loaded = LoadPngSurface(path);
    // RGBA32 is red, green, blue, alpha in byte order on every platform, which is why the alpha
    // below is byte 3 of each pixel.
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
        // Rows are stepped by pitch, since SDL may pad a row beyond width * 4 bytes.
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
    t.Field("sliceBorder", &Image::sliceBorder);
    t.Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
    t.Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold);
    // The checks are written as negated "in range" tests so that a NaN, which fails every
    // comparison, is reported too.
    t.Validate([](const Image& i, ContentReport& report) {
        if (!(i.fillAmount >= 0.0f && i.fillAmount <= 1.0f)) report.Error("fillAmount", "goes from 0 to 1");
        if (!(i.alphaHitTestMinimumThreshold >= 0.0f && i.alphaHitTestMinimumThreshold <= 1.0f))
            report.Error("alphaHitTestMinimumThreshold", "goes from 0 to 1");
        const Border& b = i.sliceBorder;
        if (!(b.left >= 0.0f && b.bottom >= 0.0f && b.right >= 0.0f && b.top >= 0.0f))
            report.Error("sliceBorder", "borders must not be negative");
        if (!(i.pixelsPerUnitMultiplier > 0.0f)) report.Error("pixelsPerUnitMultiplier", "must be above 0");
    });
}

// On a bad value the error is reported and out keeps what it had. The array order matches the
// member order of Border, so [4, 6, 5, 8] gives left 4, bottom 6, right 5, top 8.
void ContentCodec<Image::Border>::Read(const nlohmann::json& value, Image::Border& out, ReadContext& context)
{
    if (!value.is_array() || value.size() != 4 ||
        !std::all_of(value.begin(), value.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
        context.Error("expected [left, bottom, right, top] in sprite pixels, got " + DescribeJson(value));
        return;
    }
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
}

namespace {

// Two borders of one axis in drawn units, shrunk together where they do not fit in length.
void FitBorders(float& low, float& high, float length)
{
    const float both = low + high;
    if (both <= length || both <= 0.0f) return;
    const float k = std::max(length, 0.0f) / both;
    low *= k;
    high *= k;
}

// The sprite coordinate under a canvas coordinate along one axis of a slice grid.
float Along(const std::array<float, 4>& at, const std::array<float, 4>& sprite, float p)
{
    for (int i = 0; i < 3; ++i) {
        const float length = at[i + 1] - at[i];
        // Pieces without length are skipped, as they would divide by zero.
        if (length <= 0.0f) continue;
        if (p <= at[i + 1] || i == 2)
            return sprite[i] + (sprite[i + 1] - sprite[i]) * std::clamp((p - at[i]) / length, 0.0f, 1.0f);
    }
    return sprite[0];
}

} // namespace

// A 32 pixel wide sprite with left and right borders of 8 and a multiplier of 2, over a rectangle
// from 0 to 100, gives x {0, 4, 96, 100} and u {0, 8, 24, 32}.
Image::SliceGrid Image::SliceGridFor(const Rect& r, Vector2Int spriteSize) const
{
    // Sizes are held at 0 or more because std::clamp needs its upper bound not to lie below its
    // lower one.
    const float w = static_cast<float>(std::max(spriteSize.x, 0));
    const float h = static_cast<float>(std::max(spriteSize.y, 0));
    // Sprite borders, cut to the sprite.
    const float left = std::clamp(sliceBorder.left, 0.0f, w);
    // The right border gets only what the left one leaves: width 10 with left 8 and right 6 cuts
    // right to 2. Top and bottom share the height the same way.
    const float right = std::clamp(sliceBorder.right, 0.0f, w - left);
    const float bottom = std::clamp(sliceBorder.bottom, 0.0f, h);
    const float top = std::clamp(sliceBorder.top, 0.0f, h - bottom);

    const float perUnit = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
    float dl = left / perUnit, dr = right / perUnit, db = bottom / perUnit, dt = top / perUnit;
    FitBorders(dl, dr, r.width);
    FitBorders(db, dt, r.height);

    SliceGrid g;
    g.x = {r.x, r.x + dl, r.xMax() - dr, r.xMax()};
    g.y = {r.y, r.y + db, r.yMax() - dt, r.yMax()};
    g.u = {0.0f, left, w - right, w};
    // Runs from the sprite's bottom row to its top, because y rises while sprite rows count
    // downwards.
    g.v = {h, h - bottom, top, 0.0f};
    return g;
}

// For x 10, width 200 and fillAmount 0.25, the shown width is 50; filled from the right, it starts
// at 10 + 150 = 160.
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
    // The clamp catches uv.x of exactly 1, which would give column 64 in a 64 pixel wide mask
    // instead of the last one, 63.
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
    // A press on the unfilled part of a bar misses, even though it lies inside the whole
    // rectangle.
    if (!FilledCanvasRect().Contains(point)) return false;
    if (alphaHitTestMinimumThreshold <= 0.0f || sprite.empty()) return true;
    const Rect r = CanvasRect();
    // Measured over the whole rectangle, not the filled part, so a half-filled image still tests
    // the sprite pixel at its full-size position.
    Vector2 uv(r.width > 0.0f ? (point.x - r.x) / r.width : 0.0f, r.height > 0.0f ? (point.y - r.y) / r.height : 0.0f);
    if (type == Type::Sliced) {
        // The borders keep their size, so the point maps to the sprite through the slicing.
        const AlphaMask& mask = MaskFor(sprite.fullPath());
        if (mask.alpha.empty()) return true;
        const SliceGrid g = SliceGridFor(r, {mask.width, mask.height});
        // Along returns pixels from the sprite's top for y, so the fraction is turned over to
        // match the lower-left origin SpriteAlphaAt expects.
        uv = {Along(g.x, g.u, point.x) / static_cast<float>(mask.width),
              1.0f - Along(g.y, g.v, point.y) / static_cast<float>(mask.height)};
    }
    return SpriteAlphaAt(uv) >= alphaHitTestMinimumThreshold;
}
