// Rectangle fills written straight into the off-screen surface's pixels: a see-through fill and
// an opaque one over the whole 1280 x 720 screen, as the colour grade and a wall are drawn.

#include "platform/render/SurfaceFill.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ScreenFill(benchmark::State& state)
{
    const bool blended = state.range(0) != 0;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const SDL_Rect all{0, 0, 1280, 720};
    PlainFill(*surface, all, all, {40, 50, 60, 255});
    for (auto _ : state) {
        if (blended) BlendFill(*surface, all, all, {200, 180, 20, 31});
        else PlainFill(*surface, all, all, {200, 180, 20, 255});
        benchmark::DoNotOptimize(surface->pixels);
    }
    state.SetItemsProcessed(state.iterations() * 1280 * 720);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_ScreenFill)->ArgName("blended")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
