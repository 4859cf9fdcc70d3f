#pragma once

// A looping scene animation's fader, on an object of a game layer with a timeline player. When the
// heroine leaves its layer away from the viewer it fades the animation's sprites out, rewinds and
// pauses the player and fades its sounds out; when she comes back it fades the sprites in and
// plays the animation again from the start once the change is done. The room that holds it fades
// its sounds (the SoundTools below it) out and in as she leaves and enters the room. Lives with its
// object.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"

#include <vector>

class SoundTool;
class TimelinePlayer;

class TimelineFadeTool : public GameLayerObject {
public:
    bool pauseOnLayerChange = true;
    bool fadeSpriteChildrenOnLayerChange = true;
    bool fadeAudioChildrenOnRoomChange = true;
    bool haslookedForSoundTools = false;
    // The player was playing when she left the layer and is to play again when she comes back.
    bool startAfterLayerChange = false;

    // Subscribed to the level's layer-change start while enabled.
    void OnEnable() override;
    void OnDisable() override;

    // She enters the room: each sound tool's area starts over fadeTime, or its sound (set to play
    // when switched on) fades in over the tool's own time.
    void FadeInOnRoomChange(float fadeTime);
    // She leaves the room: the sounds fade out over fadeTime and their objects go off.
    void FadeOutOnRoomChange(float fadeTime);
    // Every sound tool below the object, switched on or off, looked up once.
    const std::vector<Handle<SoundTool>>& SoundTools();
    // The timeline player on the same object, looked up once.
    TimelinePlayer* Player();

    static void Describe(FieldTable<TimelineFadeTool>& t);

private:
    void OnLayerChangeStart(float duration, bool moveIn);
    void FadeSoundsOut(float fadeTime);
    void StartPlayingAfterChange();

    std::vector<Handle<SoundTool>> _soundTools;
    Handle<TimelinePlayer> _player;
    Subscription layerChangeStart_;
    Subscription layerChangeDone_;
};
