#include "platform/render/SurfaceFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif

namespace {

bool WholeByte(Uint32 mask)
{
    return mask == 0xffu || mask == 0xff00u || mask == 0xff0000u || mask == 0xff000000u;
}

int Shift(Uint32 mask)
{
    int shift = 0;
    while (mask > 0xffu) {
        mask >>= 8;
        shift += 8;
    }
    return shift;
}

// A truncated coordinate, kept inside int whatever the float.
int Truncated(double v)
{
    constexpr double kLimit = 1 << 30;
    return static_cast<int>(std::clamp(std::trunc(v), -kLimit, kLimit));
}

// x / 255 for every x up to 255 * 255, in each 16-bit lane of the word.
inline std::uint64_t DivideLanes(std::uint64_t x)
{
    constexpr std::uint64_t kLow = 0x00ff00ff00ff00ffull;
    constexpr std::uint64_t kOne = 0x0001000100010001ull;
    return ((x + kOne + ((x >> 8) & kLow)) >> 8) & kLow;
}

// The part of area inside clip and the surface, as x0, y0, x1, y1; false when nothing is left.
bool Cut(const SDL_Surface& surface, const SDL_Rect& area, const SDL_Rect& clip, long long (&box)[4])
{
    box[0] = std::max({0LL, static_cast<long long>(area.x), static_cast<long long>(clip.x)});
    box[1] = std::max({0LL, static_cast<long long>(area.y), static_cast<long long>(clip.y)});
    box[2] = std::min({static_cast<long long>(surface.w), static_cast<long long>(area.x) + area.w,
                       static_cast<long long>(clip.x) + clip.w});
    box[3] = std::min({static_cast<long long>(surface.h), static_cast<long long>(area.y) + area.h,
                       static_cast<long long>(clip.y) + clip.h});
    return box[2] > box[0] && box[3] > box[1];
}

std::uint32_t* Row(SDL_Surface& surface, long long y, long long x)
{
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) + y * surface.pitch) + x;
}

#if !defined(__SSE2__)
// Four pixels as bytes, and widened to one 16-bit lane a channel.
typedef std::uint8_t Bytes16 __attribute__((vector_size(16)));
typedef std::uint16_t Lanes16 __attribute__((vector_size(32)));
#endif

#if defined(__SSE2__)
// The four-pixel steps of BlendFill eight pixels at a time, for processors with 256-bit integer
// lanes: the same sums, so the same bytes. Returns how many pixels of the n it blended.
__attribute__((target("avx2"))) long long BlendEights(std::uint32_t* row, long long n, std::uint16_t scale,
                                                      std::uint32_t add, std::uint32_t keep)
{
    const __m256i scale16 = _mm256_set1_epi16(static_cast<short>(scale));
    const __m256i add8 = _mm256_set1_epi32(static_cast<int>(add));
    const __m256i keep8 = _mm256_set1_epi32(static_cast<int>(keep));
    long long done = 0;
    for (; n - done >= 8; done += 8, row += 8) {
        const __m256i low = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row)));
        const __m256i high = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4)));
        // The pack works within each half: the quarters are put back in order after it.
        const __m256i packed = _mm256_packus_epi16(_mm256_mulhi_epu16(low, scale16), _mm256_mulhi_epu16(high, scale16));
        const __m256i blended = _mm256_add_epi8(_mm256_permute4x64_epi64(packed, 0xd8), add8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row), _mm256_and_si256(blended, keep8));
    }
    return done;
}
#endif

} // namespace

bool CanFillDirectly(const SDL_Surface& surface)
{
    const SDL_PixelFormat* f = surface.format;
    if (!f || f->BytesPerPixel != 4 || f->palette || SDL_MUSTLOCK(&surface)) return false;
    const Uint32 masks[3] = {f->Rmask, f->Gmask, f->Bmask};
    for (Uint32 m : masks)
        if (!WholeByte(m)) return false;
    if (f->Amask != 0 && !WholeByte(f->Amask)) return false;
    const Uint32 all = f->Rmask | f->Gmask | f->Bmask | f->Amask;
    return all == 0xffffffffu || (f->Amask == 0 && all != 0 && (all == 0xffffffu || all == 0xffffff00u));
}

SDL_Rect FillPixels(const SDL_FRect& rect)
{
    return {Truncated(rect.x), Truncated(rect.y), std::max(Truncated(rect.w), 1), std::max(Truncated(rect.h), 1)};
}

void PlainFill(SDL_Surface& surface, const SDL_Rect& area, const SDL_Rect& clip, SDL_Color color)
{
    long long box[4];
    if (!Cut(surface, area, clip, box)) return;
    const std::uint32_t pixel = SDL_MapRGBA(surface.format, color.r, color.g, color.b, color.a);
    // A plain loop the compiler turns into wide stores (SDL's own word fill stores one at a time).
    for (long long y = box[1]; y < box[3]; ++y) std::fill_n(Row(surface, y, box[0]), box[2] - box[0], pixel);
}

