/*
 * Turns PNG files into textures of one renderer and hands them out by id. Load looks the path up
 * in byPath_ and, on a miss, reads the file and appends an entry to images_; Texture and Size go
 * from the id back to that entry. Entries are not removed, because an id is a position in images_:
 * letting go destroys just the texture, and Ready makes it again.
 */
#include "platform/render/ImageCache.h"

#include "platform/log/Console.h"

#include <SDL_image.h>

SDL_Surface* LoadPngSurface(const std::string& path)
{
    // Judged by the bytes: the library's other readers (SVG, XCF, BMP, ...) are never handed
    // content, whatever a file's name says.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    // The check puts the stream back where it was, so the loader below still reads from the first
    // byte.
    if (!IMG_isPNG(rw)) {
        SDL_RWclose(rw);
        SDL_SetError("not a PNG file");
        return nullptr;
    }
    // The 1 hands rw over: the library closes it whether or not the load succeeds.
    return IMG_LoadTyped_RW(rw, 1, "PNG");
}

ImageCache::ImageCache(SDL_Renderer* renderer) : renderer_(renderer) {}

ImageCache::~ImageCache()
{
    for (Image& image : images_) SDL_DestroyTexture(image.texture);
}

SDL_Texture* ImageCache::MakeTexture(const std::string& path, Vector2Int& size) const
{
    SDL_Surface* surface = LoadPngSurface(path);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        size = {surface->w, surface->h};
    } else {
        // Reading and texture creation both report through SDL's error string.
        Console::LogWarning("Render", "Could not load image '" + path + "': " + SDL_GetError());
    }
    // Null is allowed here, so a failed read takes this path too.
    SDL_FreeSurface(surface);
    return texture;
}

ImageId ImageCache::Load(const std::string& path)
{
    if (const auto it = byPath_.find(path); it != byPath_.end()) {
        // Find gives null for the id kept from a failed load, so that file is not read again.
        if (const Image* image = Find(it->second)) Ready(*image);
        return it->second;
    }

    ImageId id;
    Vector2Int size;
    if (SDL_Texture* texture = MakeTexture(path, size)) {
        images_.push_back({texture, size, path});
        // Taken after the push: the first image gets id 1 and lies at index 0.
        id.value = static_cast<int>(images_.size());
    }
    byPath_.emplace(path, id);
    return id;
}

void ImageCache::MoveTo(SDL_Renderer* renderer)
{
    // The old textures must go while their renderer still exists, so this loop ends before
    // renderer_ changes.
    for (Image& image : images_) {
        SDL_DestroyTexture(image.texture);
        image.texture = nullptr;
    }
    renderer_ = renderer;
    for (Image& image : images_) {
        // Stays let go; Ready will make it on the new renderer when it is wanted.
        if (image.released) continue;
        Vector2Int size;
        image.texture = MakeTexture(image.path, size);
    }
}

int ImageCache::ReleaseUnused(const std::function<bool(const std::string&)>& inUse)
{
    int released = 0;
    for (Image& image : images_) {
        if (image.released || inUse(image.path)) continue;
        SDL_DestroyTexture(image.texture);
        image.texture = nullptr;
        image.released = true;
        ++released;
    }
    return released;
}

int ImageCache::texturesHeld() const
{
    int held = 0;
    for (const Image& image : images_) held += image.texture ? 1 : 0;
    return held;
}

SDL_Texture* ImageCache::Ready(const Image& image) const
{
    if (image.released) {
        Vector2Int size;
        image.texture = MakeTexture(image.path, size);
        // Cleared even when the file could not be read, so a lost file warns once and not at every
        // draw.
        image.released = false;
    }
    return image.texture;
}

const ImageCache::Image* ImageCache::Find(ImageId id) const
{
    if (!id.valid() || id.value > static_cast<int>(images_.size())) return nullptr;
    return &images_[id.value - 1];
}

SDL_Texture* ImageCache::Texture(ImageId id) const
{
    const Image* image = Find(id);
    return image ? Ready(*image) : nullptr;
}

Vector2Int ImageCache::Size(ImageId id) const
{
    const Image* image = Find(id);
    return image ? image->size : Vector2Int{};
}
