#pragma once

// The "screen" key of the state dump (--dump and the script's dump command):
//   {"size": [width, height] in pixels, "fullScreen": the screen's mode,
//    "resolutionState": the desktop resolution manager's state ("FindingNative",
//    "TransitionToResolution", "ResolutionReached"; "" for the phone kind or none),
//    "windowed": [width, height] and "fullScreenResolution": [width, height], the resolutions the
//    resolution manager keeps for each mode,
//    "settings": the settings overlay's display rows while it is loaded, else null:
//      {"mode": the mode row's option, "resolutions": the full-screen row's options,
//       "resolution": its index, "windowSizes": the window row's options, "windowSize": its index,
//       "shown": the resolution row that shows ("resolution", "windowSize")}}

// Registers (or replaces) the provider; the load manager calls it once the game manager has started up.
void RegisterScreenStateDump();
