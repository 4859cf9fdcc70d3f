#include "platform/render/CoverMask.h"

#include <algorithm>
#include <bit>

namespace {

// The bits of columns c0 .. c1 - 1 that fall in word w.
std::uint64_t Bits(int w, int c0, int c1)
{
    const int lo = std::max(c0 - w * 64, 0), hi = std::min(c1 - w * 64, 64);
    if (hi <= lo) return 0;
    const std::uint64_t upTo = hi == 64 ? ~0ull : (1ull << hi) - 1;
    return upTo & ~((1ull << lo) - 1);
}

} // namespace

void CoverMask::Reset(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    columns_ = (width_ + kCell - 1) / kCell;
    rows_ = (height_ + kCell - 1) / kCell;
    words_ = (columns_ + 63) / 64;
    covered_.assign(static_cast<std::size_t>(words_) * static_cast<std::size_t>(rows_), 0);
}

CoverMask::Box CoverMask::OnScreen(Box b) const
{
    return {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, width_), std::min(b.y1, height_)};
}

void CoverMask::Cover(Box box)
{
    const Box b = OnScreen(box);
    if (b.empty()) return;
    // Cells wholly inside; a cell cut by the screen's right or bottom edge counts as whole when
    // the box reaches that edge.
    const int c0 = (b.x0 + kCell - 1) / kCell, r0 = (b.y0 + kCell - 1) / kCell;
    const int c1 = b.x1 == width_ ? columns_ : b.x1 / kCell, r1 = b.y1 == height_ ? rows_ : b.y1 / kCell;
    if (c1 <= c0 || r1 <= r0) return;
    for (int w = c0 / 64; w <= (c1 - 1) / 64; ++w) {
        const std::uint64_t bits = Bits(w, c0, c1);
        for (int r = r0; r < r1; ++r) covered_[static_cast<std::size_t>(r * words_ + w)] |= bits;
    }
}

CoverMask::Box CoverMask::Uncovered(Box box) const
{
    const Box b = OnScreen(box);
    if (b.empty()) return {};
    const int c0 = b.x0 / kCell, r0 = b.y0 / kCell;
    const int c1 = (b.x1 + kCell - 1) / kCell, r1 = (b.y1 + kCell - 1) / kCell;
    int cMin = c1, cMax = -1, rMin = r1, rMax = -1;
    for (int r = r0; r < r1; ++r) {
        for (int w = c0 / 64; w <= (c1 - 1) / 64; ++w) {
            const std::uint64_t open = ~covered_[static_cast<std::size_t>(r * words_ + w)] & Bits(w, c0, c1);
            if (!open) continue;
            rMin = std::min(rMin, r);
            rMax = r;
            cMin = std::min(cMin, w * 64 + std::countr_zero(open));
            cMax = std::max(cMax, w * 64 + 63 - std::countl_zero(open));
        }
    }
    if (rMax < 0) return {};
    return {std::max(b.x0, cMin * kCell), std::max(b.y0, rMin * kCell), std::min(b.x1, (cMax + 1) * kCell),
            std::min(b.y1, (rMax + 1) * kCell)};
}

void CoverMask::UncoveredBoxes(std::vector<Box>& out) const
{
    out.clear();
    // The boxes that reach down to the row above, in column order: a run of this row with the
    // same columns as one of them lengthens it.
    std::vector<std::size_t> above, reaching;
    for (int r = 0; r < rows_; ++r) {
        reaching.clear();
        const int y0 = r * kCell, y1 = std::min(height_, y0 + kCell);
        std::size_t next = 0; // the first box of `above` that may still meet a run
        for (int c = 0; c < columns_;) {
            if (c % 64 == 0 && covered_[static_cast<std::size_t>(r * words_ + c / 64)] == ~0ull) {
                c += 64;
                continue;
            }
            if (!Open(r, c)) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < columns_ && Open(r, c)) ++c;
            const int x0 = start * kCell, x1 = std::min(width_, c * kCell);
            while (next < above.size() && out[above[next]].x0 < x0) ++next;
            if (next < above.size() && out[above[next]].x0 == x0 && out[above[next]].x1 == x1) {
                out[above[next]].y1 = y1;
                reaching.push_back(above[next++]);
            } else {
                reaching.push_back(out.size());
                out.push_back({x0, y0, x1, y1});
            }
        }
        std::swap(above, reaching);
    }
}
