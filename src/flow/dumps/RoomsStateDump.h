#pragma once

// The "layer" and "rooms" keys of the state dump (--dump and the script's dump command):
//   "layer": {"current": the current game layer's name, "number": its layer number,
//             "changing": whether a layer change runs}
//   "rooms": {<room name>: {"revealed": bool, "covered": bool}} for the rooms of the current layer
// Both hold null while no level with layers is loaded. The heroine's room is "heroine.room".

// Registers (or replaces) the providers; the layer controller calls it at its creation.
void RegisterRoomsStateDump();
