#include "platform/graphics/RenderSystem.h"

#include "platform/core/Engine.h"
#include "platform/device/Screen.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/SpriteRenderer.h"

#include <algorithm>

namespace {

struct DrawItem {
    int order;
    float z;
    int sequence;
    const SpriteRenderer* sprite;
    const TextLabel* label;
};

} // namespace

RenderSystem::RenderSystem(Engine& engine, RenderBackend& backend) : engine_(engine), backend_(backend)
{
    hook_ = engine_.AddPhaseHook(FramePhase::Render, [this] { Render(); });
}

void RenderSystem::Render()
{
    const Vector2Int size = backend_.ScreenSize();
    Camera* camera = Camera::main();
    backend_.BeginFrame(camera ? camera->backgroundColor : Color::black());
    drawn_ = 0;
    if (!camera) {
        backend_.EndFrame();
        return;
    }

    std::vector<DrawItem> items;
    int sequence = 0;
    engine_.ForEachObject(false, [&](GameObject& o) {
        for (const auto& c : o.components()) {
            if (!c->enabled()) continue;
            if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()))
                items.push_back({s->sortingOrder, o.transform().position().z, sequence++, s, nullptr});
            else if (auto* t = dynamic_cast<const TextLabel*>(c.get()))
                items.push_back({t->sortingOrder, o.transform().position().z, sequence++, nullptr, t});
        }
    });
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
    });

    const float ppu = camera->PixelsPerUnit();
    const float screenH = static_cast<float>(size.y);
    auto toScreen = [&](Vector3 world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return Vector2(s.x, screenH - s.y);
    };
    const Rect view = camera->ViewRect();

    for (const DrawItem& item : items) {
        if (item.sprite) {
            const SpriteRenderer& s = *item.sprite;
            const Transform& t = s.transform();
            const Vector3 scale = t.lossyScale();
            Vector2 worldSize(s.size.x * Mathf::Abs(scale.x), s.size.y * Mathf::Abs(scale.y));
            ImageId image;
            if (!s.sprite.empty()) image = backend_.LoadImage(s.sprite.fullPath());
            const Vector2 centre = toScreen(t.position());
            const Vector2 px(worldSize.x * ppu, worldSize.y * ppu);
            const Rect dst(centre.x - px.x * 0.5f, centre.y - px.y * 0.5f, px.x, px.y);
            const Vector3 p = t.position();
            const Rect worldRect(p.x - worldSize.x * 0.5f, p.y - worldSize.y * 0.5f, worldSize.x, worldSize.y);
            if (!worldRect.Overlaps(view) && t.rotationZ() == 0.0f) continue;
            if (image.valid()) {
                const bool flip = s.flipX != (scale.x < 0.0f);
                // Screen y points down, so a counter-clockwise world turn is clockwise negated.
                backend_.DrawImage(image, dst, s.color, flip, -t.rotationZ());
            } else {
                backend_.FillRect(dst, s.color);
            }
            ++drawn_;
        } else {
            const TextLabel& l = *item.label;
            if (l.text.empty()) continue;
            FontStyle font;
            font.size = std::max(1, static_cast<int>(l.characterSize * ppu + 0.5f));
            font.bold = l.bold;
            font.align = l.alignment == TextLabel::Alignment::Left    ? TextAlign::Left
                         : l.alignment == TextLabel::Alignment::Right ? TextAlign::Right
                                                                      : TextAlign::Center;
            const float wrap = l.wrapWidth * ppu;
            const Vector2 extent = backend_.MeasureText(l.text, font, wrap);
            const Vector2 anchor = toScreen(l.transform().position());
            float left = anchor.x - extent.x * 0.5f;
            if (l.alignment == TextLabel::Alignment::Left) left = anchor.x;
            else if (l.alignment == TextLabel::Alignment::Right) left = anchor.x - extent.x;
            backend_.DrawText(l.text, font, {left, anchor.y - extent.y * 0.5f}, l.color, wrap);
            ++drawn_;
        }
    }
    backend_.EndFrame();
}
