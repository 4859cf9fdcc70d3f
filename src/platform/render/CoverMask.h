#pragma once

// A coarse grid over the screen that says which of its cells are painted over whole. The recorder
// walks a frame's calls from the last to the first, marking the cells each opaque fill paints
// over, so that an earlier call can be left out where everything it draws is painted over later,
// or cut to the cells that still show.

#include <cstdint>
#include <vector>

class CoverMask {
public:
    // Cells are squares of this many pixels.
    static constexpr int kCell = 8;

    // A box of pixels: x0, y0 included, x1, y1 not.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        bool operator==(const Box&) const = default;
    };

    // A screen of this size with no cell covered.
    void Reset(int width, int height);
    // Marks every cell that lies wholly inside the box.
    void Cover(Box box);
    // The part of the box (cut to the screen) that meets cells not covered: the box round those
    // cells, cut to the box. Empty when every cell it meets is covered.
    Box Uncovered(Box box) const;
    // Every cell not covered, as boxes of pixels cut to the screen: the runs of open cells along
    // each row of cells, a run joined with the one above it when both span the same columns.
    void UncoveredBoxes(std::vector<Box>& out) const;

private:
    // The box cut to the screen.
    Box OnScreen(Box box) const;

    bool Open(int row, int column) const
    {
        return (covered_[static_cast<std::size_t>(row * words_ + column / 64)] >> (column % 64) & 1u) == 0;
    }

    int width_ = 0, height_ = 0;
    int columns_ = 0, rows_ = 0, words_ = 0; // words_ 64-bit words per row of cells
    std::vector<std::uint64_t> covered_;
};
