/*
 * Measuring and drawing share one path: Find turns a request into a normalised key and returns its
 * cache entry, laying the text out on a miss. Measuring stops there, while drawing has Render
 * paint the lines into a texture if there is none yet and copies that to the screen. The list of
 * entries, the index of iterators into it and the running byte total describe one cache and must
 * change together, as they do in Evict. An Entry pointer is good until the next Find, which may
 * evict it.
 */
#include "platform/render/TextRenderer.h"

#include "platform/log/Console.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Empty text and a failed measurement both count as 0 wide, so the wrapping code treats text that
// cannot be measured as fitting.
int Width(TTF_Font* font, const std::string& text)
{
    int w = 0;
    int h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) < 0) return 0;
    return w;
}

// The byte index after the UTF-8 code point that starts at i.
std::size_t NextCodePoint(std::string_view text, std::size_t i)
{
    // The first step is unconditional, so the index advances even on malformed text. Continuation
    // bytes have the form 10xxxxxx, which the mask turns into 0x80: a two-byte character at 3
    // gives 5.
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// Greedy word wrap of one paragraph (no '\n'); a word wider than the wrap width is cut between
// code points, always keeping at least one on a line so the loop advances.
void WrapParagraph(TTF_Font* font, const std::string& paragraph, float wrapWidth, std::vector<std::string>& out)
{
    // An empty paragraph measures 0 and is kept as an empty line, which preserves blank lines in
    // the layout.
    if (wrapWidth <= 0.0f || static_cast<float>(Width(font, paragraph)) <= wrapWidth) {
        out.push_back(paragraph);
        return;
    }
    // Measures the candidate line as a whole, because kerning can make joined text differ in width
    // from the sum of its parts.
    const auto fits = [&](std::size_t from, std::size_t to) {
        return static_cast<float>(Width(font, paragraph.substr(from, to - from))) <= wrapWidth;
    };
    std::size_t start = 0;
    while (start < paragraph.size()) {
        // Stays npos when not even the first word fits; otherwise it becomes the end of the
        // longest run of whole words that does. For "aa bb cc" with room for five equal
        // characters, ends 2 and 5 fit and 8 does not, so the line is "aa bb" and the next starts
        // at 6.
        std::size_t fitEnd = std::string::npos;
        for (std::size_t pos = start;;) {
            const std::size_t space = paragraph.find(' ', pos);
            const std::size_t end = space == std::string::npos ? paragraph.size() : space;
            if (!fits(start, end)) break;
            fitEnd = end;
            if (space == std::string::npos) break;
            pos = space + 1;
        }
        if (fitEnd == std::string::npos) {
            std::size_t wordEnd = paragraph.find(' ', start);
            if (wordEnd == std::string::npos) wordEnd = paragraph.size();
            // Grows the piece within this word while one more code point fits. What is left of the
            // word opens the next line and can share it with the words that follow.
            std::size_t cut = NextCodePoint(paragraph, start);
            while (cut < wordEnd && fits(start, NextCodePoint(paragraph, cut))) cut = NextCodePoint(paragraph, cut);
            out.push_back(paragraph.substr(start, cut - start));
            start = cut;
            continue;
        }
        out.push_back(paragraph.substr(start, fitEnd - start));
        if (fitEnd >= paragraph.size()) break;
        // The spaces at a break belong to neither line.
        start = fitEnd;
        while (start < paragraph.size() && paragraph[start] == ' ') ++start;
    }
}

// The share of the spare width that goes to the left of the text: of 40 spare pixels, centred text
// gets 20 and right-aligned text 40.
float AlignFactor(TextAlign align)
{
    switch (align) {
    case TextAlign::Left: return 0.0f;
    case TextAlign::Center: return 0.5f;
    case TextAlign::Right: return 1.0f;
    }
    return 0.0f;
}

} // namespace

// Mixes in the same fields that Key's equality compares. Equal keys must hash alike, so a field
// may not count here unless it counts there too.
std::size_t TextRenderer::KeyHash::operator()(const Key& key) const
{
    std::size_t h = std::hash<std::string>()(key.text);
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<int>()(key.size));
    mix(key.bold ? 1 : 0);
    mix(std::hash<float>()(key.wrapWidth));
    mix(static_cast<std::size_t>(key.align));
    return h;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, FontFiles files) : renderer_(renderer), files_(std::move(files)) {}

