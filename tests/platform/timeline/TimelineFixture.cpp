/*
 * Gives timeline tests a track type that records what the player does to it. Files naming
 * "TestTrack" get recording behaviours for their clips and a recording mixer, and both append to
 * the one TimelineRecord journal. A test plays a timeline and then compares the journal with the
 * calls, order and values it expects.
 */
#include "TimelineFixture.h"

namespace {

// Notes every notice as "<label>.<notice>"; stops its player once its clip time reaches stopAt;
// throws from every frame when asked to.
class RecordingBehaviour : public TimelineBehaviourOf<RecordingBehaviour> {
public:
    std::string label = "?";
    // Negative means never stop; 0 would stop the player on the clip's first frame.
    float stopAt = -1.0f;
    bool throws = false;

    // Keys a clip leaves out keep the defaults above.
    void ReadParams(TimelineParams& params) override
    {
        params.Read("label", label);
        params.Read("stopAt", stopAt);
        params.Read("throws", throws);
    }
    void OnGraphStart() override { Note("OnGraphStart"); }
    void OnGraphStop() override { Note("OnGraphStop"); }
    void OnBehaviourPlay() override { Note("OnBehaviourPlay"); }
    void OnBehaviourPause() override { Note("OnBehaviourPause"); }
    void ProcessFrame(const FrameInfo& info, Object* boundTarget) override
    {
        // Recorded before the stop and the throw, so the frame that stops or fails still shows in
        // the journal.
        TimelineRecord::Get().frames.push_back({label, info, boundTarget != nullptr});
        if (stopAt >= 0.0f && info.clipTime >= stopAt) player()->Stop();
        if (throws) throw GameError("probe failure");
    }

private:
    void Note(const char* what) { TimelineRecord::Get().notices.push_back(label + "." + what); }
};

class RecordingMixer : public TimelineMixer {
public:
    void ProcessFrame(const TrackPlayable& playable, Object* /*boundTarget*/) override
    {
        MixerFrame frame{playable.time, {}};
        // Weights are stored by input index, which the mixer test matches to clip order.
        for (int i = 0; i < playable.inputCount(); ++i) frame.weights.push_back(playable.GetInputWeight(i));
        TimelineRecord::Get().mixer.push_back(frame);
    }
};

HUSH_REGISTER_TIMELINE_TRACK("TestTrack", RecordingBehaviour, RecordingMixer);

} // namespace

TimelineRecord& TimelineRecord::Get()
{
    // One journal for the whole program, built on first use, so entries stay until a test or the
    // fixture clears them.
    static TimelineRecord record;
    return record;
}
