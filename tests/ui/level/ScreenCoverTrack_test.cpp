// The screen-cover track on the level cover rig: each clip's weight drives the parts it fades (the
// panel, the intro texts, the picture), a part only when its clip's weight changed, and a clip
// that ends at full weight takes its parts to 0 in the frame its weight drops.

#include "LevelCoverRig.h"

#include "platform/timeline/TimelineFixture.h"

namespace {

class ScreenCoverTrackTest : public TimelineTest {
protected:
    void RunTo(TimelinePlayer* p, float t)
    {
        for (int guard = 0; p->time() < t - 0.001f && guard < 1000; ++guard) engine.Frame();
    }
};

} // namespace

TEST_F(ScreenCoverTrackTest, EachClipFadesItsOwnPartsByItsWeight)
{
    Write("timelines/cover.json", R"({"duration": 5, "tracks": [{"type": "ScreenCoverTrack", "name": "C", "clips": [
        {"start": 0, "duration": 2, "easeIn": 1},
        {"start": 2.5, "duration": 2, "easeIn": 1, "params": {"fadeCover": false, "fadeImage": true}}]}]})");
    LevelCoverRig rig = MakeLevelCover();
    engine.RunFrames(1);
    rig.coverImage->color.a = 0.0f;
    TimelinePlayer* p = MakePlayer("timelines/cover.json");
    p->SetBinding("C", rig.cover);
    p->Play();
    struct Step {
        float time;
        float panel;
        float picture;
    };
    // Fading in over the first second, held, then gone the frame after 2 s; the second clip
    // only fades the picture and leaves the panel off.
    const Step steps[] = {{0.5f, 0.5f, 0.0f}, {1.5f, 1.0f, 0.0f}, {2.25f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.5f}, {4.0f, 0.0f, 1.0f}};
    for (const Step& s : steps) {
        RunTo(p, s.time);
        SCOPED_TRACE(s.time);
        EXPECT_FLOAT_EQ(rig.backgroundImage->color.a, s.panel);
        EXPECT_FLOAT_EQ(rig.coverImage->color.a, s.picture);
    }
    EXPECT_FALSE(rig.background->activeSelf()) << "the panel at 0 is switched off";
}
