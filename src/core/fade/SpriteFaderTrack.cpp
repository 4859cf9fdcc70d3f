// The sprite fade track ("SpriteFaderTrack" in timeline files): colours, and so fades, the sprite
// renderer bound to it by the shared colour rule (ColorFadeMixer); a lone clip fading out goes to
// transparent black. Clip params: "color" ([r, g, b] or [r, g, b, a], default opaque white).

#include "core/fade/ColorFadeMixer.h"
#include "platform/base/Handle.h"
#include "platform/graphics/SpriteRenderer.h"

namespace {

class SpriteFaderBehaviour : public TimelineBehaviourOf<SpriteFaderBehaviour> {
public:
    Color color = Color::white();
    void ReadParams(TimelineParams& p) override { p.Read("color", color); }
};

class SpriteFaderMixerBehaviour : public ColorFadeMixer {
public:
    Handle<SpriteRenderer> spriteRenderer;

protected:
    bool TakeTarget(Object* boundTarget) override
    {
        spriteRenderer = dynamic_cast<SpriteRenderer*>(boundTarget);
        return static_cast<bool>(spriteRenderer);
    }
    Color CurrentColor() override { return spriteRenderer->color; }
    void SetColor(Color color) override { spriteRenderer->color = color; }
    Color FallBackColor() override { return Color::clear(); }
    Color ClipColor(const TimelineBehaviour* b) override
    {
        const auto* clip = dynamic_cast<const SpriteFaderBehaviour*>(b);
        return clip ? clip->color : Color::white();
    }
};

} // namespace

HUSH_REGISTER_TIMELINE_TRACK("SpriteFaderTrack", SpriteFaderBehaviour, SpriteFaderMixerBehaviour);
