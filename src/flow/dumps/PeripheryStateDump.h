#pragma once

// The keys of the state dump (--dump and the script's dump command) for what surrounds the play,
// each null while no level with layers is loaded, layers in the layer controller's order:
//   "looks": [{"layer": the game layer's name, "weight": the post-processing volume's weight,
//              "on": whether it is drawn (active and enabled)}]
//   "particles": [{"name": the system's object name, "layer": its game layer's name,
//                  "alive": particles living, "alpha": the colour's alpha it is drawn with, "on"}]
//   "parallax": [{"name": the 2D parallax layer's object name, "x": its world x, "width": its
//                 current width}]
//   "achievements": the ids of the achievements the game services' back end counts as unlocked,
//                   in list order (an empty list without an achievement manager).

// Registers (or replaces) the providers; the layer controller calls it at its creation.
void RegisterPeripheryStateDump();
