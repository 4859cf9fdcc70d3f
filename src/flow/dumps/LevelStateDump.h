#pragma once

// The "level" key of the state dump (--dump and the script's dump command):
//   {"index": list position of the current level (-1 when none),
//    "scene": the current level's current scene name ("" when none),
//    "playStates": ["Locked", "Unplayed", ...] one per level in list order}
// Without a game manager the key holds an index of -1, an empty scene and no states.

// Registers (or replaces) the provider; the load manager calls it once the game manager has started up.
void RegisterLevelStateDump();
