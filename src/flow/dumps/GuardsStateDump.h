#pragma once

// The "guards" key of the state dump (--dump and the script's dump command): the guards of each
// game layer, layers in the layer controller's order, guards in hierarchy order, switched-off ones
// included:
//   "guards": [{"name": the guard's object name, "position": [x, y], "facing": -1 left or 1 right,
//              "state": "Guarding" | "WalkingToDiscoveredArea" | "Discovered" | "Respawning",
//              "move": a walking guard's move state ("NotStated", "Walking", "Discover", "Turn",
//              "Stop"), null for a standing one,
//              "sees": whether the heroine stands on its watched side of its room or in its sense box}]
// It holds null while no level with layers is loaded.

// Registers (or replaces) the provider; the layer controller calls it at its creation.
void RegisterGuardsStateDump();
