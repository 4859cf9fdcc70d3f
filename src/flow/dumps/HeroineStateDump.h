#pragma once

// The "heroine" key of the state dump (--dump and the script's dump command):
//   {"position": [x, y, z] of her object (her feet), "tile": her tile index (-1 when none),
//    "state": her state's name ("_stateCount" before her first frame),
//    "phase": in the item states the sub-state (reach: GoingToIdle, PickUpItem...; look: LookAt...;
//    hide: HideInProgress, Hiding, UnhideInProgress, UnHidden), else null,
//    "hidden": she is in her hiding state, where guards cannot sense her, "facingRight": bool,
//    "room": the name of her room on the current layer, or null}
// The key holds null while no heroine is loaded.

// Registers (or replaces) the provider; the layer controller calls it at its creation.
void RegisterHeroineStateDump();
