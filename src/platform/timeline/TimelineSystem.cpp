#include "platform/timeline/TimelineSystem.h"

#include "platform/scene/SceneRuntime.h"
#include "platform/timeline/TimelinePlayer.h"

#include <vector>

TimelineSystem::TimelineSystem(SceneRuntime& runtime) : runtime_(runtime)
{
    hook_ = runtime_.AddPhaseHook(FramePhase::Timelines, [this] { Step(); });
}

void TimelineSystem::Step()
{
    // Collected first: evaluating a timeline switches objects on and off, which would upset a walk
    // of the tree in progress.
    // The member lends its capacity; swapped out so a nested Step could not clear the list in use.
    std::vector<Handle<TimelinePlayer>> players;
    players.swap(players_);
    players.clear();
    // Every player on an active object, switched on or not (one switched on by an earlier
    // timeline this step still steps), in engine order.
    for (const ComponentList::Entry& e : runtime_.lists().Of<TimelinePlayer>(/*includeDisabled=*/true).Ordered())
        if (auto* p = static_cast<TimelinePlayer*>(e.typed); p->isPlaying()) players.emplace_back(p);
    const float delta = runtime_.time().deltaTime;
    for (const auto& handle : players) {
        TimelinePlayer* p = handle.Get();
        if (p && p->isActiveAndEnabled()) p->Step(delta);
    }
    players_.swap(players);
}
