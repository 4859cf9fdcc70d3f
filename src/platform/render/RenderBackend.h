#pragma once

// The drawing surface of the engine: a frame of screen pixels (origin top-left, y down) that the
// scene's renderers paint with rectangles, lines, triangles, images and text. There are two
// implementations, a window and an off-screen surface; the game picks one at start-up through
// CreateRenderBackend and owns it for the whole run. Everything here runs on the main thread.

#include "platform/base/GameError.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// An image loaded by one back end; the default id is invalid and draws nothing.
struct ImageId {
    int value = 0;

    bool valid() const { return value > 0; }
    bool operator==(const ImageId&) const = default;
};

enum class TextAlign { Left, Center, Right };

// A mode of the display: its size in pixels and refresh rate (0 when the display does not say).
struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

// The font of a text: DejaVu Sans at a pixel size, regular or bold, and how its lines sit in
// the wrap width (or in the widest line when there is no wrap width).
struct FontStyle {
    int size = 16;
    bool bold = false;
    TextAlign align = TextAlign::Left;
};

class RenderBackend {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    virtual ~RenderBackend() = default;

    // Starts a frame: the whole screen becomes `clear` and the clip rectangle is lifted.
    virtual void BeginFrame(Color clear) = 0;
    // Finishes the frame and shows it (the window presents; the off-screen surface just keeps it).
    virtual void EndFrame() = 0;
    // The screen in pixels; the window's size follows resizes.
    virtual Vector2Int ScreenSize() const = 0;

    // Filled rectangle, alpha blended; a rectangle with no area draws nothing.
    virtual void FillRect(const Rect& rect, Color color) = 0;
    // A border of `thickness` pixels inside the rectangle; thick enough, it fills it.
    virtual void DrawRectOutline(const Rect& rect, Color color, float thickness) = 0;
    // A one-pixel line, both end points included.
    virtual void DrawLine(Vector2 a, Vector2 b, Color color) = 0;
    // Filled triangles, three vertices each (a trailing incomplete triangle is ignored).
    virtual void FillTriangles(std::span<const Vector2> vertices, Color color) = 0;
    // Draws only inside `clip` until the next call or frame; nullopt draws everywhere again.
    virtual void SetClipRect(std::optional<Rect> clip) = 0;

    // Loads a PNG once per path. A missing or bad file gives an invalid id and one warning on
    // the "Render" console filter per path.
    virtual ImageId LoadImage(const std::string& path) = 0;
    // Pixel size of a loaded image; zero for an invalid id.
    virtual Vector2Int ImageSize(ImageId id) const = 0;
    // Lets go of the textures of loaded images whose path inUse does not accept, under memory
    // pressure; such an image keeps its id and is read again when next loaded or drawn. Returns
    // how many went (none for a back end that holds no textures).
    virtual int ReleaseUnusedImages(const std::function<bool(const std::string&)>& /*inUse*/) { return 0; }
    // Stretches the image over dst, multiplied by tint; mirrored left-right when flipX, then
    // turned clockwise on screen by rotationDegrees about dst's centre. An invalid id draws nothing.
    virtual void DrawImage(ImageId id, const Rect& dst, Color tint, bool flipX = false,
                           float rotationDegrees = 0.0f) = 0;
    // Stretches one part of the image over dst, multiplied by tint: `source` is in the image's
    // pixels with the origin at its top-left corner. Pictures are drawn from whole pixels, so the
    // source's edges are rounded to the nearest pixel; a part reaching outside the image is cut
    // to it (and dst with it). An invalid id, or a source or dst with no area, draws nothing.
    virtual void DrawImagePart(ImageId id, const Rect& source, const Rect& dst, Color tint) = 0;

    // Draws text (UTF-8, '\n' breaks lines) with its box's top-left corner at topLeft. A positive
    // wrapWidth breaks lines between words (inside a word when one word is wider). Without a
    // usable font, text draws nothing.
    virtual void DrawText(std::string_view text, const FontStyle& font, Vector2 topLeft, Color color,
                          float wrapWidth = 0.0f) = 0;
    // The size DrawText covers: the widest line by the lines' height. Zero for empty text, a
    // size below 1 or a missing font.
    virtual Vector2 MeasureText(std::string_view text, const FontStyle& font, float wrapWidth = 0.0f) = 0;

