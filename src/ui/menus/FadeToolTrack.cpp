// The fade-tool track ("FadeToolTrack" in timeline files): the alpha of the FadeTool bound to it
// follows the summed weight of the track's clips (clamped to 0..1), set only when that sum
// changes, so between changes the tool is free for other code. On its first frame a tool whose
// object is switched off is switched on, with the object of its nearest credits page. The clips
// take no params.

#include "core/fade/FadeTool.h"
#include "platform/base/Handle.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/timeline/TimelineTrackRegistry.h"
#include "ui/menus/CreditsPage.h"

#include <algorithm>

namespace {

class FadeToolBehaviour : public TimelineBehaviourOf<FadeToolBehaviour> {};

class FadeToolMixerBehaviour : public TimelineMixer {
public:
    Handle<FadeTool> fadeTool;
    bool m_FirstFrameHappened = false;
    // -1 when made, so that the first frame always applies.
    float lastWeightForLeftClip = -1.0f;

    void ProcessFrame(const TrackPlayable& playable, Object* boundTarget) override
    {
        fadeTool = dynamic_cast<FadeTool*>(boundTarget);
        FadeTool* tool = fadeTool.Get();
        if (!tool || !playable.player || !playable.player->isPlaying()) return;
        if (!m_FirstFrameHappened) {
            m_FirstFrameHappened = true;
            GameObject* object = tool->gameObject();
            if (!object->activeInHierarchy()) {
                object->SetActive(true);
                const std::vector<CreditsPage*> pages = object->GetComponentsInParent<CreditsPage>(true);
                if (!pages.empty()) pages.front()->gameObject()->SetActive(true);
            }
        }
        float sum = 0.0f;
        for (int i = 0; i < playable.inputCount(); ++i) sum += playable.GetInputWeight(i);
        if (sum != lastWeightForLeftClip) tool->SetToAlpha(std::clamp(sum, 0.0f, 1.0f));
        lastWeightForLeftClip = sum;
    }
};

} // namespace

HUSH_REGISTER_TIMELINE_TRACK("FadeToolTrack", FadeToolBehaviour, FadeToolMixerBehaviour);
