#pragma once

// A looping sound of a room that plays only while the heroine is in that room, on an object with
// an audio source and a SoundTool below the room's "SoundAreas". The room starts and stops it as
// she enters and leaves; while it plays its depth follows hers. Lives with its object.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"

class RoomScript;
class SoundTool;

class SoundArea : public GameLayerObject {
public:
    float deafultFadeTime = 0.2f;

    // Inside a game layer: starts with deafultFadeTime while she is in its room, else stops at once.
    void OnEnable() override;
    void OnDisable() override;

    // The first room among the parents, looked up once.
    RoomScript* Room();
    // Nothing while its object is off or she is not in its room; else takes her depth, fades in
    // over fadeTime and follows her depth.
    void StartSoundArea(float fadeTime);
    // Nothing while its object is off. A playing sound fades out over fadeTime (then, with
    // deactivateOnFadeOut, its object goes off); a silent one gets volume 0 at once (and goes off).
    void StopSoundArea(float fadeTime, bool deactivateOnFadeOut = false);

    static void Describe(FieldTable<SoundArea>& t);

private:
    SoundTool* Tool();
    void FollowHeroineDepth();
    Routine FollowDepth();

    RoutineHandle depthRoutine_;
    Handle<RoomScript> _room;
};
