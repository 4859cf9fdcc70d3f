#include "platform/render/RecordingBackend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

std::array<float, 4> Channels(Color c) { return {c.r, c.g, c.b, c.a}; }
using Numbers = std::array<float, 13>;

Color ColorOf(const Numbers& f) { return {f[4], f[5], f[6], f[7]}; }
Rect RectOf(const Numbers& f) { return {f[0], f[1], f[2], f[3]}; }
Rect SourceOf(const Numbers& f) { return {f[9], f[10], f[11], f[12]}; }

// A text call's font, from its size and its bold-and-alignment integers.
FontStyle FontOf(const std::array<int, 4>& i)
{
    FontStyle font;
    font.size = i[2];
    font.bold = (i[3] & 4) != 0;
    font.align = static_cast<TextAlign>(i[3] & 3);
    return font;
}

// Pixels of rounding and edge smoothing around what a call draws.
constexpr float kBoundsMargin = 2.0f;
// Past this share of the screen a partial redraw saves too little to be worth cutting.
constexpr float kMostOfTheScreen = 0.6f;
// Changed areas this close are redrawn as one; past this many, all of them are.
constexpr float kNearlyTouching = 8.0f;
constexpr std::size_t kMostAreas = 8;
// Past kMostAreas, the changes are gathered by the cell of this grid over the screen they lie in.
constexpr std::size_t kAreaColumns = 4, kAreaRows = 2;
static_assert(kAreaColumns * kAreaRows <= kMostAreas);

Rect Union(const Rect& a, const Rect& b)
{
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

bool Near(const Rect& a, const Rect& b)
{
    return a.x <= b.xMax() + kNearlyTouching && b.x <= a.xMax() + kNearlyTouching && a.y <= b.yMax() + kNearlyTouching &&
           b.y <= a.yMax() + kNearlyTouching;
}

// Adds r to the areas, merging every area it comes near (and what the merged one comes near).
void AddArea(std::vector<Rect>& areas, Rect r)
{
    for (std::size_t n = 0; n < areas.size();) {
        if (Near(areas[n], r)) {
            r = Union(areas[n], r);
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(n));
            n = 0;
        } else {
            ++n;
        }
    }
    areas.push_back(r);
}

// Whether the area holds r whole: growing it over r changes nothing. (Asked as a union, not by
// comparing edges: an edge that a sum has rounded may lie a hair inside r's for good.)
bool Holds(const Rect& area, const Rect& r)
{
    const Rect grown = Union(area, r);
    return grown.x == area.x && grown.y == area.y && grown.width == area.width && grown.height == area.height;
}

// A whole number of pixels, kept inside int whatever the float (NaN goes to 0).
int Pixel(float v)
{
    constexpr float kLimit = 1 << 30;
    return v > -kLimit ? (v < kLimit ? static_cast<int>(v) : 1 << 30) : -(1 << 30);
}

// The pixels a rectangle reaches into, its edges rounded outwards.
CoverMask::Box PixelsAround(const Rect& r)
{
    return {Pixel(std::floor(r.x)), Pixel(std::floor(r.y)), Pixel(std::ceil(r.xMax())), Pixel(std::ceil(r.yMax()))};
}

// The pixels that lie inside a rectangle however a back end rounds its edges: whether it
// truncates the corner and the size (the software renderer's fills), or takes the pixels whose
// centres lie inside (a clip, or a graphics card).
CoverMask::Box PixelsInside(const Rect& r)
{
    const int x0 = Pixel(std::ceil(r.x)), y0 = Pixel(std::ceil(r.y));
    const auto end = [](float at, float size) {
        const long long truncated = static_cast<long long>(Pixel(std::trunc(at))) + Pixel(std::trunc(size));
        return static_cast<int>(std::min<long long>(Pixel(std::floor(at + size)), truncated));
    };
    return {x0, y0, end(r.x, r.width), end(r.y, r.height)};
}

CoverMask::Box Meet(const CoverMask::Box& a, const CoverMask::Box& b)
{
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Rect Widened(const Rect& r) { return {r.x - kBoundsMargin, r.y - kBoundsMargin, r.width + 2 * kBoundsMargin, r.height + 2 * kBoundsMargin}; }

} // namespace

bool RecordingBackend::Frame::operator==(const Frame& o) const
{
    if (size.x != o.size.x || size.y != o.size.y || clear != o.clear || commands != o.commands || text != o.text ||
        vertices.size() != o.vertices.size())
        return false;
    for (std::size_t v = 0; v < vertices.size(); ++v)
        if (vertices[v].x != o.vertices[v].x || vertices[v].y != o.vertices[v].y) return false;
    return true;
}

