#pragma once

// The "cameras" key of the state dump (--dump and the script's dump command): the security cameras
// of each game layer, layers in the layer controller's order, cameras in hierarchy order,
// switched-off ones included:
//   "cameras": [{"name": the camera's object name, "active": whether it watches now (its object on
//               and no sighting since its last restart), "sees": whether the heroine is in its room
//               with her camera point in its view cone}]
// It holds null while no level with layers is loaded.

// Registers (or replaces) the provider; the layer controller calls it at its creation.
void RegisterCamerasStateDump();
