// The skeleton tint track ("SpineTintColorTrack" in timeline files): tints the character whose
// SpineSkeletonController is bound to it by the shared colour rule (ColorFadeMixer); a lone clip
// fading out goes to the controller's tintColor of that frame. Clip params: "color" ([r, g, b] or
// [r, g, b, a], default transparent black).

#include "characters/skeleton/SpineSkeletonController.h"
#include "core/fade/ColorFadeMixer.h"
#include "platform/base/Handle.h"

namespace {

class SpineTintColorBehaviour : public TimelineBehaviourOf<SpineTintColorBehaviour> {
public:
    ::Color Color = ::Color::clear();
    void ReadParams(TimelineParams& p) override { p.Read("color", Color); }
};

class SpineTintColorMixerBehaviour : public ColorFadeMixer {
public:
    Handle<SpineSkeletonController> controller;

protected:
    bool TakeTarget(Object* boundTarget) override
    {
        controller = dynamic_cast<SpineSkeletonController*>(boundTarget);
        return static_cast<bool>(controller);
    }
    Color CurrentColor() override { return controller->GetCurrentColor(); }
    void SetColor(Color color) override { controller->SetShaderColor(color); }
    Color FallBackColor() override { return controller->tintColor; }
    Color ClipColor(const TimelineBehaviour* b) override
    {
        const auto* clip = dynamic_cast<const SpineTintColorBehaviour*>(b);
        return clip ? clip->Color : Color::clear();
    }
};

} // namespace

HUSH_REGISTER_TIMELINE_TRACK("SpineTintColorTrack", SpineTintColorBehaviour, SpineTintColorMixerBehaviour);