void RecordingBackend::Frame::Clear()
{
    commands.clear();
    vertices.clear();
    text.clear();
}

RecordingBackend::Command RecordingBackend::Make(Kind kind, const Rect& rect, Color color, float extra)
{
    Command c;
    c.kind = kind;
    c.f = {rect.x, rect.y, rect.width, rect.height, color.r, color.g, color.b, color.a, extra, 0.0f, 0.0f, 0.0f, 0.0f};
    return c;
}

void RecordingBackend::BeginFrame(Color clear)
{
    if (!wanted_) return;
    frame_.Clear();
    frame_.size = inner_.ScreenSize();
    frame_.clear = Channels(clear);
    open_ = true;
}

void RecordingBackend::FillRect(const Rect& rect, Color color)
{
    if (open_) frame_.commands.push_back(Make(Kind::Fill, rect, color));
}

void RecordingBackend::DrawRectOutline(const Rect& rect, Color color, float thickness)
{
    if (open_) frame_.commands.push_back(Make(Kind::Outline, rect, color, thickness));
}

void RecordingBackend::DrawLine(Vector2 a, Vector2 b, Color color)
{
    if (open_) frame_.commands.push_back(Make(Kind::Line, {a.x, a.y, b.x, b.y}, color));
}

void RecordingBackend::FillTriangles(std::span<const Vector2> vertices, Color color)
{
    if (!open_) return;
    Command c = Make(Kind::Triangles, {}, color);
    c.i = {static_cast<int>(frame_.vertices.size()), static_cast<int>(vertices.size()), 0, 0};
    frame_.vertices.insert(frame_.vertices.end(), vertices.begin(), vertices.end());
    inner_.SnapCorners(std::span(frame_.vertices).last(vertices.size()));
    frame_.commands.push_back(c);
}

void RecordingBackend::SetClipRect(std::optional<Rect> clip)
{
    if (open_) frame_.commands.push_back(Make(clip ? Kind::Clip : Kind::NoClip, clip.value_or(Rect{}), {}));
}

void RecordingBackend::DrawImage(ImageId id, const Rect& dst, Color tint, bool flipX, float rotationDegrees)
{
    if (!open_) return;
    // Recorded as the back end will place it, so a picture that moves by less than a pixel is
    // the same call and the frame need not be drawn again.
    Rect place = dst;
    inner_.SnapPicture(place, rotationDegrees);
    Command c = Make(Kind::Image, place, tint, rotationDegrees);
    c.i = {id.value, flipX ? 1 : 0, 0, 0};
    frame_.commands.push_back(c);
}

void RecordingBackend::DrawImagePart(ImageId id, const Rect& source, const Rect& dst, Color tint)
{
    if (!open_) return;
    Command c = Make(Kind::ImagePart, dst, tint);
    c.f[9] = source.x, c.f[10] = source.y, c.f[11] = source.width, c.f[12] = source.height;
    c.i = {id.value, 0, 0, 0};
    frame_.commands.push_back(c);
}

void RecordingBackend::DrawText(std::string_view text, const FontStyle& font, Vector2 topLeft, Color color,
                                float wrapWidth)
{
    if (!open_) return;
    Command c = Make(Kind::Text, {topLeft.x, topLeft.y, 0.0f, 0.0f}, color, wrapWidth);
    c.i = {static_cast<int>(frame_.text.size()), static_cast<int>(text.size()), font.size,
           (font.bold ? 4 : 0) + static_cast<int>(font.align)};
    frame_.text.append(text);
    frame_.commands.push_back(c);
}

void RecordingBackend::Replay(const Frame& frame)
{
    // What the frame's opaque fills paint over need not take the clear colour first.
    PlanHidden(frame, 0, nullptr);
    cover_.UncoveredBoxes(openBoxes_);
    clears_.clear();
    for (const CoverMask::Box& b : openBoxes_)
        clears_.emplace_back(static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1 - b.x0),
                             static_cast<float>(b.y1 - b.y0));
    const std::array<float, 4>& k = frame.clear;
    inner_.BeginFrameClearing(clears_, {k[0], k[1], k[2], k[3]});
    PlayPlanned(frame, 0);
}

