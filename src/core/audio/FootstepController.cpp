/*
 * Turns step events and animation transitions into footstep sounds. Both entry points lead to
 * PlayStep, which checks that the character can be heard, asks the ground interface and the
 * level's FootstepManager for mixer group and clip, and hands an idle source to a routine. That
 * routine varies the pitch, waits for the sound to end and puts the pitch back, so the source can
 * be used again.
 */
#include "core/audio/FootstepController.h"

#include "core/audio/FootstepManager.h"
#include "core/game/LogText.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>
#include <memory>

HUSH_REGISTER_COMPONENT(FootstepController);

namespace {

// The room object that holds the heroine on the level's current layer; none outside a level.
GameObject* HeroineRoom()
{
    // Each link of this chain may be absent, and the first missing one makes the result null,
    // which Listed treats as not heard.
    LevelContext* context = LevelContext::Current();
    ILayerController* layers = context ? context->Layers<ILayerController>() : nullptr;
    GameLayer* layer = layers ? layers->CurrentGameLayer() : nullptr;
    ILayerRoomManager* rooms = layer ? layer->RoomManager() : nullptr;
    return rooms ? rooms->HeroineRoom() : nullptr;
}

bool Listed(const std::vector<Handle<GameObject>>& rooms, const GameObject* room)
{
    // The null test comes first because an empty handle would otherwise match a missing room.
    return room && std::any_of(rooms.begin(), rooms.end(), [room](const Handle<GameObject>& r) { return r.Get() == room; });
}

bool IsEmpty(const AnimationReference& reference) { return reference.name().empty(); }

} // namespace

void FootstepController::AnimationMix::Describe(FieldTable<AnimationMix>& t)
{
    t.Field("from", &AnimationMix::from);
    t.Field("to", &AnimationMix::to);
}

void FootstepController::Awake()
{
    if (!GetComponent<IFootstepGround>())
        Debug::LogWarning("FootstepController on " + name() + " must sit on the object of a skeleton controller");
}

void FootstepController::Start()
{
    // The room is added only if it is not listed yet, so an authored entry is not doubled. A
    // character without a home room adds nothing.
    if (IFootstepGround* ground = GetComponent<IFootstepGround>())
        if (GameObject* room = ground->HomeRoom(); room && !Listed(audibleFromRooms, room)) audibleFromRooms.emplace_back(room);
}

void FootstepController::GotStepEvent(const std::string& /*eventName*/) { PlayStep(); }

void FootstepController::AnimationMixStart(TrackEntry& trackEntry)
{
    if (!IsAudible()) return;
    const TrackEntry* from = trackEntry.mixingFrom();
    // With nothing to mix from, the previous name is empty, so a mix that names a from animation
    // cannot match, while one with only a to animation still can.
    const std::string previous = from ? from->animation().name : std::string();
    const std::string& next = trackEntry.animation().name;
    for (const AnimationMix& mix : stepOnTransitionStart) {
        const bool noFrom = IsEmpty(mix.from), noTo = IsEmpty(mix.to);
        if (noFrom && noTo) continue;
        // An empty side is a wildcard: with from empty and to "Walk", any change into "Walk"
        // matches; with both named, both must agree.
        const bool matches = noFrom ? mix.to.name() == next
                             : noTo ? mix.from.name() == previous
                                    : mix.from.name() == previous && mix.to.name() == next;
        if (matches) {
            PlayStep();
            // Leaving at the first match keeps overlapping list entries from making several steps
            // for one transition.
            return;
        }
    }
}

void FootstepController::ChangeShoeType(const std::string& newShoeType)
{
    shoeType = FootstepManager::FindShoeTypeFromString(newShoeType);
}

void FootstepController::ChangeFootStepVolume(float volume)
{
    if (volume > 1.0f || volume < 0.0f) {
        Console::LogWarning("", "Wrong Footstep volume " + FloatText(volume) + " will be sat to 0");
        volume = 0.0f;
    }
    footStepVolume = volume;
}

bool FootstepController::IsAudible()
{
    if (audibleInAllRoomsOnLayer) return true;
    return Listed(audibleFromRooms, HeroineRoom());
}

FootstepManager* FootstepController::Manager()
{
    // Only a found manager is kept. While there is no level or no manager, each call looks again,
    // so a step requested too early does no lasting harm.
    if (!_footstepManager)
        if (LevelContext* context = LevelContext::Current()) _footstepManager = context->Level<FootstepManager>();
    return _footstepManager.Get();
}

void FootstepController::PlayStep()
{
    // Counted before any test, so steps that are not heard, or have no manager, are included.
    ++stepsRequested;
    if (!IsAudible()) return;
    FootstepManager* manager = Manager();
    if (!manager) return;
    FootstepGroundInfo info;
    IFootstepGround* ground = GetComponent<IFootstepGround>();
    // When no tile is reported, the manager's default replaces the whole info, both ground kind
    // and mixer group.
    if (!ground || !ground->GroundUnderFeet(info)) info = manager->defaultGroundInfo;
    const AudioClipAsset& clip = manager->FindAudioClip(info.groundType, shoeType);
    AudioSource* source = FreeSource();
    source->SetClip(clip);
    source->outputGroup = info.groundAudioMixer;
    source->volume = footStepVolume;
    StartRoutine(PlayWithRandomPitch(source));
}

// Sources are reused before a new one is made: if three steps overlap and two sources exist, the
// third step adds a child, which later steps can then find here.
AudioSource* FootstepController::FreeSource()
{
    for (AudioSource* source : gameObject()->GetComponentsInChildren<AudioSource>(false))
        if (!source->isPlaying()) return source;
    GameObject* child = GameObject::Create("Footstep", gameObject());
    auto made = std::make_unique<AudioSource>();
    // Set before the source is attached, so that it stays quiet until a step has given it a clip.
    // Attaching hands ownership to the child object.
    made->playOnAwake = false;
    return static_cast<AudioSource*>(child->AttachComponent(std::move(made)));
}

Routine FootstepController::PlayWithRandomPitch(Handle<AudioSource> source)
{
    const float pitch = source->pitch;
    // With a source pitch of 1 and a variation of 0.1 the step plays somewhere between 0.9 and
    // 1.1.
    source->pitch = Random::Range(pitch - pitchVariation, pitch + pitchVariation);
    source->Play();
    // The source may be destroyed during the wait, so the lambda holds its own copy of the handle
    // and tests it each time; a vanished source ends the wait.
    co_await Wait::While{[source] { return source && source->isPlaying(); }};
    // Without this, the next step would centre its range on the last random pitch and the pitch
    // would wander.
    if (source) source->pitch = pitch;
}

void FootstepController::Describe(FieldTable<FootstepController>& t)
{
    t.Field("shoeType", &FootstepController::shoeType);
    t.Field("pitchVariation", &FootstepController::pitchVariation);
    t.Field("footStepVolume", &FootstepController::footStepVolume);
    t.Field("stepOnTransitionStart", &FootstepController::stepOnTransitionStart);
    t.Field("audibleInAllRoomsOnLayer", &FootstepController::audibleInAllRoomsOnLayer);
    t.Field("audibleFromRooms", &FootstepController::audibleFromRooms);
    t.Method("GotStepEvent", &FootstepController::GotStepEvent);
    t.Method("ChangeShoeType", &FootstepController::ChangeShoeType);
    t.Method("ChangeFootStepVolume", &FootstepController::ChangeFootStepVolume);
}
