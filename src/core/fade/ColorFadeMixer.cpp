/*
 * Turns the weights of the active clips into one colour per frame and hands it to the target
 * through the family's hooks. The base colour and the last weight carry over between frames and
 * decide whether a lone clip is rising or falling.
 */
#include "core/fade/ColorFadeMixer.h"

#include "platform/timeline/TimelinePlayer.h"

#include <vector>

void ColorFadeMixer::OnGraphStart(Object* /*boundTarget*/) { lastWeightForLeftClip = 0.0f; }

void ColorFadeMixer::ProcessFrame(const TrackPlayable& playable, Object* boundTarget)
{
    if (!TakeTarget(boundTarget) || !playable.player || !playable.player->isPlaying()) return;
    if (!m_FirstFrameHappened) {
        m_FirstFrameHappened = true;
        baseColor = CurrentColor();
    }
    std::vector<Color> colors;
    std::vector<float> weights;
    float sum = 0.0f;
    for (int i = 0; i < playable.inputCount(); ++i) {
        const float w = playable.GetInputWeight(i);
        if (w <= 0.0f) continue;
        colors.push_back(ClipColor(playable.GetInputBehaviour(i)));
        weights.push_back(w);
        sum += w;
    }
    // The exact comparison is the rule: a sum that misses 1 by rounding changes nothing.
    if (sum == 1.0f) {
        if (colors.size() == 1) {
            if (CurrentColor() != colors[0]) SetColor(colors[0]);
        } else if (colors.size() == 2) {
            // The weights sum to 1, so the second is the lerp fraction: 0.3 and 0.7 land 70% of
            // the way to the second colour.
            SetColor(Color::Lerp(colors[0], colors[1], weights[1]));
        }
    } else if (colors.size() == 1 && weights[0] != lastWeightForLeftClip) {
        // Falling to 0.25 gives a lerp of 0.75 from the clip's colour toward the fall-back.
        if (lastWeightForLeftClip < weights[0])
            SetColor(Color::Lerp(baseColor, colors[0], weights[0]));
        else
            SetColor(Color::Lerp(colors[0], FallBackColor(), 1.0f - weights[0]));
    }
    if (!weights.empty()) {
        lastWeightForLeftClip = weights[0];
    } else if (lastWeightForLeftClip != 0.0f) {
        lastWeightForLeftClip = 0.0f;
        baseColor = CurrentColor();
    }
}
