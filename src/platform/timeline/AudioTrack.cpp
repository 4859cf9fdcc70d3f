// AudioTrack: each clip plays sound on the AudioSource bound to the track (or the first one on the
// bound object). When the clip becomes active the source starts at the clip's local time, with
// the clip's "clip" file when the params name one (else the source's own clip); its volume
// follows params "volume" x the clip's weight, so ease in and out fade it; when the clip stops
// being active, or the graph pauses or stops, the source stops.

#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelineTrackRegistry.h"

namespace {

class AudioClipBehaviour : public TimelineBehaviourOf<AudioClipBehaviour> {
public:
    void ReadParams(TimelineParams& params) override
    {
        std::string path;
        params.Read("clip", path);
        params.Read("volume", volume_);
        if (!(volume_ >= 0.0f && volume_ <= 1.0f)) params.Problem("volume", "goes from 0 to 1");
        if (!path.empty())
            if (GameError e = clip_.Set(path)) params.Problem("clip", e.FullText());
    }

    void OnBehaviourPlay() override { startPending_ = true; }
    void OnBehaviourPause() override { Silence(); }
    void OnGraphStop() override { Silence(); }

    void ProcessFrame(const FrameInfo& info, Object* boundTarget) override
    {
        AudioSource* source = dynamic_cast<AudioSource*>(boundTarget);
        if (!source) {
            GameObject* o = dynamic_cast<GameObject*>(boundTarget);
            if (auto* c = dynamic_cast<Component*>(boundTarget)) o = c->gameObject();
            if (o) source = o->GetComponent<AudioSource>();
        }
        if (!source) return;
        source->volume = volume_ * info.weight;
        if (!startPending_) return;
        startPending_ = false;
        if (!clip_.empty()) source->SetClip(clip_);
        source->SetTime(info.clipTime);
        source->Play();
        playing_ = source;
    }

private:
    void Silence()
    {
        startPending_ = false;
        if (AudioSource* s = playing_.Get()) s->Stop();
        playing_.Reset();
    }

    AudioClipAsset clip_;
    float volume_ = 1.0f;
    bool startPending_ = false;
    Handle<AudioSource> playing_;
};

} // namespace

HUSH_REGISTER_TIMELINE_TRACK("AudioTrack", AudioClipBehaviour, void);
