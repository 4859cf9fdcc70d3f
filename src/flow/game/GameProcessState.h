#pragma once

// The game's process-wide state (the manager instances, the save info, the stand-in services, the
// settings store) back to its start values, so a second run in one process, or the next test,
// begins like a fresh start.
void ResetGameProcessState();
