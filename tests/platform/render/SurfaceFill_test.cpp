/*
 * Checks that filling a surface's pixels directly leaves exactly the bytes that SDL's software
 * renderer leaves. Two surfaces start out identical; one is filled through a renderer bound to it,
 * the other by PlainFill or BlendFill, and their memory is then compared. SDL may queue draw
 * calls, so the renderer is flushed before its surface is read or rewritten. CanFillDirectly is
 * also tested by itself, against a table of pixel formats.
 */
#include "platform/render/SurfaceFill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 37;
constexpr int kHeight = 23;

// A surface whose every pixel differs, alpha included, so no channel can come out right by luck.
SDL_Surface* Patterned(Uint32 format)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Red reaches 36 * 7 = 252 and green 22 * 11 = 242, so neither wraps and the two alone
            // tell all pixels apart. Blue does wrap: 36 * 22 = 792 is stored as 24.
            const Uint8 r = static_cast<Uint8>(x * 7), g = static_cast<Uint8>(y * 11), b = static_cast<Uint8>(x * y),
                        a = static_cast<Uint8>(255 - x * 3 - y);
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, r, g, b, a);
        }
    return s;
}

struct FillCase {
    SDL_FRect rect;
    SDL_Color color;
};

// Fills with fractional, negative and oversized corners, thin ones, and every kind of alpha; the
// opaque ones (alpha 255) are written, the others blended.
const FillCase kFills[] = {
    {{3.0f, 2.0f, 10.0f, 6.0f}, {255, 0, 0, 128}},     {{-4.7f, -2.2f, 12.9f, 9.99f}, {10, 200, 30, 1}},
    {{20.5f, 10.5f, 0.4f, 0.3f}, {255, 255, 255, 254}}, {{30.0f, 15.0f, 40.0f, 40.0f}, {0, 0, 0, 77}},
    {{0.0f, 0.0f, 37.0f, 23.0f}, {99, 150, 201, 200}},  {{5.9f, 18.1f, 1.0f, 3.0f}, {255, 255, 255, 17}},
    {{8.2f, 4.6f, 7.7f, 5.5f}, {12, 34, 56, 255}},      {{-3.0f, 20.5f, 50.0f, 9.0f}, {250, 128, 3, 255}},
    {{9.0f, 5.0f, 6.0f, 4.0f}, {77, 88, 99, 100}},
};

} // namespace

TEST(SurfaceFill, GivesTheBytesOfSdlsOwnFillsInEveryByteOrderWithAndWithoutAClip)
{
    // The first clip reaches far past the surface, so cutting at the edges is left to the fills
    // themselves. Its x of 0 marks it as the unclipped case, for which the SDL renderer gets no
    // clip at all.
    const SDL_Rect clips[] = {{0, 0, 1 << 30, 1 << 30}, {4, 3, 20, 9}};
    for (Uint32 format : {Uint32(SDL_PIXELFORMAT_RGBA32), Uint32(SDL_PIXELFORMAT_ARGB8888), Uint32(SDL_PIXELFORMAT_XRGB8888)}) {
        for (const SDL_Rect& clip : clips) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + (clip.x == 0 ? " unclipped" : " clipped"));
            SDL_Surface* bySdl = Patterned(format);
            SDL_Surface* ours = Patterned(format);
            ASSERT_TRUE(CanFillDirectly(*ours));
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl);
            ASSERT_NE(renderer, nullptr) << SDL_GetError();
            if (clip.x != 0) SDL_RenderSetClipRect(renderer, &clip);
            // The fills pile up on the same two surfaces, so later ones blend over what earlier
            // ones left, and one comparison at the end covers the sequence.
            for (const FillCase& c : kFills) {
                const bool opaque = c.color.a == 255;
                SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(renderer, &c.rect);
                if (opaque) PlainFill(*ours, FillPixels(c.rect), clip, c.color);
                else BlendFill(*ours, FillPixels(c.rect), clip, c.color);
            }
            SDL_RenderFlush(renderer);
            int differing = 0;
            // Only kWidth * 4 bytes of each row are compared, which keeps any padding up to the
            // pitch out of the result. An unequal row adds one, however many bytes differ.
            for (int y = 0; y < kHeight; ++y)
                differing += std::memcmp(static_cast<Uint8*>(bySdl->pixels) + y * bySdl->pitch,
                                         static_cast<Uint8*>(ours->pixels) + y * ours->pitch, kWidth * 4) != 0;
            EXPECT_EQ(differing, 0) << "rows that differ";
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(bySdl);
            SDL_FreeSurface(ours);
        }
    }
}

TEST(SurfaceFill, BlendsEveryAlphaOverEveryChannelValueAsSdlDoes)
{
    // 64 pixels hold every byte value once; each alpha from 0 to 255 is blended over them in turn,
    // by SDL on one surface and by BlendFill on the other, with a colour that changes with it.
    SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, 64, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 64, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(bySdl && ours);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const SDL_Rect all{0, 0, 64, 1};
    for (int alpha = 0; alpha < 256; ++alpha) {
        // n counts bytes, not pixels: pixel 0 starts as 0, 1, 2, 3 and pixel 63 as 252 to 255. The
        // reset for each alpha keeps one blend's result from feeding the next.
        for (int n = 0; n < 256; ++n) {
            static_cast<Uint8*>(bySdl->pixels)[n] = static_cast<Uint8>(n);
            static_cast<Uint8*>(ours->pixels)[n] = static_cast<Uint8>(n);
        }
        const SDL_Color c{static_cast<Uint8>(alpha * 7), static_cast<Uint8>(255 - alpha), static_cast<Uint8>(alpha / 3),
                          static_cast<Uint8>(alpha)};
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer, &all);
        SDL_RenderFlush(renderer);
        BlendFill(*ours, all, all, c);
        EXPECT_EQ(std::memcmp(bySdl->pixels, ours->pixels, 256), 0) << "alpha " << alpha;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(bySdl);
    SDL_FreeSurface(ours);
}

TEST(SurfaceFill, TakesOnlyFormatsOfFourWholeBytes)
{
    // ARGB2101010 also takes 32 bits a pixel but gives its colours ten bits each, so pixel size
    // alone cannot decide. XRGB8888 has no alpha, yet each colour still fills a byte of its own.
    struct Case {
        Uint32 format;
        bool takes;
    } const cases[] = {{SDL_PIXELFORMAT_RGBA32, true},     {SDL_PIXELFORMAT_ARGB8888, true},
                       {SDL_PIXELFORMAT_BGRA8888, true},   {SDL_PIXELFORMAT_XRGB8888, true},
                       {SDL_PIXELFORMAT_RGB565, false},    {SDL_PIXELFORMAT_ARGB2101010, false}};
    for (const Case& c : cases) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, c.format);
        ASSERT_NE(s, nullptr) << SDL_GetPixelFormatName(c.format);
        EXPECT_EQ(CanFillDirectly(*s), c.takes) << SDL_GetPixelFormatName(c.format);
        SDL_FreeSurface(s);
    }
}