std::size_t RecordingBackend::FirstVisibleCommand(const Frame& frame, const Rect& area)
{
    // The area's pixels, and a few more for the rounding of a fill's edges to pixels.
    constexpr float kCoverMargin = 3.0f;
    const float x0 = std::max(area.x, 0.0f) - kCoverMargin, y0 = std::max(area.y, 0.0f) - kCoverMargin;
    const float x1 = std::min(area.xMax(), static_cast<float>(frame.size.x)) + kCoverMargin;
    const float y1 = std::min(area.yMax(), static_cast<float>(frame.size.y)) + kCoverMargin;
    std::size_t first = 0;
    bool clipped = false;
    for (std::size_t n = 0; n < frame.commands.size(); ++n) {
        const Command& c = frame.commands[n];
        if (c.kind == Kind::Clip) clipped = true;
        if (c.kind == Kind::NoClip) clipped = false;
        if (c.kind != Kind::Fill || clipped || c.f[7] < 1.0f) continue;
        const Rect r = RectOf(c.f);
        if (r.x <= x0 && r.y <= y0 && r.xMax() >= x1 && r.yMax() >= y1) first = n;
    }
    return first;
}

void RecordingBackend::PlanHidden(const Frame& frame, std::size_t first, const Rect* area)
{
    const std::size_t count = frame.commands.size();
    plan_.assign(count, Plan::Whole);
    cuts_.resize(count);
    clipOf_.resize(count);
    int clip = -1;
    for (std::size_t n = 0; n < count; ++n) {
        const Kind kind = frame.commands[n].kind;
        if (kind == Kind::Clip) clip = static_cast<int>(n);
        if (kind == Kind::NoClip) clip = -1;
        clipOf_[n] = clip;
    }
    cover_.Reset(frame.size.x, frame.size.y);
    const CoverMask::Box screen{0, 0, frame.size.x, frame.size.y};
    const bool picturesCut = inner_.cutsPicturesExactly();
    for (std::size_t n = count; n-- > first;) {
        const Command& c = frame.commands[n];
        if (c.kind == Kind::Clip || c.kind == Kind::NoClip) continue;
        const Rect bounds = Bounds(frame, c);
        if (area && !bounds.Overlaps(*area)) {
            plan_[n] = Plan::Hidden;
            continue;
        }
        const Command* clipCall = clipOf_[n] >= 0 ? &frame.commands[static_cast<std::size_t>(clipOf_[n])] : nullptr;
        CoverMask::Box box = Meet(PixelsAround(bounds), screen);
        if (clipCall) box = Meet(box, PixelsAround(RectOf(clipCall->f)));
        const CoverMask::Box open = cover_.Uncovered(box);
        if (open.empty()) {
            plan_[n] = Plan::Hidden;
            continue;
        }
        const bool picture = c.kind == Kind::Image || c.kind == Kind::ImagePart;
        if (open != box && c.kind != Kind::Line && (!picture || picturesCut)) {
            plan_[n] = Plan::Cut;
            cuts_[n] = open;
        }
        // An opaque fill writes its colour over whatever was there, alpha included.
        if (c.kind == Kind::Fill && c.f[7] >= 1.0f) {
            CoverMask::Box painted = PixelsInside(RectOf(c.f));
            if (clipCall) painted = Meet(painted, PixelsInside(RectOf(clipCall->f)));
            cover_.Cover(painted);
        }
    }
}

void RecordingBackend::ReplayCommands(const Frame& frame, const Rect* area)
{
    // In an area, what an opaque unclipped fill over all of it hides is not drawn: the replay
    // starts at the last such fill (no clip is in force there).
    const std::size_t first = area ? FirstVisibleCommand(frame, *area) : 0;
    // Nor is what later opaque fills paint over; a call partly painted over is cut to what shows.
    PlanHidden(frame, first, area);
    PlayPlanned(frame, first);
}

