#pragma once

// The "triggers" key of the state dump (--dump and the script's dump command): the tile triggers of
// the current game layer, in hierarchy order, switched-off (removed) ones included:
//   "triggers": [{"name": the trigger's object name,
//                 "fired": how many times it started since the level loaded,
//                 "ready": whether entering one of its tiles would start it now (it is switched
//                          on, can activate, and is not running already on her tile)}]
// It holds null while no level with layers is loaded, and [] on a layer without trigger manager.

// Registers (or replaces) the provider; the layer controller calls it at its creation.
void RegisterTriggersStateDump();
