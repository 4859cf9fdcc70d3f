#pragma once

// Pictures made ready at the size (and turn) they are drawn on screen. A picture drawn stretched,
// turned or mirrored is made once into a texture of its own pixel size and kept while it goes on
// being drawn; drawing it is then a plain pixel-for-pixel copy. Such a copy comes out the same
// whether a clip cuts it or not, which a frame redrawn in part relies on, and it costs far less
// than stretching and turning the picture again every frame.

#include "platform/render/RenderBackend.h"

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

class PreparedImages {
public:
    explicit PreparedImages(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PreparedImages();
    PreparedImages(const PreparedImages&) = delete;
    PreparedImages& operator=(const PreparedImages&) = delete;

    // What to make of a picture: which part of it (the whole when source.w is 0), at what pixel
    // size, turned by how many degrees (clockwise) and whether mirrored.
    struct Shape {
        int image = 0;
        SDL_Rect source{0, 0, 0, 0};
        int width = 0, height = 0;
        float degrees = 0.0f;
        bool flipX = false;
        bool operator==(const Shape& o) const
        {
            return image == o.image && source.x == o.source.x && source.y == o.source.y && source.w == o.source.w &&
                   source.h == o.source.h && width == o.width && height == o.height && degrees == o.degrees &&
                   flipX == o.flipX;
        }
    };

    // The picture made ready in the shape, made now from `texture` (the picture itself) when it
    // is not kept already; size receives the texture's pixel size (larger than the shape's when
    // turned). Null when the renderer cannot make it.
    SDL_Texture* Get(SDL_Texture* texture, const Shape& shape, Vector2Int& size);
    // Counts a drawing round (one frame, or one area of a frame drawn in part); pictures not drawn
    // for a while are let go.
    void NextRound();
    // Lets every kept picture go (before the renderer or the pictures' textures change).
    void Clear();

    std::size_t kept() const { return kept_.size(); }

private:
    struct ShapeHash {
        std::size_t operator()(const Shape& s) const;
    };
    struct Kept {
        SDL_Texture* texture = nullptr;
        Vector2Int size;
        std::uint64_t lastRound = 0;
    };

    SDL_Texture* Make(SDL_Texture* texture, const Shape& shape, Vector2Int& size) const;

    SDL_Renderer* renderer_;
    std::unordered_map<Shape, Kept, ShapeHash> kept_;
    std::uint64_t round_ = 0;
};
