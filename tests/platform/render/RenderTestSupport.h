#pragma once

// Shared by the render tests: a scratch folder removed afterwards, and a PNG read back into
// plain RGBA pixels so assertions can look at single points.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Channels equal within the rounding of SDL's software blending.
inline bool Near(const Rgba& x, const Rgba& y, int tolerance = 2)
{
    return std::abs(x.r - y.r) <= tolerance && std::abs(x.g - y.g) <= tolerance && std::abs(x.b - y.b) <= tolerance &&
           std::abs(x.a - y.a) <= tolerance;
}

class ScratchDir {
public:
    explicit ScratchDir(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The pixels of a PNG file, empty when it cannot be read.
class PngPixels {
public:
    explicit PngPixels(const std::string& path)
    {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return;
        width_ = rgba->w;
        height_ = rgba->h;
        for (int y = 0; y < height_; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            bytes_.insert(bytes_.end(), row, row + width_ * 4);
        }
        SDL_FreeSurface(rgba);
    }
    int width() const { return width_; }
    int height() const { return height_; }
    // Every pixel, rows top down, four bytes (R, G, B, A) each.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    Rgba At(int x, int y) const
    {
        const std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};
