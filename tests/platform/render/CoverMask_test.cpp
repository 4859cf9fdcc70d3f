#include "platform/render/CoverMask.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

bool Inside(const CoverMask::Box& b, int x, int y) { return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1; }

} // namespace

// Random boxes painted over a screen whose size is no whole number of cells: a pixel of a cell the
// mask calls covered lies in a painted box; the open boxes do not overlap and, with the covered
// cells, hold every pixel of the screen once; a box asked about keeps every pixel not covered.
TEST(CoverMaskTest, CoveredCellsAreOnlyPaintedPixelsAndTheOpenBoxesHoldTheRest)
{
    constexpr int kWidth = 45, kHeight = 29;
    std::mt19937 random(11);
    auto any = [&](int lo, int hi) { return lo + static_cast<int>(random() % static_cast<unsigned>(hi - lo + 1)); };
    for (int round = 0; round < 200; ++round) {
        CoverMask mask;
        mask.Reset(kWidth, kHeight);
        std::vector<CoverMask::Box> painted;
        for (int n = any(0, 6); n > 0; --n) {
            const int x0 = any(-10, 50), y0 = any(-10, 35);
            painted.push_back({x0, y0, x0 + any(0, 40), y0 + any(0, 30)});
            mask.Cover(painted.back());
        }
        std::vector<CoverMask::Box> open;
        mask.UncoveredBoxes(open);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const int cx = x / CoverMask::kCell * CoverMask::kCell, cy = y / CoverMask::kCell * CoverMask::kCell;
                const bool covered = mask.Uncovered({cx, cy, cx + CoverMask::kCell, cy + CoverMask::kCell}).empty();
                bool paintedHere = false;
                for (const CoverMask::Box& b : painted) paintedHere = paintedHere || Inside(b, x, y);
                int inOpen = 0;
                for (const CoverMask::Box& b : open) inOpen += Inside(b, x, y) ? 1 : 0;
                ASSERT_TRUE(!covered || paintedHere) << "round " << round << " pixel " << x << "," << y;
                ASSERT_EQ(inOpen, covered ? 0 : 1) << "round " << round << " pixel " << x << "," << y;
                const CoverMask::Box asked{x - any(0, 9), y - any(0, 9), x + 1 + any(0, 9), y + 1 + any(0, 9)};
                if (!covered) {
                    ASSERT_TRUE(Inside(mask.Uncovered(asked), x, y)) << "round " << round;
                }
            }
    }
}

// A screen painted whole has no open box; an untouched one is one box.
TEST(CoverMaskTest, AWholeScreenIsOneOpenBoxOrNone)
{
    CoverMask mask;
    mask.Reset(1280, 720);
    std::vector<CoverMask::Box> open;
    mask.UncoveredBoxes(open);
    EXPECT_EQ(open, (std::vector<CoverMask::Box>{{0, 0, 1280, 720}}));
    mask.Cover({0, 0, 1280, 720});
    mask.UncoveredBoxes(open);
    EXPECT_TRUE(open.empty());
}
