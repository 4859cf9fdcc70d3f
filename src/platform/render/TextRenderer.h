#pragma once

// Lays out and draws text for one renderer with SDL_ttf. Fonts are opened once per size and
// face; each laid-out text (text, size, face, wrap width, alignment) is kept in a bounded
// least-recently-used cache with its white texture, which draws tint it, so text drawn every
// frame is rendered once. A render back end owns it and drops it before its renderer.

#include "platform/render/RenderBackend.h"

#include <cstddef>
#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

// The font files of the two faces.
struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class TextRenderer {
public:
    static constexpr std::size_t kMaxCachedTexts = 256;
    static constexpr std::size_t kMaxCachedBytes = 64u << 20;
    static constexpr int kMaxFontSize = 512;

    // A font file that cannot be opened is warned about once on the "Render" filter; a missing
    // bold face falls back to the regular one made bold; with no face at all text is a no-op.
    TextRenderer(SDL_Renderer* renderer, FontFiles files = {});
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // See RenderBackend::MeasureText; sizes above kMaxFontSize are measured at it.
    Vector2 Measure(std::string_view text, const FontStyle& font, float wrapWidth);
    // See RenderBackend::DrawText.
    void Draw(std::string_view text, const FontStyle& font, Vector2 topLeft, Color color, float wrapWidth);
    // How many laid-out texts the cache holds now.
    std::size_t cachedCount() const { return entries_.size(); }

private:
    struct Key {
        std::string text;
        int size = 0;
        bool bold = false;
        float wrapWidth = 0.0f;
        TextAlign align = TextAlign::Left;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Line {
        std::string text;
        int width = 0;
    };
    struct Entry {
        Key key;
        std::vector<Line> lines;
        Vector2 size;
        SDL_Texture* texture = nullptr;
        bool textureFailed = false;
        std::size_t bytes = 0;
    };

    TTF_Font* Font(int size, bool bold);
    TTF_Font* Open(const std::string& path, int size);
    Entry* Find(std::string_view text, const FontStyle& font, float wrapWidth);
    void Layout(TTF_Font* ttf, Entry& entry) const;
    bool Render(TTF_Font* ttf, Entry& entry);
    void Evict();

    SDL_Renderer* renderer_;
    FontFiles files_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_; // null where the face could not be opened
    std::set<std::string> warnedPaths_;
    std::list<Entry> entries_; // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    std::size_t bytes_ = 0;
};
