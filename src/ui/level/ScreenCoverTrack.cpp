// The screen-cover track ("ScreenCoverTrack" in timeline files): per clip, the bound GameCover's
// panel, intro texts and image follow the clip's weight, each set only when that weight changed
// (a clip at weight 0 changes nothing); a clip that fades the texts first fills them, once, with
// the current level's chapter, title and description or with the texts of its tags.
//
// Clip params: "fadeCover" (true), "fadeText" (false), "fadeImage" (false), "defaultLevelTexts"
// (true), "chapterTag", "titleTag", "descriptionTag" (simple-text tags, "").

#include "platform/timeline/TimelineTrackRegistry.h"
#include "ui/level/GameCover.h"

#include <string>
#include <vector>

namespace {

class ScreenCoverBehaviour : public TimelineBehaviourOf<ScreenCoverBehaviour> {
public:
    bool fadeCover = true;
    bool fadeText = false;
    bool fadeImage = false;
    bool defaultLevelTexts = true;
    std::string chapterTag;
    std::string titleTag;
    std::string descriptionTag;
    bool firstFramePlayed = false;

    void ReadParams(TimelineParams& p) override
    {
        p.Read("fadeCover", fadeCover);
        p.Read("fadeText", fadeText);
        p.Read("fadeImage", fadeImage);
        p.Read("defaultLevelTexts", defaultLevelTexts);
        p.Read("chapterTag", chapterTag);
        p.Read("titleTag", titleTag);
        p.Read("descriptionTag", descriptionTag);
    }

    void ProcessFrame(const FrameInfo& /*info*/, Object* boundTarget) override
    {
        auto* cover = dynamic_cast<GameCover*>(boundTarget);
        if (!cover || firstFramePlayed) return;
        firstFramePlayed = true;
        if (!fadeText) return;
        if (defaultLevelTexts)
            cover->SetDefaultTexts();
        else
            cover->SetTextsFromTags(chapterTag, titleTag, descriptionTag);
    }
};

class ScreenCoverMixerBehaviour : public TimelineMixer {
public:
    std::vector<float> lastInputWeights;

    void ProcessFrame(const TrackPlayable& playable, Object* boundTarget) override
    {
        auto* cover = dynamic_cast<GameCover*>(boundTarget);
        if (!cover) return;
        const int count = playable.inputCount();
        if (static_cast<int>(lastInputWeights.size()) < count) lastInputWeights.assign(static_cast<std::size_t>(count), 0.0f);
        for (int i = 0; i < count; ++i) {
            const float w = playable.GetInputWeight(i);
            float& last = lastInputWeights[static_cast<std::size_t>(i)];
            if (w == last) continue;
            if (const auto* clip = dynamic_cast<const ScreenCoverBehaviour*>(playable.GetInputBehaviour(i))) {
                if (clip->fadeCover) cover->ChangeAlphaOnCover(w);
                if (clip->fadeText) cover->ChangeAlphaOnTexts(w);
                if (clip->fadeImage) cover->ChangeAlphaOnImage(w, nullptr);
            }
            last = w;
        }
    }
};

} // namespace

HUSH_REGISTER_TIMELINE_TRACK("ScreenCoverTrack", ScreenCoverBehaviour, ScreenCoverMixerBehaviour);
