/*
 * Turns a Text's string into measured lines and places them in its rectangle. SplitLines cuts at
 * '\n', strips recognised tags and settles one size per line; WrapLine then breaks each of those
 * lines by measured width, and LayoutAtSize gives the pieces their width and height. PlacedLines
 * first asks FittedFontSize for a size, and that in turn tries several sizes through the same
 * LayoutAtSize, so fitting and placing agree on where lines break.
 */
#include "platform/ui/Text.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/TextMeasure.h"

#include <algorithm>
#include <charconv>
#include <string_view>

HUSH_REGISTER_ENUM(TextAnchor, {{"UpperLeft", TextAnchor::UpperLeft},
                                {"UpperCenter", TextAnchor::UpperCenter},
                                {"UpperRight", TextAnchor::UpperRight},
                                {"MiddleLeft", TextAnchor::MiddleLeft},
                                {"MiddleCenter", TextAnchor::MiddleCenter},
                                {"MiddleRight", TextAnchor::MiddleRight},
                                {"LowerLeft", TextAnchor::LowerLeft},
                                {"LowerCenter", TextAnchor::LowerCenter},
                                {"LowerRight", TextAnchor::LowerRight}});
HUSH_REGISTER_COMPONENT(Text);

namespace {

// One line of the source between breaks, with its tags already removed and its size settled,
// before wrapping.
struct SourceLine {
    std::string text;
    float size = 0.0f;
};

// Length of a recognised tag at the start of rest (0 when it is not one) and what it does to the
// size stack: a positive push, -1 for a pop, 0 for a tag without size effect.
std::size_t MatchTag(std::string_view rest, float& push)
{
    push = 0.0f;
    if (rest.empty() || rest[0] != '<') return 0;
    const std::size_t close = rest.find('>');
    if (close == std::string_view::npos) return 0;
    // For "<size=30>" close is 8, body is "size=30", push becomes 30 and the result is 9, the
    // count of bytes to skip. A '<' with no '>' after it is ordinary text.
    const std::string_view body = rest.substr(1, close - 1);
    if (body == "b" || body == "/b" || body == "i" || body == "/i" || body == "/color" ||
        (body.starts_with("color=") && body.size() > 6))
        return close + 1;
    if (body == "/size") {
        push = -1.0f;
        return close + 1;
    }
    if (body.starts_with("size=")) {
        int value = 0;
        const char* first = body.data() + 5;
        const char* last = body.data() + body.size();
        const auto [end, error] = std::from_chars(first, last, value);
        // The whole rest of the tag must be a positive integer that fits an int: "size=12px",
        // "size=0" and an overflowing number are no tags and stay visible.
        if (error == std::errc() && end == last && value > 0) {
            push = static_cast<float>(value);
            return close + 1;
        }
    }
    return 0;
}

std::vector<SourceLine> SplitLines(const std::string& text, float baseSize, bool rich)
{
    // Starting with one line means that even a text of tags alone yields a line, and lines.back()
    // is valid throughout.
    std::vector<SourceLine> lines(1);
    std::vector<float> sizes{baseSize};
    bool lineHasText = false;
    lines.back().size = baseSize;
    for (std::size_t i = 0; i < text.size();) {
        float push = 0.0f;
        const std::size_t tag = rich ? MatchTag(std::string_view(text).substr(i), push) : 0;
        if (tag > 0) {
            // The base size at the bottom of the stack is never popped, so sizes.back() stays
            // valid with surplus closing tags too.
            if (push > 0.0f) sizes.push_back(push);
            else if (push < 0.0f && sizes.size() > 1) sizes.pop_back();
            // A size opened before any text of the line is the line's size.
            if (!lineHasText) lines.back().size = sizes.back();
            i += tag;
            continue;
        }
        if (text[i] == '\n') {
            lines.push_back({"", sizes.back()});
            lineHasText = false;
            ++i;
            continue;
        }
        SourceLine& line = lines.back();
        // The first character replaces the size, later ones can only raise it: with base 14,
        // "a<size=30>b</size>\nc" gives a line of size 30 and then one of 14.
        line.size = lineHasText ? std::max(line.size, sizes.back()) : sizes.back();
        line.text.push_back(text[i]);
        lineHasText = true;
        ++i;
    }
    return lines;
}

// Length of the UTF-8 sequence that starts with this byte.
std::size_t CodePointLength(unsigned char lead)
{
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Splits a word wider than the width into pieces that fit (at least one character each).
void BreakWord(std::string_view word, float width, float size, bool bold, std::vector<std::string>& out)
{
    std::string piece;
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t n = std::min(CodePointLength(static_cast<unsigned char>(word[i])), word.size() - i);
        const std::string next = piece + std::string(word.substr(i, n));
        // An empty piece takes its character whatever the width, so no empty piece is emitted
        // here. At 5 units a character and a width of 12, "abcde" becomes "ab", "cd", "e".
        if (!piece.empty() && TextMeasure::Width(next, size, bold) > width) {
            out.push_back(piece);
            piece = std::string(word.substr(i, n));
        } else {
            piece = next;
        }
        i += n;
    }
    out.push_back(piece);
}

std::vector<std::string> WrapLine(const std::string& line, float width, float size, bool bold)
{
    std::vector<std::string> out;
    std::string current;
    std::size_t i = 0;
    // The bound includes line.size() so that the word after a trailing space, though empty, is
    // handled; an empty line comes out as one empty piece.
    while (i <= line.size()) {
        std::size_t end = line.find(' ', i);
        if (end == std::string::npos) end = line.size();
        const std::string word = line.substr(i, end - i);
        const std::string joined = current.empty() ? word : current + " " + word;
        if (TextMeasure::Width(joined, size, bold) <= width) {
            current = joined;
        } else {
            if (!current.empty()) out.push_back(current);
            current.clear();
            if (TextMeasure::Width(word, size, bold) <= width) {
                current = word;
            } else {
                BreakWord(word, width, size, bold, out);
                // The last fragment stays open for the words that follow. At 5 units a character
                // and a width of 30, "ab abcdefgh x" gives "ab", "abcdef", "gh x".
                current = out.back();
                out.pop_back();
            }
        }
        i = end + 1;
    }
    out.push_back(current);
    return out;
}

} // namespace

