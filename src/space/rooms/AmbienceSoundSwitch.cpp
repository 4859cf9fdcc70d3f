/*
 * Turns the switching of one object into a fade of its sound while the heroine is in the room that
 * owns the ambience. StartSound and StopSound both ask HeroineInAmbienceRoom first. A true answer
 * also means that Ambience() is not null, so the calls after it use the pointer unchecked.
 */
#include "space/rooms/AmbienceSoundSwitch.h"

#include "core/layer/GameLayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/rooms/AmbienceHandler.h"
#include "space/rooms/RoomScript.h"

HUSH_REGISTER_COMPONENT(AmbienceSoundSwitch);

void AmbienceSoundSwitch::Describe(FieldTable<AmbienceSoundSwitch>& t)
{
    t.Field("fadeTime", &AmbienceSoundSwitch::fadeTime);
    t.Method("StartSound", &AmbienceSoundSwitch::StartSound);
}

AmbienceHandler* AmbienceSoundSwitch::Ambience()
{
    if (!_ambienceHandler) _ambienceHandler = gameObject()->GetComponentInParent<AmbienceHandler>(true);
    return _ambienceHandler.Get();
}

bool AmbienceSoundSwitch::HeroineInAmbienceRoom()
{
    AmbienceHandler* ambience = Ambience();
    RoomScript* room = ambience ? ambience->Room() : nullptr;
    ::GameLayer* layer = GameLayer();
    ILayerRoomManager* rooms = layer ? layer->RoomManager() : nullptr;
    return room && rooms && rooms->HeroineRoom() == room->gameObject();
}

void AmbienceSoundSwitch::StartSound()
{
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    // Elsewhere the object is on by now, but its sound does not join the ambience.
    if (!HeroineInAmbienceRoom()) return;
    AudioSource* source = GetComponent<AudioSource>();
    // Listed before the fade, because StartPlayWithFade finds no normal volume for an unlisted
    // sound.
    Ambience()->AddAudioSource(source);
    Ambience()->StartPlayWithFade(fadeTime, source);
}

void AmbienceSoundSwitch::StopSound(float time)
{
    Debug::Log("StopSound " + name());
    if (!HeroineInAmbienceRoom()) {
        gameObject()->SetActive(false);
        return;
    }
    Ambience()->StopPlayWithFade(time, GetComponent<AudioSource>());
}

bool AmbienceSoundSwitch::BeforeSwitchedOff(GameObject& switched, bool& /*heroineRoomTouched*/)
{
    if (&switched != gameObject()) return false;
    // Inside her room the object stays on so that the fade can run; outside, StopSound itself
    // turns it off.
    StopSound(0.2f);
    return true;
}

void AmbienceSoundSwitch::AfterSwitchedOn(GameObject& switched, bool& /*heroineRoomTouched*/)
{
    if (&switched == gameObject()) StartSound();
}
