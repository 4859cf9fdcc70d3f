/*
 * Draws the canvases into the current back-end frame. Render, run as a phase hook or called
 * directly, walks canvases and graphics in the order UiTree gives and sends each Image or Text to
 * its own method; that order is the layering, and carets come last within a canvas. Layout works
 * in canvas units with y up, and ToBackend, or DrawSliced for its pieces, turns it into pixels
 * with y down just before drawing. The system also lends its back end to TextMeasure.
 */
#include "platform/ui/UiRenderSystem.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UiTree.h"

#include <algorithm>
#include <array>
#include <cmath>

UiRenderSystem::UiRenderSystem(SceneRuntime& runtime, RenderBackend& backend, bool finishFrame)
    : runtime_(runtime), backend_(backend), finishFrame_(finishFrame)
{
    // The callback holds this, so the object must not move or die while hook_ is subscribed.
    hook_ = runtime_.AddPhaseHook(FramePhase::Render, [this] { Render(); });
    TextMeasure::SetBackend(&backend_);
}

UiRenderSystem::~UiRenderSystem()
{
    // Another back end may have been set since; that one is left in place.
    if (TextMeasure::backend() == &backend_) TextMeasure::SetBackend(nullptr);
}

void UiRenderSystem::Render()
{
    // Reset before the early return, so a skipped frame reports 0 drawn; such a frame is not ended
    // here either.
    drawn_ = 0;
    if (!backend_.frameWanted()) return; // no one will look at this frame
    for (const Canvas* canvas : UiTree::DrawnCanvases(runtime_)) {
        if (!(canvas->PixelsPerUnit() > 0.0f)) continue;
        for (const Graphic* g : UiTree::GraphicsOf(*canvas)) {
            if (auto* image = dynamic_cast<const Image*>(g)) DrawImage(*canvas, *image);
            else if (auto* text = dynamic_cast<const Text*>(g)) DrawText(*canvas, *text);
        }
        DrawCarets(*canvas);
    }
    backend_.SetClipRect(std::nullopt);
    if (finishFrame_) backend_.EndFrame();
}

Rect UiRenderSystem::ToBackend(const Canvas& canvas, const Rect& canvasRect) const
{
    const Rect s = RectTransform::CanvasToScreenRect(&canvas, canvasRect);
    const float screenH = static_cast<float>(backend_.ScreenSize().y);
    // On a screen 600 high, a rectangle from y 100 to 150 has its top at 600 - 150 = 450.
    return {s.x, screenH - s.yMax(), s.width, s.height};
}

void UiRenderSystem::DrawImage(const Canvas& canvas, const Image& image)
{
    const Color color = image.DrawColor();
    if (color.a <= 0.0f) return;
    const Rect whole = ToBackend(canvas, image.CanvasRect());
    const Rect shown = ToBackend(canvas, image.FilledCanvasRect());
    if (shown.width <= 0.0f || shown.height <= 0.0f) return;
    ImageId id;
    // If id is not valid after this, with no sprite or one that did not load, the rectangle is
    // filled with the plain colour.
    if (!image.sprite.empty()) id = backend_.LoadImage(image.sprite.fullPath());
    if (id.valid() && image.type == Image::Type::Sliced) {
        DrawSliced(canvas, image, id, color);
    } else if (id.valid()) {
        // A filled picture is cut, not squeezed: it is drawn whole and clipped to the shown part.
        const bool cut = shown.width < whole.width;
        if (cut) backend_.SetClipRect(shown);
        // A picture turned about z (an icon's arrow) turns on screen the same way round.
        backend_.DrawImage(id, whole, color, false, -image.transform().rotationZ());
        if (cut) backend_.SetClipRect(std::nullopt);
    } else {
        backend_.FillRect(shown, color);
    }
    ++drawn_;
}

void UiRenderSystem::DrawSliced(const Canvas& canvas, const Image& image, ImageId id, Color color)
{
    const Image::SliceGrid g = image.SliceGridFor(image.CanvasRect(), backend_.ImageSize(id));
    // Each edge goes to whole back-end pixels once, so neighbouring pieces meet without a gap or
    // a doubly blended seam.
    std::array<float, 4> px{}, py{};
    const float screenH = static_cast<float>(backend_.ScreenSize().y);
    for (int n = 0; n < 4; ++n) {
        px[n] = std::round(canvas.CanvasToScreen({g.x[n], 0.0f}).x);
        py[n] = std::round(screenH - canvas.CanvasToScreen({0.0f, g.y[n]}).y);
    }
    for (int j = 0; j < 3; ++j) {
        // Canvas rows rise, back-end rows fall: row j lies between py[j + 1] (top) and py[j].
        const Rect source(0.0f, g.v[j + 1], 0.0f, g.v[j] - g.v[j + 1]);
        for (int i = 0; i < 3; ++i) {
            const Rect dst(px[i], py[j + 1], px[i + 1] - px[i], py[j] - py[j + 1]);
            // A border of zero width, or two edges that round to the same pixel, leaves nothing to
            // draw for that piece.
            if (dst.width <= 0.0f || dst.height <= 0.0f || g.u[i + 1] <= g.u[i] || source.height <= 0.0f) continue;
            backend_.DrawImagePart(id, {g.u[i], source.y, g.u[i + 1] - g.u[i], source.height}, dst, color);
        }
    }
}

void UiRenderSystem::DrawText(const Canvas& canvas, const Text& text)
{
    const Color color = text.DrawColor();
    if (text.text.empty() || color.a <= 0.0f) return;
    const float ppu = canvas.PixelsPerUnit();
    for (const Text::PlacedLine& placed : text.PlacedLines()) {
        // Blank lines have already taken their height in the placement.
        if (placed.line.text.empty()) continue;
        FontStyle font;
        // Canvas units become pixels: size 14 at 1.5 pixels per unit gives 21. A tiny scale still
        // asks for size 1.
        font.size = std::max(1, static_cast<int>(std::lround(placed.line.size * ppu)));
        font.bold = text.bold;
        const Rect at = ToBackend(canvas, placed.rect);
        backend_.DrawText(placed.line.text, font, {at.x, at.y}, color);
    }
    // One per text, however many lines it has.
    ++drawn_;
}

void UiRenderSystem::DrawCarets(const Canvas& canvas)
{
    // At most the one field with the keyboard shows a caret; it is drawn over its canvas.
    for (const ComponentList::Entry& entry : runtime_.lists().Of<InputField>().Ordered()) {
        const auto* field = static_cast<const InputField*>(entry.typed);
        if (!field->CaretVisible()) continue;
        const Text* shown = field->textComponent.Get();
        if (shown->canvas() != &canvas) continue;
        Color color = field->caretColor;
        // The caret fades with its text: a caret of alpha 1 in a text at 0.5 is drawn at 0.5.
        color.a *= shown->DrawColor().a;
        const Rect at = ToBackend(canvas, field->CaretCanvasRect());
        if (color.a > 0.0f && at.width > 0.0f && at.height > 0.0f) backend_.FillRect(at, color);
    }
}
