/*
 * Ties a looping sound to the heroine's presence in the area's room and keeps it at her depth.
 * Enabling the object, or a call from outside, asks the room manager whether she is there;
 * starting launches a per-frame routine that copies her z, and stopping ends it. Neither starting
 * nor stopping does anything while the object is inactive in the hierarchy.
 */
#include "space/rooms/SoundArea.h"

#include "core/audio/SoundTool.h"
#include "core/layer/GameLayer.h"
#include "core/level/LevelContext.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "space/rooms/RoomManager.h"
#include "space/rooms/RoomScript.h"

HUSH_REGISTER_COMPONENT(SoundArea);

namespace {

GameObject* Heroine()
{
    LevelContext* context = LevelContext::Current();
    return context ? context->HeroineObject() : nullptr;
}

} // namespace

void SoundArea::Describe(FieldTable<SoundArea>& t)
{
    t.Field("deafultFadeTime", &SoundArea::deafultFadeTime);
}

RoomScript* SoundArea::Room()
{
    if (!_room) _room = gameObject()->GetComponentInParent<RoomScript>(true);
    return _room.Get();
}

SoundTool* SoundArea::Tool() { return GetComponent<SoundTool>(); }

void SoundArea::OnEnable()
{
    ::GameLayer* layer = GameLayer();
    if (!layer) return;
    auto* rooms = dynamic_cast<RoomManager*>(layer->RoomManager());
    // Without a RoomManager the heroine counts as being outside, so the stop branch runs.
    if (rooms && rooms->IsMCInRoom(Room(), false))
        StartSoundArea(deafultFadeTime);
    else
        StopSoundArea(0.0f);
}

void SoundArea::OnDisable() { StopSoundArea(0.0f); }

void SoundArea::StartSoundArea(float fadeTime)
{
    if (!gameObject()->activeInHierarchy()) return;
    ::GameLayer* layer = GameLayer();
    auto* rooms = layer ? dynamic_cast<RoomManager*>(layer->RoomManager()) : nullptr;
    if (!rooms || !rooms->IsMCInRoom(Room(), false)) return;
    // Taken before the fade begins, so the sound does not start at a stale depth.
    FollowHeroineDepth();
    if (SoundTool* tool = Tool()) tool->StartPlayWithFadeIn(fadeTime);
    // A second start replaces the running routine; otherwise two loops would write the same z.
    StopRoutine(depthRoutine_);
    depthRoutine_ = StartRoutine(FollowDepth());
}

void SoundArea::StopSoundArea(float fadeTime, bool deactivateOnFadeOut)
{
    if (!gameObject()->activeInHierarchy()) return;
    SoundTool* tool = Tool();
    AudioSource* source = GetComponent<AudioSource>();
    if (tool && source && source->isPlaying()) {
        tool->StopPlayWithFadeOut(fadeTime, deactivateOnFadeOut);
    } else {
        if (tool) tool->SetVolumeToZero();
        if (deactivateOnFadeOut) gameObject()->SetActive(false);
    }
    StopRoutine(depthRoutine_);
    depthRoutine_.Reset();
}

void SoundArea::FollowHeroineDepth()
{
    GameObject* heroine = Heroine();
    if (!heroine) return;
    Vector3 p = transform().position();
    const float z = heroine->transform().position().z;
    if (p.z != z) {
        p.z = z;
        transform().SetPosition(p);
    }
}

Routine SoundArea::FollowDepth()
{
    for (;;) {
        FollowHeroineDepth();
        // The loop has no exit of its own: it runs until its handle is stopped, and without this
        // wait it would never hand control back.
        co_await Wait::NextFrame{};
    }
}
