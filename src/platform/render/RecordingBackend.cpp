#include "platform/render/RecordingBackend.h"

namespace {

std::array<float, 4> Channels(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ColorOf(const std::array<float, 9>& f) { return {f[4], f[5], f[6], f[7]}; }
Rect RectOf(const std::array<float, 9>& f) { return {f[0], f[1], f[2], f[3]}; }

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
    c.f = {rect.x, rect.y, rect.width, rect.height, color.r, color.g, color.b, color.a, extra};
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
    frame_.commands.push_back(c);
}

void RecordingBackend::SetClipRect(std::optional<Rect> clip)
{
    if (open_) frame_.commands.push_back(Make(clip ? Kind::Clip : Kind::NoClip, clip.value_or(Rect{}), {}));
}

void RecordingBackend::DrawImage(ImageId id, const Rect& dst, Color tint, bool flipX, float rotationDegrees)
{
    if (!open_) return;
    Command c = Make(Kind::Image, dst, tint, rotationDegrees);
    c.i = {id.value, flipX ? 1 : 0, 0, 0};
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
    const std::array<float, 4>& k = frame.clear;
    inner_.BeginFrame({k[0], k[1], k[2], k[3]});
    for (const Command& c : frame.commands) {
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
            break;
        case Kind::NoClip:
            inner_.SetClipRect(std::nullopt);
            break;
        case Kind::Image:
            inner_.DrawImage(ImageId{c.i[0]}, RectOf(c.f), ColorOf(c.f), c.i[1] != 0, c.f[8]);
            break;
        case Kind::Text: {
            FontStyle font;
            font.size = c.i[2];
            font.bold = (c.i[3] & 4) != 0;
            font.align = static_cast<TextAlign>(c.i[3] & 3);
            const std::string_view text(frame.text.data() + c.i[0], static_cast<std::size_t>(c.i[1]));
            inner_.DrawText(text, font, {c.f[0], c.f[1]}, ColorOf(c.f), c.f[8]);
            break;
        }
        }
    }
}

void RecordingBackend::EndFrame()
{
    presented_ = false;
    if (!open_) return;
    open_ = false;
    if (hasShown_ && !stale_ && frame_ == shown_) return;
    Replay(frame_);
    inner_.EndFrame();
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
