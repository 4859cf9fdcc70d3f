#pragma once

// The blend rule that the colour tracks share (the skeleton tint, the sprite and the sprite group
// fades): per frame, with the clips' colours and weights in clip order,
//   - weights summing to exactly 1: one clip sets its colour (only when the target differs), two
//     cross-fade from the first to the second, more change nothing;
//   - else a single clip whose weight moved since the last frame fades in from the base colour
//     (the target's colour when the fade began) or out toward the family's fall-back colour;
//   - when the last clip has gone, the base colour is read again from the target.
// The families differ only in their target, how they read and set its colour, the fall-back and
// where a clip keeps its colour.

#include "platform/math/Color.h"
#include "platform/timeline/TimelineTrackRegistry.h"

class ColorFadeMixer : public TimelineMixer {
public:
    bool m_FirstFrameHappened = false;
    // The colour from which a lone clip fades in.
    Color baseColor;
    // The weight of the first active clip in the previous frame.
    float lastWeightForLeftClip = 0.0f;

    void OnGraphStart(Object* boundTarget) override;
    void ProcessFrame(const TrackPlayable& playable, Object* boundTarget) override;

protected:
    // Takes the bound object as the target; false when it is none of the family's (or cannot be set).
    virtual bool TakeTarget(Object* boundTarget) = 0;
    virtual Color CurrentColor() = 0;
    virtual void SetColor(Color color) = 0;
    // Where a lone clip fading out goes.
    virtual Color FallBackColor() = 0;
    // The colour of a clip's behaviour.
    virtual Color ClipColor(const TimelineBehaviour* behaviour) = 0;
};
