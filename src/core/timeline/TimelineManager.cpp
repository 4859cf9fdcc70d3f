/*
 * Keeps a list of the players that hold the game and tells the level manager only when that list
 * goes from empty to occupied or back. Handles of destroyed players are dropped before the list's
 * size is used, since they would otherwise count as holders. Sound fades don't touch the list:
 * each source gets its own routine, which lowers the volume frame by frame, then stops the source
 * and puts its volume back.
 */
#include "core/timeline/TimelineManager.h"

#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

HUSH_REGISTER_COMPONENT(TimelineManager);

namespace {

// The fade time is shortened so that the source is silent before the caller's own wait ends.
constexpr float kFadeShortening = 0.1f;
// The fade loop ends at or below this volume, so it need not reach exactly zero.
constexpr float kSilent = 0.0001f;

} // namespace

void TimelineManager::Describe(FieldTable<TimelineManager>& t)
{
    t.Method("StartControl", &TimelineManager::StartControl);
    t.Method("EndControl", &TimelineManager::EndControl);
    t.Method("GotoNextScene", &TimelineManager::GotoNextScene);
    t.Method("ProgressGameOnSave", &TimelineManager::ProgressGameOnSave);
    t.Method("FadeAllPlayingSounds", &TimelineManager::FadeAllPlayingSounds);
}

::LevelManager* TimelineManager::Level() { return GetComponent<::LevelManager>(); }

void TimelineManager::DropDestroyed()
{
    // A player destroyed while it controlled the game can never end its control.
    std::erase_if(timelinesControllingGame, [](const Handle<TimelinePlayer>& h) { return !h; });
}

int TimelineManager::NumberOfTimelinesControllingGame()
{
    DropDestroyed();
    return static_cast<int>(timelinesControllingGame.size());
}

void TimelineManager::StartControl(TimelinePlayer* player)
{
    if (!player) return;
    // Must come before the emptiness test below: with one destroyed player still listed, the list
    // would look occupied and the level would never be told that the new player takes control.
    DropDestroyed();
    // A repeated start adds no second entry, so one EndControl is enough to release a player
    // however often it started.
    if (std::find(timelinesControllingGame.begin(), timelinesControllingGame.end(), player) != timelinesControllingGame.end())
        return;
    // Tested before the new player is added, so only the first holder passes: if A starts and then
    // B, the level is told for A alone.
    if (timelinesControllingGame.empty())
        if (::LevelManager* level = Level()) level->StartTimelineControl();
    timelinesControllingGame.emplace_back(player);
    const std::string line = "StartControl Added timeline " + player->name() + " added timelines " +
                             std::to_string(timelinesControllingGame.size());
    GameManager::BetaDebug(line);
    Console::Log("Layer", line);
}

void TimelineManager::EndControl(TimelinePlayer* player)
{
    if (!player) return;
    auto it = std::find(timelinesControllingGame.begin(), timelinesControllingGame.end(), player);
    if (it == timelinesControllingGame.end()) return;
    // Copied ahead of the try block because the catch below needs it too.
    const std::string name = player->name();
    try {
        // Erased before DropDestroyed runs, because removing other entries first would invalidate
        // the iterator.
        timelinesControllingGame.erase(it);
        DropDestroyed();
        const std::string line = "TimelineManager End timeline control remove " + name + " timelines back " +
                                 std::to_string(timelinesControllingGame.size());
        GameManager::BetaDebug(line);
        ::LevelManager* level = Level();
        Console::Log("Layer", line + " state " + (level ? InputStateName(level->GameState()) : std::string("none")));
        // With A and B listed, ending A leaves one and the level stays under timeline input;
        // ending B leaves none and control goes back.
        if (timelinesControllingGame.empty() && level) level->EndTimelineControl();
    } catch (const std::exception& e) {
        std::throw_with_nested(std::runtime_error("EndControl pb: " + name));
    }
}

void TimelineManager::GotoNextScene(float fadeTimeForSounds)
{
    if (::LevelManager* level = Level()) level->EndScene(fadeTimeForSounds);
}

void TimelineManager::ProgressGameOnSave()
{
    if (GameManager* gm = GameManager::Instance()) gm->ShouldGoToNextSceneBeforeSave();
}

int TimelineManager::FadeAllPlayingSounds(float duration)
{
    std::vector<AudioSource*> sources;
    if (Engine* engine = Engine::Current())
        for (AudioSource* source : engine->FindAll<AudioSource>())
            if (source->enabled()) sources.push_back(source);
    // Given three enabled sources, one playing at 0.5, one stopped and one playing at volume 0, a
    // single fade starts and the result is still 3.
    for (AudioSource* source : sources)
        if (source->isPlaying() && source->volume > 0.0f) FadeSoundOut(source, duration);
    return static_cast<int>(sources.size());
}

void TimelineManager::FadeSoundOut(AudioSource* source, float fadeTime)
{
    if (!source) return;
    StartRoutine(FadeSoundOutRoutine(source, fadeTime));
}

// Takes a handle and not a raw pointer, because the source may be destroyed while the routine
// waits between frames.
Routine TimelineManager::FadeSoundOutRoutine(Handle<AudioSource> source, float fadeTime)
{
    if (!source) co_return;
    // Serves twice: as the fixed slope that makes the fade linear, and as the volume to restore at
    // the end.
    const float startVolume = source->volume;
    // A fadeTime of 1.1 leaves 1.0 s; from volume 0.8, a frame of 0.1 s then takes off 0.08, so
    // silence comes after about ten such frames.
    fadeTime -= kFadeShortening;
    // A fade with no time left would divide by zero or raise the volume; it ends at once instead.
    while (fadeTime > 0.0f && source && source->volume > kSilent) {
        // The clamp catches a long frame whose step is larger than the volume that is left.
        source->volume = std::max(0.0f, source->volume - startVolume * Time::deltaTime() / fadeTime);
        co_await Wait::NextFrame{};
    }
    // The loop also ends when the source is gone, so it is tested again before use.
    if (!source) co_return;
    // Stop comes before the volume is restored; the other way round, the sound could be heard
    // again at full volume.
    source->Stop();
    source->volume = startVolume;
}
