#pragma once

// The "discovered" and "respawnPoint" keys of the state dump (--dump and the script's dump command):
//   discovered    how many times the heroine was discovered in this level scene (the level's
//                 discovered handler); null without a level or a handler
//   respawnPoint  [x, y, z], the point the current layer's first respawn handler keeps; null
//                 without one

// Registers (or replaces) the providers; the layer controller calls it when it wakes.
void RegisterDiscoveryStateDump();
