#pragma once

// The "camera" key of the state dump (--dump and the script's dump command):
//   {"live": the name of the virtual camera the camera controller made live ("" when none),
//    "zoomedIn": the controller's zoom state,
//    "blending": whether the main camera's brain blends between two views}
// Without a camera controller on the main camera the key holds "", true and false.

// Registers (or replaces) the provider; the layer controller calls it when it wakes.
void RegisterCameraStateDump();
