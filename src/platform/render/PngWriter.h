#pragma once

// Writes 8-bit RGBA pixels as a PNG file, compressed at zlib's fastest level: screenshots are
// taken many times a run (a scripted walk takes one every few seconds of game time) and read by
// tools and tests, so a quick write matters more than a few kilobytes.

#include <cstdint>
#include <string>

struct PngWriteResult {
    bool ok = true;
    int error = 0;      // errno of a failed open or write; 0 when the data could not be compressed
    std::string reason; // what went wrong, for the caller's message
};

// `pixels` holds height rows of width RGBA pixels, `pitch` bytes apart.
PngWriteResult WritePng(const std::string& path, const std::uint8_t* pixels, int width, int height, int pitch);
