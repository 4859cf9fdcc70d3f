#pragma once

// The aspect ratio classes the game lays itself out for and the camera rig frames for: 4:3, 16:9
// and 19:9, numbered 0, 1 and 2. A screen is classed as the nearest of them. Plain functions and a
// constant table; nothing here keeps state.

#include <array>

inline constexpr std::array<float, 3> kValidAspectRatios{4.0f / 3.0f, 16.0f / 9.0f, 19.0f / 9.0f};

// The class (0 = 4:3, 1 = 16:9, 2 = 19:9) whose ratio lies nearest to ratio by absolute difference;
// on a tie the earlier class. A ratio of 1.5 is therefore 4:3 and one of 2.0 is 19:9.
int FindClosestAspectRatio(float ratio);

// The ratio of a class; 0 for a number outside 0 to 2.
float AspectRatioToFloat(int aspectClass);
