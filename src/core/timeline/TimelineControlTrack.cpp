/*
 * Asks each track's family through the behaviour template its track type shares, not through a
 * live clip, and stops at the first yes; families that don't implement ITimelineControlTrack are
 * passed over.
 */
#include "core/timeline/TimelineControlTrack.h"

#include "platform/timeline/TimelinePlayer.h"

bool TimelineTakesControl(TimelinePlayer* player)
{
    const TimelineAsset* asset = player ? player->asset() : nullptr;
    if (!asset) return false;
    for (const TimelineTrack& track : asset->tracks) {
        const TimelineBehaviour* family = track.trackType ? track.trackType->behaviourTemplate.get() : nullptr;
        const auto* control = dynamic_cast<const ITimelineControlTrack*>(family);
        if (control && control->TakesGameControl(player->GetBinding(track.name))) return true;
    }
    return false;
}
