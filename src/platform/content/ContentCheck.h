#pragma once

// The content check behind `hush --check-content`: every scene in the build list and every prefab
// file under prefabs/ is built into a throwaway tree (no lifecycle call runs), and every problem
// is printed, one line each, followed by a summary line.

#include <iosfwd>
#include <string>

// Returns the number of problems found (0: the content is sound). Makes an engine for the check
// when none is current.
int CheckContent(const std::string& contentRoot, std::ostream& out);