void BlendFill(SDL_Surface& surface, const SDL_Rect& area, const SDL_Rect& clip, SDL_Color color)
{
    long long box[4];
    if (!Cut(surface, area, clip, box)) return;
    const SDL_PixelFormat& f = *surface.format;
    const unsigned a = color.a, inva = 255u - a;
    // What the colour adds to each channel, placed where the format keeps it.
    const std::uint32_t add = ((color.r * a / 255u) << Shift(f.Rmask)) | ((color.g * a / 255u) << Shift(f.Gmask)) |
                              ((color.b * a / 255u) << Shift(f.Bmask)) | (f.Amask ? a << Shift(f.Amask) : 0u);
    // Without an alpha channel the spare byte comes out 0, as SDL writes it.
    const std::uint32_t keep = f.Rmask | f.Gmask | f.Bmask | f.Amask;
    const std::uint64_t keep2 = static_cast<std::uint64_t>(keep) | (static_cast<std::uint64_t>(keep) << 32);
    constexpr std::uint64_t kLow = 0x00ff00ff00ff00ffull;
    const std::uint64_t add2 = static_cast<std::uint64_t>(add) | (static_cast<std::uint64_t>(add) << 32);
    const std::uint64_t addLow = add2 & kLow, addHigh = (add2 >> 8) & kLow;
#if defined(__SSE2__)
    // x * inva / 255, truncated, is the high half of x * scale for every byte x: scale is
    // inva * 65536 / 255 rounded up, too big by less than x / 65536, which never carries x * inva
    // / 255 past the next whole number (its fraction is at most 254 / 255). Alpha 0 (inva 255)
    // would need a scale of 65536; those pixels take the two-pixel steps.
    const int scale = (static_cast<int>(inva) * 65536 + 254) / 255;
    const __m128i scale16 = _mm_set1_epi16(static_cast<short>(scale));
    const __m128i add8 = _mm_set1_epi32(static_cast<int>(add));
    const __m128i keep8 = _mm_set1_epi32(static_cast<int>(keep));
    const __m128i zero = _mm_setzero_si128();
    const bool eights = __builtin_cpu_supports("avx2");
#else
    std::uint8_t addBytes[4];
    std::memcpy(addBytes, &add, sizeof addBytes);
    std::uint8_t keepBytes[4];
    std::memcpy(keepBytes, &keep, sizeof keepBytes);
    Lanes16 add16;
    Bytes16 keep16;
    for (int i = 0; i < 16; ++i) {
        add16[i] = addBytes[i % 4];
        keep16[i] = keepBytes[i % 4];
    }
#endif
    for (long long y = box[1]; y < box[3]; ++y) {
        std::uint32_t* row = Row(surface, y, box[0]);
        long long n = box[2] - box[0];
#if defined(__SSE2__)
        if (eights && inva < 255) {
            const long long done = BlendEights(row, n, static_cast<std::uint16_t>(scale), add, keep);
            row += done;
            n -= done;
        }
        // Four pixels a step, every channel in a 16-bit lane; the sums stay within their bytes.
        for (; inva < 255 && n >= 4; n -= 4, row += 4) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
            const __m128i low = _mm_mulhi_epu16(_mm_unpacklo_epi8(bytes, zero), scale16);
            const __m128i high = _mm_mulhi_epu16(_mm_unpackhi_epi8(bytes, zero), scale16);
            const __m128i blended = _mm_add_epi8(_mm_packus_epi16(low, high), add8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row), _mm_and_si128(blended, keep8));
        }
#else
        // Four pixels a step, every channel in a 16-bit lane.
        for (; n >= 4; n -= 4, row += 4) {
            Bytes16 bytes;
            std::memcpy(&bytes, row, sizeof bytes);
            const Lanes16 x = __builtin_convertvector(bytes, Lanes16) * static_cast<std::uint16_t>(inva);
            const Lanes16 blended = ((x + 1 + (x >> 8)) >> 8) + add16;
            bytes = __builtin_convertvector(blended, Bytes16) & keep16;
            std::memcpy(row, &bytes, sizeof bytes);
        }
#endif
        // Two pixels a step: the even bytes of both in one word, the odd bytes in another.
        for (; n >= 2; n -= 2, row += 2) {
            std::uint64_t pair;
            std::memcpy(&pair, row, sizeof pair);
            const std::uint64_t low = DivideLanes((pair & kLow) * inva) + addLow;
            const std::uint64_t high = DivideLanes(((pair >> 8) & kLow) * inva) + addHigh;
            pair = (low | (high << 8)) & keep2;
            std::memcpy(row, &pair, sizeof pair);
        }
        if (n == 1) {
            const std::uint64_t pixel = *row;
            const std::uint64_t low = DivideLanes((pixel & kLow) * inva) + addLow;
            const std::uint64_t high = DivideLanes(((pixel >> 8) & kLow) * inva) + addHigh;
            *row = static_cast<std::uint32_t>(low | (high << 8)) & keep;
        }
    }
}
