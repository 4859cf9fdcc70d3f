/*
 * Matches a ratio to the nearest entry of the ratio table and reads an entry back by its class
 * number.
 */
#include "core/shared/RatioClasses.h"

#include <cmath>

int FindClosestAspectRatio(float ratio)
{
    int best = 0;
    float bestDifference = std::fabs(ratio - kValidAspectRatios[0]);
    for (int i = 1; i < static_cast<int>(kValidAspectRatios.size()); ++i) {
        const float difference = std::fabs(ratio - kValidAspectRatios[static_cast<std::size_t>(i)]);
        // A NaN ratio never compares as smaller, so it stays in class 0.
        if (difference < bestDifference) {
            best = i;
            bestDifference = difference;
        }
    }
    return best;
}

float AspectRatioToFloat(int aspectClass)
{
    if (aspectClass < 0 || aspectClass >= static_cast<int>(kValidAspectRatios.size())) return 0.0f;
    return kValidAspectRatios[static_cast<std::size_t>(aspectClass)];
}
