/*
 * Works from the object's enable and disable callbacks. OnEnable looks for a timeline or sound
 * that starts by itself and, when there is one, starts a routine that polls it and then switches
 * the object off. OnDisable makes a switch-off that came from a parent stick.
 */
#include "core/shared/DeactivateObject.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Application.h"
#include "platform/log/Console.h"

HUSH_REGISTER_COMPONENT(DeactivateObject);

IPlayOnEnable* DeactivateObject::FindPlayer(IPlayOnEnable::Kind kind) const
{
    // With several players of one kind the first in component order is taken.
    for (IPlayOnEnable* player : gameObject()->GetComponents<IPlayOnEnable>())
        if (player->PlayerKind() == kind) return player;
    return nullptr;
}

void DeactivateObject::OnEnable()
{
    if (!OnFinishPlay) return;
    IPlayOnEnable* timeline = FindPlayer(IPlayOnEnable::Kind::Timeline);
    IPlayOnEnable* audio = FindPlayer(IPlayOnEnable::Kind::Audio);
    if ((timeline && timeline->PlaysOnEnable()) || (audio && audio->PlaysOnEnable())) {
        // Ends a wait left from an earlier enable, so that two routines do not both switch the
        // object off and IsWaiting follows the newest.
        StopRoutine(waitRoutine_);
        waitRoutine_ = StartRoutine(WaitForFinish());
        return;
    }
    if (timeline || audio)
        Debug::LogWarning("DeactivateObject on " + name() + " needs its timeline or sound set to play when switched on");
    else
        Debug::LogWarning("DeactivateObject on " + name() + " only works for timelines and sounds");
    if (Application::isEditor())
        Debug::LogError("DeactivateObject on " + name() + ": OnFinishPlay needs a timeline player or an audio source");
}

Routine DeactivateObject::WaitForFinish()
{
    // Players are looked up each frame through handles: one may be removed while the wait runs.
    Handle<IPlayOnEnable> timeline(FindPlayer(IPlayOnEnable::Kind::Timeline));
    Handle<IPlayOnEnable> audio(FindPlayer(IPlayOnEnable::Kind::Audio));
    if (timeline) {
        // The handle is tested before IsPlaying, so a player removed during the wait ends it just
        // as a finished one does, and the object is then switched off.
        co_await Wait::While{[timeline] { return timeline && timeline->IsPlaying(); }};
        gameObject()->SetActive(false);
    }
    if (audio) {
        co_await Wait::While{[audio] { return audio && audio->IsPlaying(); }};
        gameObject()->SetActive(false);
    }
}

// When the object's own flag caused the disable, activeSelf is already false and nothing more is
// done.
void DeactivateObject::OnDisable()
{
    // Still on by its own flag: a parent (its game layer) went off. Switching itself off keeps it
    // off when the parent comes back.
    if (OnLayerChange && gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void DeactivateObject::Describe(FieldTable<DeactivateObject>& t)
{
    t.Field("OnLayerChange", &DeactivateObject::OnLayerChange);
    t.Field("OnFinishPlay", &DeactivateObject::OnFinishPlay);
}
