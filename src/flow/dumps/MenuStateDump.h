#pragma once

// The "menu" key of the state dump (--dump and the script's dump command), for the level select
// of the loaded main menu:
//   {"state": the level select's state ("Level", "Play", "Game", "Display", "Exit", "None"),
//    "focusedLevel": the index of the focused level button (-1 without a level layer),
//    "layer": the layer shown ("Level", "Play", or "" while neither shows),
//    "topButtons": the shown buttons of that layer's top row by object name, each at its screen
//                  centre [x, y] in pixels from the top-left corner (as the script's taps take them),
//    "muted": whether the player has muted the game's sound}
// The key holds null while no level select is loaded.

// Registers (or replaces) the provider; the load manager calls it once the game manager has started up.
void RegisterMenuStateDump();