    // Writes the last finished frame as a PNG. The error names the path and SDL's reason.
    virtual GameError SaveScreenshot(const std::string& path) = 0;

    // Appends the window events that arrived since the last call (none off-screen).
    virtual void PollEvents(std::vector<SDL_Event>& out) = 0;
    // True once the window has been asked to close.
    virtual bool quitRequested() const = 0;

    // False when no one will look at the frame being made: renderers may skip drawing it (images
    // still load and text still measures). Back ends draw every frame.
    virtual bool frameWanted() const { return true; }
    // True when the finished frame can still be read back after it was shown (off-screen); a
    // window's back buffer is undefined once presented.
    virtual bool keepsShownFrame() const { return true; }
    // True when the shown picture stays in the back end between frames, so that a frame can be
    // drawn over the last one inside a rectangle only (BeginFrameIn / EndFrameIn).
    virtual bool redrawsInPart() const { return false; }
    // True when a picture (whole or in part) cut by a clip gives the very pixels it gives whole,
    // however it is stretched or turned.
    virtual bool cutsPicturesExactly() const { return false; }
    // Moves a picture's place, size and turn to the nearest ones that draw it differently: two
    // pictures snapped alike give the same pixels. Back ends that place pictures as given leave
    // them as they are.
    virtual void SnapPicture(Rect& dst, float& rotationDegrees) const
    {
        (void)dst;
        (void)rotationDegrees;
    }
    // The same for the corners of filled triangles.
    virtual void SnapCorners(std::span<Vector2> corners) const { (void)corners; }
    // Starts a frame that draws only inside area (screen pixels): area becomes `clear`, every clip
    // rectangle is cut to it, and the pixels outside keep the last frame. Without redrawsInPart it
    // starts a whole frame. Called again with another area, it goes on drawing the same frame there.
    virtual void BeginFrameIn(const Rect& area, Color clear)
    {
        (void)area;
        BeginFrame(clear);
    }
    // Starts a whole frame, as BeginFrame, whose caller paints every pixel outside the areas with an
    // opaque fill before the frame ends: only the areas need take the clear colour. A back end that
    // cannot clear in part clears the whole screen.
    virtual void BeginFrameClearing(std::span<const Rect> areas, Color clear)
    {
        (void)areas;
        BeginFrame(clear);
    }
    // Finishes a frame drawn with one BeginFrameIn for each of areas and shows them, at once.
    virtual void EndFrameIn(std::span<const Rect> areas)
    {
        (void)areas;
        EndFrame();
    }
    // True when showing a frame waits for the display's refresh.
    virtual bool vsynced() const { return false; }
    // The display's refresh rate in hertz; 0 off-screen.
    virtual int refreshRate() const { return 0; }

    // The modes the window's display offers and its desktop mode; none off-screen.
    virtual std::vector<DisplayMode> DisplayModes() const { return {}; }
    virtual DisplayMode DesktopMode() const { return {}; }
    // Gives the screen a new size and mode. The window leaves or enters full screen (at the
    // display's mode nearest the size) and takes the size; the off-screen surface is made anew at
    // the size, keeping the loaded images. ScreenSize() tells what the screen got; a window may
    // report its final size later, through its size-changed event. Sizes outside 1..16384 are
    // ignored; a back end of fixed size keeps its size.
    virtual void SetScreenMode(int width, int height, bool fullScreen)
    {
        (void)width;
        (void)height;
        (void)fullScreen;
    }
};

// The window back end, or the off-screen one when headless. Sizes must lie in 1..16384. On
// failure (no display, bad size) returns null and sets error; the caller may retry headless.
std::unique_ptr<RenderBackend> CreateRenderBackend(bool headless, int width, int height, GameError& error);
