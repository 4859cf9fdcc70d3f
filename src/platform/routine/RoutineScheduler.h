#pragma once

// Owns every running routine of an engine and resumes them once per frame, in start order.
// A routine belongs to its owner (a component): when that component is destroyed, or its object
// switched off, the routine is dropped without running further. One scheduler is current per engine.

#include "platform/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

struct RoutineClock {
    long long frame = 0;
    double time = 0.0;     // scaled game time
    double realtime = 0.0; // real time since start-up
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler* Current();

    // The clock the next suspensions are measured against; the engine sets it each frame.
    void SetClock(const RoutineClock& clock) { clock_ = clock; }
    const RoutineClock& clock() const { return clock_; }

    RoutineHandle Start(RoutineOwner* owner, Routine body);
    void Stop(std::uint64_t id);
    void StopAllOf(const RoutineOwner* owner);
    bool IsRunning(std::uint64_t id) const;
    std::size_t runningCount() const;

    // Resumes every routine whose wait is over (frame phase after Update).
    void ResumeFrame();
    // Resumes the routines waiting for the end of this frame.
    void ResumeEndOfFrame();
    // Drops every routine.
    void Clear();

private:
    struct Record;
    friend struct Routine::promise_type;

    Record* Find(std::uint64_t id);
    const Record* Find(std::uint64_t id) const;
    void Run(Record& record);
    bool Ready(const Record& record) const;
    void Compact();
    void ResumeWhere(const std::function<bool(const Record&)>& due);

    RoutineClock clock_;
    std::vector<Record*> records_; // in start order
    std::unordered_map<std::uint64_t, Record*> byId_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0; // nesting of Run, so compaction waits until no routine is on the stack
    RoutineScheduler* previous_ = nullptr;
};
