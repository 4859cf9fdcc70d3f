#pragma once

// The images one renderer has loaded, as textures by path. A render back end owns it and drops
// it before its renderer; ids stay valid for the cache's life. A path that failed to load is
// remembered too, so it is warned about once and not read again. Under memory pressure the
// textures of images no one uses may be let go: such an image keeps its id and size and is made
// again from its file when it is next loaded or drawn.

#include "platform/render/RenderBackend.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class ImageCache {
public:
    explicit ImageCache(SDL_Renderer* renderer);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The id of the image at path, loading it on first use; invalid (with one warning on the
    // "Render" filter) when the file is missing or not a readable PNG image.
    ImageId Load(const std::string& path);
    // The texture of id, or null for an invalid or foreign id.
    SDL_Texture* Texture(ImageId id) const;
    // The image's size in pixels; zero for an invalid or foreign id.
    Vector2Int Size(ImageId id) const;
    // Moves every image to another renderer, the ids unchanged: the textures are made again from
    // their files (one that can no longer be read draws nothing, with a warning). The old
    // renderer may be destroyed afterwards.
    void MoveTo(SDL_Renderer* renderer);
    // Lets go of the textures of the images whose path inUse does not accept; returns how many.
    int ReleaseUnused(const std::function<bool(const std::string&)>& inUse);
    // How many images hold a texture now.
    int texturesHeld() const;

private:
    struct Image {
        // A let-go texture is made again on use, hence mutable.
        mutable SDL_Texture* texture = nullptr;
        Vector2Int size;
        std::string path;
        mutable bool released = false;
    };
    // The texture of the PNG file at path on the cache's renderer; null (with a warning) when it
    // cannot be made.
    SDL_Texture* MakeTexture(const std::string& path, Vector2Int& size) const;
    const Image* Find(ImageId id) const;
    // The image's texture, made again from its file when it was let go.
    SDL_Texture* Ready(const Image& image) const;

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, ImageId> byPath_;
    std::vector<Image> images_; // id.value - 1 indexes this
};

// Reads a PNG file into a new surface the caller frees; null (with SDL's error string set) when
// the file is missing, not a PNG by its bytes, or unreadable. No other image reader ever sees it.
SDL_Surface* LoadPngSurface(const std::string& path);
