#pragma once

// What a track family tells the game about handing the game to its timeline: the clip behaviour
// of a family that takes control while it plays (the skeleton cutscene track bound to the
// heroine, the dialogue control track) implements ITimelineControlTrack, and the general scene
// action asks a timeline's tracks through TimelineTakesControl before it plays the timeline.

class Object;
class TimelinePlayer;

class ITimelineControlTrack {
public:
    virtual ~ITimelineControlTrack() = default;
    // Whether a track of this family, bound to boundTarget (null when unbound), takes control.
    virtual bool TakesGameControl(const Object* boundTarget) const = 0;
};

// Whether the timeline of player has a track whose family takes control with the object the player
// binds to it. False without a player or a timeline that loads.
bool TimelineTakesControl(TimelinePlayer* player);
