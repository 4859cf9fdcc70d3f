#pragma once

// The "timelines" key of the state dump (--dump and the script's dump command): the timeline
// players that play now (playing, not paused or stopped), in load and hierarchy order:
//   "timelines": [{"name": the player's object name, "timeline": its file's content path,
//                  "time": its time in seconds, "duration": its timeline's length}]
// An empty list when none plays.

// Registers (or replaces) the provider; the load manager calls it when the game starts.
void RegisterTimelinesStateDump();
