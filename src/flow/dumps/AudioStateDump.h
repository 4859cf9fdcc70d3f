#pragma once

// The "audio" key of the state dump (--dump and the script's dump command): the sources that play
// now, in the order they started, each
//   {"source": its object's name, "clip": its clip's name, "volume": its volume,
//    "group": its mixer group (outputGroup, "" for the straight output),
//    "gain": what it is heard at (volume x group volume x listener volume)}
// An empty list while nothing plays; null without an audio system.

// Registers (or replaces) the provider; the load manager calls it once the game manager has started up.
void RegisterAudioStateDump();
