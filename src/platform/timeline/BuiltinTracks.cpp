// The track types the engine brings: ActivationTrack (its bound object is active inside its clips
// and inactive outside them; the state it had comes back when the graph stops) and SignalTrack
// (no clips; its signals go to the SignalReceiver it is bound to, see TimelinePlayer).

#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelineTrackRegistry.h"

namespace {

GameObject* AsGameObject(Object* target)
{
    if (auto* o = dynamic_cast<GameObject*>(target)) return o;
    if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject();
    return nullptr;
}

class ActivationMixer : public TimelineMixer {
public:
    void OnGraphStart(Object* boundTarget) override { Remember(AsGameObject(boundTarget)); }

    void ProcessFrame(const TrackPlayable& playable, Object* boundTarget) override
    {
        GameObject* o = AsGameObject(boundTarget);
        if (!o) return;
        if (!remembered_) Remember(o);
        bool on = false;
        for (int i = 0; i < playable.inputCount(); ++i) on = on || playable.IsInputActive(i);
        if (o->activeSelf() != on) o->SetActive(on);
    }

    void OnGraphStop(Object* /*boundTarget*/) override
    {
        GameObject* o = target_.Get();
        if (remembered_ && o && o->activeSelf() != prior_) o->SetActive(prior_);
    }

private:
    void Remember(GameObject* o)
    {
        if (!o) return;
        target_ = o;
        prior_ = o->activeSelf();
        remembered_ = true;
    }

    Handle<GameObject> target_;
    bool prior_ = false;
    bool remembered_ = false;
};

struct BuiltinTracks {
    BuiltinTracks()
    {
        TimelineTrackRegistry::Register<void, ActivationMixer>("ActivationTrack");
        TimelineTrackType signals;
        signals.name = "SignalTrack";
        signals.hasClips = false;
        signals.hasSignals = true;
        TimelineTrackRegistry::Register(std::move(signals));
    }
};

const BuiltinTracks registerBuiltinTracks;

} // namespace
