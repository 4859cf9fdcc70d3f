#pragma once

// Plays or stops a sound on a scene item (a radio) and tells which action text fits its state.
// While a play started by Toggle lasts, a watch routine follows it and forgets its handle when the
// sound has stopped. Lives with its object.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Handle.h"
#include "platform/routine/Routine.h"

#include <string>

class AudioSource;

class ItemSoundPlayer : public GameLayerObject {
public:
    Handle<AudioSource> sound;
    std::string SoundOnTag = "RadioTurnOn";
    std::string SoundOffTag = "RadioTurnOff";

    // SoundOffTag while the sound plays, else SoundOnTag.
    std::string ActionTextTag() const;
    // The action text of that tag from the level's text manager; "" without one or without the text.
    std::string ActionText();
    // Not playing: plays and starts the watch routine. Playing: stops it and the watch routine.
    void Toggle();
    // Stops the watch routine, when there is one.
    void UnactivateAction();
    // The watch routine runs (a play started by Toggle lasts).
    bool IsWatching() const { return watch_.IsRunning(); }

    static void Describe(FieldTable<ItemSoundPlayer>& t);

private:
    bool IsPlaying() const;
    Routine Watch();

    bool controlsActionText = false;
    RoutineHandle watch_;
};