void RecordingBackend::PlayPlanned(const Frame& frame, std::size_t first)
{
    bool cutInForce = false; // the back end's clip is a call's cut, not the frame's clip
    for (std::size_t n = first; n < frame.commands.size(); ++n) {
        const Command& c = frame.commands[n];
        if (plan_[n] == Plan::Hidden) continue;
        const Command* clipCall = clipOf_[n] >= 0 ? &frame.commands[static_cast<std::size_t>(clipOf_[n])] : nullptr;
        if (plan_[n] == Plan::Cut) {
            const CoverMask::Box& k = cuts_[n];
            Rect cut(static_cast<float>(k.x0), static_cast<float>(k.y0), static_cast<float>(k.x1 - k.x0),
                     static_cast<float>(k.y1 - k.y0));
            if (clipCall) {
                const Rect clip = RectOf(clipCall->f);
                const float x0 = std::max(cut.x, clip.x), y0 = std::max(cut.y, clip.y);
                cut = Rect(x0, y0, std::min(cut.xMax(), clip.xMax()) - x0, std::min(cut.yMax(), clip.yMax()) - y0);
            }
            inner_.SetClipRect(cut);
            cutInForce = true;
        } else if (cutInForce && c.kind != Kind::Clip && c.kind != Kind::NoClip) {
            inner_.SetClipRect(clipCall ? std::optional<Rect>(RectOf(clipCall->f)) : std::nullopt);
            cutInForce = false;
        }
        switch (c.kind) {
        case Kind::Fill:
            inner_.FillRect(RectOf(c.f), ColorOf(c.f));
            break;
        case Kind::Outline:
            inner_.DrawRectOutline(RectOf(c.f), ColorOf(c.f), c.f[8]);
            break;
        case Kind::Line:
            inner_.DrawLine({c.f[0], c.f[1]}, {c.f[2], c.f[3]}, ColorOf(c.f));
            break;
        case Kind::Triangles:
            inner_.FillTriangles(std::span(frame.vertices).subspan(static_cast<std::size_t>(c.i[0]),
                                                                  static_cast<std::size_t>(c.i[1])),
                                 ColorOf(c.f));
            break;
        case Kind::Clip:
            inner_.SetClipRect(RectOf(c.f));
            cutInForce = false;
            break;
        case Kind::NoClip:
            inner_.SetClipRect(std::nullopt);
            cutInForce = false;
            break;
        case Kind::Image:
            inner_.DrawImage(ImageId{c.i[0]}, RectOf(c.f), ColorOf(c.f), c.i[1] != 0, c.f[8]);
            break;
        case Kind::ImagePart:
            inner_.DrawImagePart(ImageId{c.i[0]}, SourceOf(c.f), RectOf(c.f), ColorOf(c.f));
            break;
        case Kind::Text: {
            inner_.DrawText(TextOf(frame, c), FontOf(c.i), {c.f[0], c.f[1]}, ColorOf(c.f), c.f[8]);
            break;
        }
        }
    }
    if (cutInForce) {
        const int last = frame.commands.empty() ? -1 : clipOf_.back();
        inner_.SetClipRect(last >= 0 ? std::optional<Rect>(RectOf(frame.commands[static_cast<std::size_t>(last)].f))
                                     : std::nullopt);
    }
}

std::string_view RecordingBackend::TextOf(const Frame& frame, const Command& c)
{
    return {frame.text.data() + c.i[0], static_cast<std::size_t>(c.i[1])};
}

Rect RecordingBackend::Bounds(const Frame& frame, const Command& c)
{
    switch (c.kind) {
    case Kind::Line: {
        const float x0 = std::min(c.f[0], c.f[2]), y0 = std::min(c.f[1], c.f[3]);
        return Widened({x0, y0, std::max(c.f[0], c.f[2]) - x0 + 1.0f, std::max(c.f[1], c.f[3]) - y0 + 1.0f});
    }
    case Kind::Triangles: {
        const auto first = frame.vertices.begin() + c.i[0];
        const auto last = first + c.i[1];
        if (first == last) return {};
        float x0 = first->x, y0 = first->y, x1 = first->x, y1 = first->y;
        for (auto v = first; v != last; ++v) {
            x0 = std::min(x0, v->x), y0 = std::min(y0, v->y);
            x1 = std::max(x1, v->x), y1 = std::max(y1, v->y);
        }
        return Widened({x0, y0, x1 - x0, y1 - y0});
    }
    case Kind::Image: {
        const Rect r = RectOf(c.f);
        if (c.f[8] == 0.0f) return Widened(r);
        // Turned about its centre: anything within the half diagonal.
        const float half = 0.5f * std::hypot(r.width, r.height);
        return Widened({r.center().x - half, r.center().y - half, 2 * half, 2 * half});
    }
    case Kind::Text: {
        const Vector2 size = inner_.MeasureText(TextOf(frame, c), FontOf(c.i), c.f[8]);
        return Widened({c.f[0], c.f[1], std::max(size.x, c.f[8]), size.y});
    }
    default:
        return Widened(RectOf(c.f));
    }
}

