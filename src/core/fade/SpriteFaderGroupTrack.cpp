// The sprite group fade track ("SpriteFaderGroupTrack" in timeline files): colours the
// SpriteFaderGroup bound to it by the shared colour rule (ColorFadeMixer); a group with no sprites
// is left alone, and a lone clip fading out goes to transparent black. Clip params: "colorTo"
// ([r, g, b] or [r, g, b, a], default transparent black).

#include "core/fade/ColorFadeMixer.h"
#include "core/fade/SpriteFaderGroup.h"
#include "platform/base/Handle.h"

namespace {

class SpriteFaderGroupBehaviour : public TimelineBehaviourOf<SpriteFaderGroupBehaviour> {
public:
    Color colorTo = Color::clear();
    void ReadParams(TimelineParams& p) override { p.Read("colorTo", colorTo); }
};

class SpriteFaderGroupMixerBehaviour : public ColorFadeMixer {
public:
    Handle<SpriteFaderGroup> spriteFaderGroup;

protected:
    bool TakeTarget(Object* boundTarget) override
    {
        spriteFaderGroup = dynamic_cast<SpriteFaderGroup*>(boundTarget);
        return spriteFaderGroup && !spriteFaderGroup->spriteChildren.empty();
    }
    Color CurrentColor() override { return spriteFaderGroup->GetCurrentColor(); }
    void SetColor(Color color) override { spriteFaderGroup->SetColor(color); }
    Color FallBackColor() override { return Color::clear(); }
    Color ClipColor(const TimelineBehaviour* b) override
    {
        const auto* clip = dynamic_cast<const SpriteFaderGroupBehaviour*>(b);
        return clip ? clip->colorTo : Color::clear();
    }
};

} // namespace

HUSH_REGISTER_TIMELINE_TRACK("SpriteFaderGroupTrack", SpriteFaderGroupBehaviour, SpriteFaderGroupMixerBehaviour);