void Text::Describe(FieldTable<Text>& t)
{
    t.Base<Graphic>();
    t.Field("text", &Text::text);
    t.Field("font", &Text::font);
    t.Field("fontSize", &Text::fontSize, ContentRanges::kFontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("wrap", &Text::wrap);
    t.Field("richText", &Text::richText);
    t.Field("bold", &Text::bold);
    t.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    t.Field("resizeTextMinSize", &Text::resizeTextMinSize, ContentRanges::kFontSize);
    t.Field("resizeTextMaxSize", &Text::resizeTextMaxSize, ContentRanges::kFontSize);
    t.Validate([](const Text& x, ContentReport& report) {
        if (x.resizeTextMaxSize < x.resizeTextMinSize)
            report.Error("resizeTextMaxSize", "must not be below resizeTextMinSize");
    });
}

std::vector<Text::Line> Text::Layout(float width) const { return LayoutAtSize(width, fontSize); }

std::vector<Text::Line> Text::LayoutAtSize(float width, int size) const
{
    std::vector<Line> out;
    if (text.empty()) return out;
    for (const SourceLine& source : SplitLines(text, static_cast<float>(std::max(1, size)), richText)) {
        std::vector<std::string> pieces;
        if (wrap && width > 0.0f) pieces = WrapLine(source.text, width, source.size, bold);
        else pieces.push_back(source.text);
        for (std::string& piece : pieces) {
            const float w = TextMeasure::Width(piece, source.size, bold);
            out.push_back({std::move(piece), source.size, w, TextMeasure::LineHeight(source.size, bold)});
        }
    }
    return out;
}

float Text::GetPreferredHeight(float width) const
{
    float h = 0.0f;
    for (const Line& line : Layout(width)) h += line.height;
    return h;
}

int Text::FittedFontSize() const
{
    const Rect r = CanvasRect();
    return FittedFontSize({r.width, r.height});
}

int Text::FittedFontSize(Vector2 box) const
{
    if (!resizeTextForBestFit) return fontSize;
    const int low = std::max(1, resizeTextMinSize);
    const int high = std::max(low, resizeTextMaxSize);
    // The key covers the inputs the layout reads, including how text is measured. low is at least
    // 1 while an unused memo has minSize 0, so a fresh fit_ never matches; size, the answer, is
    // left out of the comparison.
    FitMemo ask{text, box, fontSize, low, high, wrap, richText, bold, TextMeasure::deterministic(), TextMeasure::backend()};
    if (ask == fit_) return fit_.size;
    // Only height decides; a line wider than the box, as with wrap off, does not make a size fail.
    auto fits = [&](int size) {
        float h = 0.0f;
        for (const Line& line : LayoutAtSize(box.x, size)) h += line.height;
        return h <= box.y;
    };
    // The lines' height grows with the size, so the largest size that fits is found by halving.
    int best = low;
    int lo = low, hi = high;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    ask.size = best;
    fit_ = std::move(ask);
    return best;
}

float Text::GetPreferredWidth() const
{
    float w = 0.0f;
    // Width 0 turns wrapping off in LayoutAtSize whatever wrap says.
    for (const Line& line : Layout(0.0f)) w = std::max(w, line.width);
    return w;
}

std::vector<Text::PlacedLine> Text::PlacedLines(bool keepEmpty) const
{
    const Rect box = CanvasRect();
    const int size = FittedFontSize({box.width, box.height});
    std::vector<Line> lines = LayoutAtSize(box.width, size);
    if (lines.empty() && keepEmpty) {
        const float s = static_cast<float>(std::max(1, size));
        lines.push_back({"", s, 0.0f, TextMeasure::LineHeight(s, bold)});
    }
    float total = 0.0f;
    for (const Line& line : lines) total += line.height;

    // Relies on the order of the enumerators, three columns to a row: MiddleRight is 5, so row 1
    // and column 2.
    const int anchor = static_cast<int>(alignment);
    const int row = anchor / 3;    // 0 upper, 1 middle, 2 lower
    const int column = anchor % 3; // 0 left, 1 centre, 2 right
    // Canvas y runs up: the first line's top edge.
    float top = box.yMax();
    // Centres the block of lines: in a box from 0 to 100, lines of 40 in total start at 70 and end
    // at 30.
    if (row == 1) top = box.y + (box.height + total) * 0.5f;
    else if (row == 2) top = box.y + total;

    std::vector<PlacedLine> placed;
    placed.reserve(lines.size());
    for (Line& line : lines) {
        float left = box.x;
        if (column == 1) left = box.x + (box.width - line.width) * 0.5f;
        else if (column == 2) left = box.xMax() - line.width;
        // The rectangle starts at its lower edge, so y is the line's top minus its height.
        const Rect at(left, top - line.height, line.width, line.height);
        top -= line.height;
        placed.push_back({std::move(line), at});
    }
    return placed;
}
