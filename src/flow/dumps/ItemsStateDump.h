#pragma once

// The "items" and "selectedItem" keys of the state dump (--dump and the script's dump command), for
// the current game layer:
//   "items": {<item name>: {"focused": bool, "selected": bool, "entry": the name of the action the
//             item would run next ("" when none), "actionKind": its class, "actionState": its
//             progress (the general action's State, the hide, stop, room-gate and tile-group
//             actions' states, a tween timer's Idle, Running or Done; "" for the others),
//             "iconAlpha": the icon picture's alpha (0 while its object is off), "icon": the name
//             of the picture it shows ("OpenDoor" for images/icons/OpenDoor.png; "" without one),
//             "interactable": whether the icon's button takes presses}}
//   "selectedItem": the name of the item the layer's item manager has selected, or null
//   "layer": {"current": the current game layer's object name}
// All hold null while no level with layers is loaded.

// Registers (or replaces) the providers; the layer controller calls it at its creation.
void RegisterItemsStateDump();