bool RecordingBackend::ChangedAreas(std::vector<Rect>& areas)
{
    areas.clear();
    if (frame_.size != shown_.size || frame_.clear != shown_.clear || frame_.commands.size() != shown_.commands.size())
        return false;
    for (std::size_t n = 0; n < frame_.commands.size(); ++n) {
        const Command& now = frame_.commands[n];
        const Command& was = shown_.commands[n];
        if (now.kind != was.kind) return false;
        bool same = now == was;
        if (same && now.kind == Kind::Triangles)
            same = std::equal(frame_.vertices.begin() + now.i[0], frame_.vertices.begin() + now.i[0] + now.i[1],
                              shown_.vertices.begin() + was.i[0], [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; });
        if (same && now.kind == Kind::Text)
            same = frame_.text.compare(static_cast<std::size_t>(now.i[0]), static_cast<std::size_t>(now.i[1]), shown_.text,
                                       static_cast<std::size_t>(was.i[0]), static_cast<std::size_t>(was.i[1])) == 0;
        if (same) continue;
        if (now.kind == Kind::Clip || now.kind == Kind::NoClip) return false;
        // The old place and the new one: one area when they are near, two when the call jumped.
        AddArea(areas, Bounds(shown_, was));
        AddArea(areas, Bounds(frame_, now));
    }
    if (areas.size() > kMostAreas) {
        // Many small changes (particles, say) are gathered by the part of the screen they lie in:
        // one area per cell of a grid of kMostAreas cells, merged where they then come near.
        std::array<std::optional<Rect>, kAreaColumns * kAreaRows> cells;
        for (const Rect& a : areas) {
            const float cx = a.center().x / static_cast<float>(std::max(frame_.size.x, 1));
            const float cy = a.center().y / static_cast<float>(std::max(frame_.size.y, 1));
            const auto column = static_cast<std::size_t>(std::clamp(cx * kAreaColumns, 0.0f, kAreaColumns - 1.0f));
            const auto row = static_cast<std::size_t>(std::clamp(cy * kAreaRows, 0.0f, kAreaRows - 1.0f));
            std::optional<Rect>& cell = cells[row * kAreaColumns + column];
            cell = cell ? Union(*cell, a) : a;
        }
        areas.clear();
        for (const std::optional<Rect>& cell : cells)
            if (cell) AddArea(areas, *cell);
    }
    // Lines, and on some back ends images (whole or in part), come out differently when a clip
    // cuts them (the cut line and the cut stretched picture start from rounded points), so an
    // area that one crosses grows to hold it whole (merging with the areas it then comes near);
    // rectangles, triangles and text cut to an area give the pixels they give whole.
    // Each growth takes in one more call whole, so there are at most as many rounds as calls.
    const bool picturesCutExactly = inner_.cutsPicturesExactly();
    for (std::size_t round = 0, calls = frame_.commands.size(); round <= calls; ++round) {
        bool grown = false;
        for (const Command& c : frame_.commands) {
            const bool picture = c.kind == Kind::Image || c.kind == Kind::ImagePart;
            if (c.kind != Kind::Line && (!picture || picturesCutExactly)) continue;
            const Rect b = Bounds(frame_, c);
            for (std::size_t n = 0; n < areas.size(); ++n) {
                const Rect area = areas[n];
                if (!b.Overlaps(area) || Holds(area, b)) continue;
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(n));
                AddArea(areas, Union(area, b));
                grown = true;
                break;
            }
        }
        if (!grown) break;
    }
    // What lies off the screen costs nothing.
    float covered = 0.0f;
    for (const Rect& area : areas) {
        const float w = std::min(area.xMax(), static_cast<float>(frame_.size.x)) - std::max(area.x, 0.0f);
        const float h = std::min(area.yMax(), static_cast<float>(frame_.size.y)) - std::max(area.y, 0.0f);
        if (w > 0.0f && h > 0.0f) covered += w * h;
    }
    const float screen = static_cast<float>(frame_.size.x) * static_cast<float>(frame_.size.y);
    return covered <= kMostOfTheScreen * screen;
}

void RecordingBackend::EndFrame()
{
    presented_ = false;
    if (!open_) return;
    open_ = false;
    if (hasShown_ && !stale_ && frame_ == shown_) return;
    if (hasShown_ && !stale_ && inner_.redrawsInPart() && ChangedAreas(areas_)) {
        const std::array<float, 4>& k = frame_.clear;
        for (const Rect& area : areas_) {
            inner_.BeginFrameIn(area, {k[0], k[1], k[2], k[3]});
            ReplayCommands(frame_, &area);
        }
        inner_.EndFrameIn(areas_);
        ++framesDrawnInPart_;
    } else {
        Replay(frame_);
        inner_.EndFrame();
    }
    std::swap(shown_, frame_);
    hasShown_ = true;
    stale_ = false;
    presented_ = true;
    ++framesDrawn_;
}

GameError RecordingBackend::SaveScreenshot(const std::string& path)
{
    // A window's back buffer is undefined once presented: the shown frame is drawn there again
    // (without presenting) so the picture read back is the one on screen.
    if (hasShown_ && !inner_.keepsShownFrame()) Replay(shown_);
    return inner_.SaveScreenshot(path);
}
