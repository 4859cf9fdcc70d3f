#pragma once

// Counts the timeline players that control the game now, on the level manager's object. The first
// one to start controlling puts the level under timeline input; when the last one ends, control
// goes back to the player, so overlapping timelines keep control until the last one ends. It also
// ends the scene on a timeline's request and fades out every playing sound. Lives as long as its
// scene.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <vector>

class AudioSource;
class LevelManager;
class TimelinePlayer;

class TimelineManager : public Behaviour {
public:
    // The players that control the game now, each at most once.
    std::vector<Handle<TimelinePlayer>> timelinesControllingGame;

    // The number of listed players that still exist.
    int NumberOfTimelinesControllingGame();
    // Nothing when already listed; the first one makes the level manager start timeline control.
    void StartControl(TimelinePlayer* player);
    // Nothing when not listed; removing the last one gives control back to the player. A failure on
    // the way is raised again as "EndControl pb: <player>", nesting the caught one.
    void EndControl(TimelinePlayer* player);
    // The level manager ends the scene, sounds fading over fadeTimeForSounds.
    void GotoNextScene(float fadeTimeForSounds);
    // The next save first moves the level on to its next scene.
    void ProgressGameOnSave();
    // Fades out every active source that plays above volume 0; returns the number of active
    // sources found, playing or not.
    int FadeAllPlayingSounds(float duration);
    // Fades one source to silence over fadeTime - 0.1 s, then stops it and restores its volume.
    // At or below 0.1 s the source stops at once with its volume restored.
    void FadeSoundOut(AudioSource* source, float fadeTime);

    static void Describe(FieldTable<TimelineManager>& t);

private:
    ::LevelManager* Level();
    Routine FadeSoundOutRoutine(Handle<AudioSource> source, float fadeTime);
    void DropDestroyed();
};