// Must run while the renderer and SDL_ttf are still up, since the textures belong to the one and
// the fonts to the other.
TextRenderer::~TextRenderer()
{
    for (Entry& entry : entries_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
}

TTF_Font* TextRenderer::Open(const std::string& path, int size)
{
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    // insert tells whether the path is new, so one bad file asked for at many sizes is logged at
    // its first failure and then stays quiet.
    if (!font && warnedPaths_.insert(path).second) {
        Console::LogWarning("Render", "Could not open font '" + path + "': " + TTF_GetError());
    }
    return font;
}

TTF_Font* TextRenderer::Font(int size, bool bold)
{
    const auto key = std::make_pair(size, bold);
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = bold ? Open(files_.bold, size) : nullptr;
    if (!font) {
        font = Open(files_.regular, size);
        // The style belongs to the font object, so this font is stored under the bold key and the
        // regular face of the same size is opened separately.
        if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // A null is stored as well, which spares later calls another try at the file.
    fonts_.emplace(key, font);
    return font;
}

void TextRenderer::Layout(TTF_Font* font, Entry& entry) const
{
    const std::string& text = entry.key.text;
    std::vector<std::string> lines;
    // The <= lets a trailing newline yield a last empty line: "a\n" gives "a" from 0, an empty
    // paragraph from 2, and the loop ends with start at 3.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        WrapParagraph(font, paragraph, entry.key.wrapWidth, lines);
        start = end + 1;
    }
    int widest = 0;
    for (std::string& line : lines) {
        const int width = Width(font, line);
        widest = std::max(widest, width);
        entry.lines.push_back({std::move(line), width});
    }
    // There is at least one line, as even an empty paragraph gives one. The last line takes the
    // font height instead of the skip: three lines with skip 20 and height 18 are 2 * 20 + 18 = 58
    // tall.
    const int count = static_cast<int>(entry.lines.size());
    entry.size = {static_cast<float>(widest),
                  static_cast<float>((count - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font))};
}

TextRenderer::Entry* TextRenderer::Find(std::string_view text, const FontStyle& font, float wrapWidth)
{
    if (text.empty() || font.size < 1) return nullptr;
    // Clamped before both the font lookup and the key, so sizes 512 and 600 share one font and one
    // entry.
    const int size = std::min(font.size, kMaxFontSize);
    TTF_Font* ttf = Font(size, font.bold);
    if (!ttf) return nullptr;

    // A wrap width that is not a positive number means no wrapping (and NaN would never match a key).
    if (!(wrapWidth > 0.0f) || !std::isfinite(wrapWidth)) wrapWidth = 0.0f;
    Key key{std::string(text), size, font.bold, wrapWidth, font.align};
    if (const auto it = index_.find(key); it != index_.end()) {
        // splice relinks the node without moving it in memory, so the iterators in index_ stay
        // valid.
        entries_.splice(entries_.begin(), entries_, it->second);
        return &entries_.front();
    }
    entries_.push_front(Entry{std::move(key), {}, {}, nullptr, false, 0});
    Entry& entry = entries_.front();
    Layout(ttf, entry);
    index_.emplace(entry.key, entries_.begin());
    // Runs after the new entry is in both the list and the index, so the two agree when old
    // entries are removed.
    Evict();
    return &entry;
}

// Paints the laid-out lines into one texture and adds its bytes to the cache total. On false the
// entry's texture is still null; a line whose glyphs cannot be rendered is left blank without
// failing the rest.
bool TextRenderer::Render(TTF_Font* font, Entry& entry)
{
    const int width = std::max(1, static_cast<int>(std::ceil(entry.size.x)));
    const int height = std::max(1, static_cast<int>(std::ceil(entry.size.y)));
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return false;
    // Transparent white, so blending the white glyphs in keeps every pixel white and only alpha
    // carries coverage; the draw tints the texture.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    const float factor = AlignFactor(entry.key.align);
    const int lineSkip = TTF_FontLineSkip(font);
    for (std::size_t i = 0; i < entry.lines.size(); ++i) {
        const Line& line = entry.lines[i];
        // A blank line still keeps its row, since y is computed from i.
        if (line.text.empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) continue;
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
        SDL_Rect at{static_cast<int>(static_cast<float>(width - line.width) * factor), static_cast<int>(i) * lineSkip,
                    glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, canvas, &at);
        SDL_FreeSurface(glyphs);
    }
    entry.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
    SDL_FreeSurface(canvas);
    if (!entry.texture) return false;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    entry.bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    bytes_ += entry.bytes;
    // The texture's bytes are known only now, so the limit is applied again. Find has put this
    // entry at the front, so it survives.
    Evict();
    return true;
}

void TextRenderer::Evict()
{
    // The front entry is the one in use, so it always stays.
    while (entries_.size() > 1 && (entries_.size() > kMaxCachedTexts || bytes_ > kMaxCachedBytes)) {
        Entry& last = entries_.back();
        SDL_DestroyTexture(last.texture);
        bytes_ -= last.bytes;
        index_.erase(last.key);
        entries_.pop_back();
    }
}

// Makes no texture. Alignment is part of the key, so measuring and drawing share an entry only
// when their styles agree on it.
Vector2 TextRenderer::Measure(std::string_view text, const FontStyle& font, float wrapWidth)
{
    const Entry* entry = Find(text, font, wrapWidth);
    return entry ? entry->size : Vector2();
}

void TextRenderer::Draw(std::string_view text, const FontStyle& font, Vector2 topLeft, Color color, float wrapWidth)
{
    Entry* entry = Find(text, font, wrapWidth);
    if (!entry || entry->textureFailed || color.a <= 0.0f) return;
    // The key holds the clamped size, so this gets the same font the layout was measured with.
    if (!entry->texture && !Render(Font(entry->key.size, entry->key.bold), *entry)) {
        // Remembered, so an oversized text warns once instead of every frame.
        entry->textureFailed = true;
        Console::LogWarning("Render", "Could not draw text '" + entry->key.text.substr(0, 40) + "': " + SDL_GetError());
        return;
    }
    int w = 0;
    int h = 0;
    SDL_QueryTexture(entry->texture, nullptr, nullptr, &w, &h);
    // Without wrapping the box is the text itself, so alignment does not shift it from topLeft.
    // With wrapping, text 60 wide in a box of 100 at x = 10, right-aligned, goes to 50.
    const float box = entry->key.wrapWidth > 0.0f ? entry->key.wrapWidth : entry->size.x;
    const SDL_FRect dst{topLeft.x + (box - entry->size.x) * AlignFactor(entry->key.align), topLeft.y,
                        static_cast<float>(w), static_cast<float>(h)};
    // The tint stays on the cached texture, so it is set again before the copy; the same text may
    // be drawn next in another colour.
    SDL_SetTextureColorMod(entry->texture, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b));
    SDL_SetTextureAlphaMod(entry->texture, Color::ToByte(color.a));
    SDL_RenderCopyF(renderer_, entry->texture, nullptr, &dst);
}
