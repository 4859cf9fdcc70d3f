#pragma once

// The "npcs" key of the state dump (--dump and the script's dump command): the non-player
// characters below each game layer's "NPCs" child, layers in the layer controller's order, NPCs in
// hierarchy order, switched-off ones included:
//   "npcs": [{"name": the NPC's object name, "position": [x, y, z] (world), "animation": the
//             track-0 animation ("" when none), "facing": +1 right / -1 left, "layer": its home
//             layer's number (null without one), "state": Idle, Animation, WalkToPoint or Timeline,
//             "active": whether its object is active in the hierarchy}]
// It holds null while no level with layers is loaded.

// Registers (or replaces) the provider; the layer controller calls it at its creation.
void RegisterNpcsStateDump();
