#pragma once

// A back end that writes down a frame's draw calls instead of drawing them, and draws a frame on
// the back end it wraps only when the frame differs from the last one drawn there (its calls, its
// clear colour or the screen size) or when told the old picture is gone (Invalidate). A back end
// that keeps its picture between frames gets only the areas the changed calls cover redrawn, each
// on its own with the calls that meet it, when together they are less than most of the screen. The app
// puts it between the world and interface renderers and the real back end: a window is then
// drawn and presented only when something on it changed, and a headless run can leave out
// frames no one looks at (SetFrameWanted). Loading images and measuring text go straight through.
// Made by the app next to the back end it wraps, which must outlive it.

#include "platform/render/CoverMask.h"
#include "platform/render/RenderBackend.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class RecordingBackend final : public RenderBackend {
public:
    explicit RecordingBackend(RenderBackend& inner) : inner_(inner) {}

    RenderBackend& inner() { return inner_; }

    // Whether the frames from now on are drawn at all. An unwanted frame records nothing and
    // leaves the wrapped back end (and the picture it shows) as it was.
    void SetFrameWanted(bool wanted) { wanted_ = wanted; }
    bool frameWanted() const override { return wanted_; }
    // The next finished frame is drawn even when it matches the last one (a window uncovered).
    void Invalidate() { stale_ = true; }
    // True when the last EndFrame drew and showed its frame on the wrapped back end.
    bool presentedLastFrame() const { return presented_; }
    // Frames drawn on the wrapped back end so far.
    int framesDrawn() const { return framesDrawn_; }
    // Of those, the frames drawn only inside the area that changed.
    int framesDrawnInPart() const { return framesDrawnInPart_; }

    void BeginFrame(Color clear) override;
    void EndFrame() override;
    Vector2Int ScreenSize() const override { return inner_.ScreenSize(); }
    void FillRect(const Rect& rect, Color color) override;
    void DrawRectOutline(const Rect& rect, Color color, float thickness) override;
    void DrawLine(Vector2 a, Vector2 b, Color color) override;
    void FillTriangles(std::span<const Vector2> vertices, Color color) override;
    void SetClipRect(std::optional<Rect> clip) override;
    ImageId LoadImage(const std::string& path) override { return inner_.LoadImage(path); }
    Vector2Int ImageSize(ImageId id) const override { return inner_.ImageSize(id); }
    int ReleaseUnusedImages(const std::function<bool(const std::string&)>& inUse) override
    {
        return inner_.ReleaseUnusedImages(inUse);
    }
    void DrawImage(ImageId id, const Rect& dst, Color tint, bool flipX, float rotationDegrees) override;
    void DrawImagePart(ImageId id, const Rect& source, const Rect& dst, Color tint) override;
    void DrawText(std::string_view text, const FontStyle& font, Vector2 topLeft, Color color, float wrapWidth) override;
    Vector2 MeasureText(std::string_view text, const FontStyle& font, float wrapWidth) override
    {
        return inner_.MeasureText(text, font, wrapWidth);
    }
    // The last frame drawn; drawn again first when the wrapped back end does not keep it.
    GameError SaveScreenshot(const std::string& path) override;
    void PollEvents(std::vector<SDL_Event>& out) override { inner_.PollEvents(out); }
    bool quitRequested() const override { return inner_.quitRequested(); }
    bool keepsShownFrame() const override { return true; }
    bool vsynced() const override { return inner_.vsynced(); }
    int refreshRate() const override { return inner_.refreshRate(); }

private:
    enum class Kind : std::uint8_t { Fill, Outline, Line, Triangles, Clip, NoClip, Image, ImagePart, Text };

    // One call: a rectangle (or line ends, or text corner), a colour, one more number (thickness,
    // turn, wrap width), the source rectangle of an image part, and four integers (image id and
    // mirroring, vertex or text range, font). Compared exactly, so any change at all draws the
    // frame again.
    struct Command {
        Kind kind = Kind::Fill;
        std::array<float, 13> f{};
        std::array<int, 4> i{};
        bool operator==(const Command&) const = default;
    };

    struct Frame {
        Vector2Int size;
        std::array<float, 4> clear{};
        std::vector<Command> commands;
        std::vector<Vector2> vertices; // of FillTriangles, back to back
        std::string text;              // of DrawText, back to back
        // Exact: Vector2's own == allows a little rounding, which could hide a moved pixel.
        bool operator==(const Frame& o) const;
        void Clear();
    };

    static Command Make(Kind kind, const Rect& rect, Color color, float extra = 0.0f);
    static std::string_view TextOf(const Frame& frame, const Command& command);
    // The screen pixels a command can touch (a little wider than drawn, for rounding).
    Rect Bounds(const Frame& frame, const Command& command);
    // Where frame_ differs from shown_: false when only a whole redraw can tell (another size,
    // clear colour, clip or sequence of calls), otherwise a short list of areas covering the old
    // and the new bounds of every call that changed, merged where they overlap or nearly touch.
    bool ChangedAreas(std::vector<Rect>& areas);
    // The frame on the wrapped back end: cleared and drawn whole, or only its calls (with an
    // area, only those that meet it; clips always).
    void Replay(const Frame& frame);
    void ReplayCommands(const Frame& frame, const Rect* area = nullptr);
    // Draws the calls from `first` on as PlanHidden left them.
    void PlayPlanned(const Frame& frame, std::size_t first);
    // The index of the last opaque, unclipped fill that covers the area whole (0 for none).
    static std::size_t FirstVisibleCommand(const Frame& frame, const Rect& area);
    // What opaque fills later in the frame paint over: for each call from `first` on, whether it
    // is drawn whole, left out (all it draws is painted over) or cut to the box that still shows
    // (cuts_). Lines, and pictures on a back end that does not cut them exactly, are only ever
    // left out whole.
    // With an area, only the calls that meet it are drawn: the others are left out unasked.
    enum class Plan : std::uint8_t { Whole, Hidden, Cut };
    void PlanHidden(const Frame& frame, std::size_t first, const Rect* area);

    RenderBackend& inner_;
    Frame frame_;   // the frame being recorded
    Frame shown_;   // the last frame drawn on the wrapped back end
    bool hasShown_ = false;
    bool open_ = false;
    bool wanted_ = true;
    bool stale_ = false;
    bool presented_ = false;
    int framesDrawn_ = 0;
    int framesDrawnInPart_ = 0;
    std::vector<Rect> areas_; // the areas of the frame being drawn in part
    // The frame's calls as PlanHidden left them, and what it works with.
    std::vector<Plan> plan_;
    std::vector<CoverMask::Box> cuts_;
    std::vector<int> clipOf_; // the index of the clip call in force at each call, -1 for none
    CoverMask cover_;
    // The cells no opaque fill paints over, which a whole frame clears first.
    std::vector<CoverMask::Box> openBoxes_;
    std::vector<Rect> clears_;
};
