#pragma once

// One extra ambience sound that the object lists of scene actions and triggers switch on and off
// (GameLayerObject::UpdateGameObjects): in the heroine's room it fades in and out, elsewhere it is
// simply switched on or off. Sits on an object with an audio source below a room's ambience.
// Lives with its object.

#include "core/layer/GameLayerSeams.h"
#include "core/layer/GameLayerObject.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"

#include <string>

class AmbienceHandler;
class AudioSource;

class AmbienceSoundSwitch : public GameLayerObject, public ILayerSwitchable {
public:
    float fadeTime = 0.2f;

    // The first ambience handler among the parents, looked up once.
    AmbienceHandler* Ambience();
    // Switches its object on; in the heroine's room the sound joins the ambience and fades in.
    void StartSound();
    // Logs "StopSound <name>". Outside the heroine's room its object goes off; inside, the sound
    // fades to volume 0 and plays on (the room's next ambience fade-in brings it back).
    void StopSound(float fadeTime = 0.2f);
    // The heroine's room on this switch's layer holds the ambience.
    bool HeroineInAmbienceRoom();

    // ILayerSwitchable: switching its own object off fades its sound instead; on starts it.
    bool BeforeSwitchedOff(GameObject& switched, bool& heroineRoomTouched) override;
    void AfterSwitchedOn(GameObject& switched, bool& heroineRoomTouched) override;

    static void Describe(FieldTable<AmbienceSoundSwitch>& t);

private:
    Handle<AmbienceHandler> _ambienceHandler;
};
