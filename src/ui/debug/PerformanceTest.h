#pragma once

// A stopwatch for measuring a stretch of code by hand: StartTimer, then PrintTime logs the real
// seconds since start-up at both ends and their difference. A plain object, kept by whoever uses it.

#include <string>

class PerformanceTest {
public:
    // Real seconds since start-up when the timer was started.
    double startTime = 0.0;

    void StartTimer();
    // Logs "<what> <start> endTime <now>  diff <now - start>" (4, 4 and 10 decimals); returns the line.
    std::string PrintTime(const std::string& what) const;
};
