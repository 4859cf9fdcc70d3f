#pragma once

// The "inventory" key of the state dump (--dump and the script's dump command):
//   "inventory": {"state": "Active" or "Inactive" (whether the bar answers clicks),
//                 "selected": the selected object's name, or null,
//                 "objects": {<object name>: {"state": "NotFound", "InInventory" or "Used",
//                             "slot": the bar slot showing it (0 for the first), or -1}}}
// It holds null while no level with an inventory is loaded. While an object is selected, the
// "selectedItem" key becomes {"item": the selected item's name or null, "object": the object}.

// Registers (or replaces) the provider; the layer controller calls it at its creation, after the
// items' providers.
void RegisterInventoryStateDump();
