#pragma once

// Step-wise routines as C++20 coroutines. A function returning Routine may co_await the waits
// below; a component starts it with StartRoutine, which runs it at once up to its first wait. The
// engine resumes waiting routines once per frame after Update (end-of-frame waits after render).
// Every wait lasts at least until the next frame, except EndOfFrame, which ends in this frame.
//
// Lambdas that are coroutines must not capture: their captures live in the lambda object, which is
// gone after the call. Use member functions or pass values as parameters.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

class RoutineOwner;
class RoutineScheduler;

enum class RoutineWait { None, NextFrame, Frames, Seconds, Realtime, EndOfFrame, Until, While, Routine };

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    // A handle stays set after its routine ends ("the handle is kept"); Reset empties it.
    explicit operator bool() const { return id_ != 0; }
    void Reset() { id_ = 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    std::uint64_t id_ = 0;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitState {
        RoutineWait kind = RoutineWait::None;
        double amount = 0.0;       // seconds, frames, or the target time once suspended
        long long fromFrame = 0;   // the frame in which the routine suspended
        std::function<bool()> predicate;
        std::uint64_t waitFor = 0; // routine id for RoutineWait::Routine
    };

    struct promise_type {
        WaitState wait;
        std::exception_ptr error;
        RoutineOwner* owner = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        template <class W>
        std::suspend_always await_transform(W w)
        {
            w.Apply(wait);
            return {};
        }
        std::suspend_always await_transform(RoutineHandle h);
        std::suspend_always await_transform(Routine nested);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine()
    {
        if (handle_) handle_.destroy();
    }
    Routine(const Routine&) = delete;

    // Gives up ownership of the coroutine frame (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// The waits a routine can co_await.
namespace Wait {

struct NextFrame {
    void Apply(Routine::WaitState& w) const { w.kind = RoutineWait::NextFrame; }
};
struct Frames {
    int count;
    void Apply(Routine::WaitState& w) const
    {
        w.kind = RoutineWait::Frames;
        w.amount = count;
    }
};
// Scaled game time: follows the time scale, stands still at scale 0.
struct Seconds {
    float seconds;
    void Apply(Routine::WaitState& w) const
    {
        w.kind = RoutineWait::Seconds;
        w.amount = seconds;
    }
};
struct Realtime {
    float seconds;
    void Apply(Routine::WaitState& w) const
    {
        w.kind = RoutineWait::Realtime;
        w.amount = seconds;
    }
};
struct EndOfFrame {
    void Apply(Routine::WaitState& w) const { w.kind = RoutineWait::EndOfFrame; }
};
// Resumes in the first later frame in which the predicate holds.
struct Until {
    std::function<bool()> predicate;
    void Apply(Routine::WaitState& w) const
    {
        w.kind = RoutineWait::Until;
        w.predicate = predicate;
    }
};
// Resumes in the first later frame in which the predicate no longer holds.
struct While {
    std::function<bool()> predicate;
    void Apply(Routine::WaitState& w) const
    {
        w.kind = RoutineWait::While;
        w.predicate = predicate;
    }
};

} // namespace Wait
