/*
 * Takes one clock reading at the start and a fresh one at each print; PrintTime leaves startTime
 * alone, so repeated prints measure from the same start.
 */
#include "ui/debug/PerformanceTest.h"

#include "platform/engine/Time.h"
#include "platform/log/Console.h"

#include <cstdio>

void PerformanceTest::StartTimer() { startTime = Time::realtimeSinceStartup(); }

std::string PerformanceTest::PrintTime(const std::string& what) const
{
    const double now = Time::realtimeSinceStartup();
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, " %.4f endTime %.4f  diff %.10f", startTime, now, now - startTime);
    const std::string line = what + numbers;
    Debug::Log(line);
    return line;
}
