#pragma once

// How values read in the game's log lines: flags as "True" / "False", floats in their shortest
// exact form. Shared by the game core's classes.

#include <string>

inline const char* BoolText(bool flag) { return flag ? "True" : "False"; }
// Shortest text that reads back to the same float ("0.5", "3", "2.2222223").
std::string FloatText(float value);
