/*
 * Starting a routine takes over its coroutine frame, files a record and runs it to its first wait;
 * the two resume passes later run on those whose wait is over. A running body may start or stop
 * routines, so stopping just marks a record done, and Compact frees marked records once no body is
 * executing. The newest scheduler is the current one, through which handles and nested awaits find
 * their routines.
 */
#include "platform/routine/RoutineScheduler.h"

#include "platform/base/Handle.h"
#include "platform/log/Console.h"
#include "platform/routine/RoutineOwner.h"

#include <algorithm>

namespace {
RoutineScheduler* g_current = nullptr;
}

// done asks for removal and running marks a body that is on the call stack; Compact frees a record
// that has the first without the second. Records are allocated singly, so their addresses hold
// while records_ grows during a run.
struct RoutineScheduler::Record {
    std::uint64_t id = 0;
    Handle<RoutineOwner> owner;
    const RoutineOwner* ownerRaw = nullptr; // identity only, never dereferenced
    Routine::Handle coroutine;
    double target = 0.0;
    bool running = false;
    bool done = false;
};

bool RoutineHandle::IsRunning() const
{
    RoutineScheduler* s = RoutineScheduler::Current();
    return id_ != 0 && s && s->IsRunning(id_);
}

// The handle's routine may already have ended: its id then counts as not running, and the wait is
// over in the next frame.
std::suspend_always Routine::promise_type::await_transform(RoutineHandle h)
{
    wait.kind = RoutineWait::Routine;
    wait.waitFor = h.id();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine nested)
{
    wait.kind = RoutineWait::Routine;
    RoutineScheduler* s = RoutineScheduler::Current();
    // The nested routine gets the same owner and runs to its first wait before this one suspends.
    // Even if it finishes at once, the outer routine resumes in the next frame at the earliest.
    wait.waitFor = s ? s->Start(owner, std::move(nested)).id() : 0;
    return {};
}

RoutineScheduler::RoutineScheduler() : previous_(g_current) { g_current = this; }

RoutineScheduler::~RoutineScheduler()
{
    // Done while this scheduler is still current, since destructors of coroutine locals may use
    // handles.
    Clear();
    if (g_current == this) g_current = previous_;
}

RoutineScheduler* RoutineScheduler::Current() { return g_current; }

RoutineHandle RoutineScheduler::Start(RoutineOwner* owner, Routine body)
{
    Routine::Handle h = body.Release();
    if (!h) return {};
    h.promise().owner = owner;
    auto* record = new Record;
    record->id = nextId_++;
    record->owner = owner;
    record->ownerRaw = owner;
    record->coroutine = h;
    records_.push_back(record);
    // Registered before the first run, so a routine that stops itself in its first step is found.
    byId_[record->id] = record;
    const std::uint64_t id = record->id;
    // A body that ends without waiting leaves a done record behind until the next Compact.
    Run(*record);
    return RoutineHandle(id);
}

RoutineScheduler::Record* RoutineScheduler::Find(std::uint64_t id)
{
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

const RoutineScheduler::Record* RoutineScheduler::Find(std::uint64_t id) const
{
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const
{
    const Record* r = Find(id);
    return r && !r->done;
}

std::size_t RoutineScheduler::runningCount() const
{
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [](const Record* r) { return !r->done; }));
}

// A routine that stops itself still runs on to its next wait, and is then not resumed.
void RoutineScheduler::Stop(std::uint64_t id)
{
    if (Record* r = Find(id)) r->done = true;
    Compact();
}

// Compares addresses alone, so it asks nothing of an owner that may be in the middle of its
// destruction.
void RoutineScheduler::StopAllOf(const RoutineOwner* owner)
{
    for (Record* r : records_)
        if (r->ownerRaw == owner) r->done = true;
    Compact();
}

void RoutineScheduler::Run(Record& record)
{
    // Resuming a coroutine that is already on the call stack is undefined behaviour, hence the
    // test of running.
    if (record.done || record.running) return;
    record.running = true;
    // While this is above 0 Compact returns at once, so the record and its promise outlive calls
    // to Stop from the body.
    ++depth_;
    Routine::promise_type& promise = record.coroutine.promise();
    // Drops the previous wait's predicate and makes a suspension that sets no wait recognisable as
    // None.
    promise.wait = Routine::WaitState{};
    record.coroutine.resume();
    --depth_;
    record.running = false;
    // The promise stores the exception instead of letting it leave resume, so a failure ends this
    // routine and not the pass.
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            const RoutineOwner* owner = record.owner.Get();
            std::string where = owner ? owner->RoutineOwnerName() : "a destroyed component";
            Debug::LogError("Exception in routine of " + where + ": " + e.what());
        } catch (...) {
            Debug::LogError("Unknown exception in routine");
        }
        promise.error = nullptr;
        record.done = true;
    }
    if (record.coroutine.done()) record.done = true;
    if (!record.done) {
        Routine::WaitState& w = promise.wait;
        w.fromFrame = clock_.frame;
        // Turns a relative wait into a fixed target: Frames 3 awaited in frame 10 gives 13, and
        // Frames 0 counts as 1 and gives 11.
        if (w.kind == RoutineWait::Seconds) record.target = clock_.time + w.amount;
        else if (w.kind == RoutineWait::Realtime) record.target = clock_.realtime + w.amount;
        else if (w.kind == RoutineWait::Frames) record.target = static_cast<double>(clock_.frame) + std::max(1.0, w.amount);
        else if (w.kind == RoutineWait::None) w.kind = RoutineWait::NextFrame; // a bare co_await of nothing
    }
}

bool RoutineScheduler::Ready(const Record& record) const
{
    const Routine::WaitState& w = record.coroutine.promise().wait;
    // Also keeps a predicate from being called in the frame its wait began, and makes a wait of 0
    // seconds last until the next one.
    if (clock_.frame <= w.fromFrame) return false;
    switch (w.kind) {
    case RoutineWait::None:
    case RoutineWait::NextFrame: return true;
    case RoutineWait::Frames: return static_cast<double>(clock_.frame) >= record.target;
    case RoutineWait::Seconds: return clock_.time >= record.target;
    case RoutineWait::Realtime: return clock_.realtime >= record.target;
    // Left to ResumeEndOfFrame, which does not ask Ready and can therefore end the wait in the
    // frame it began.
    case RoutineWait::EndOfFrame: return false;
    // Calling an empty std::function would throw, so a missing predicate counts as a finished
    // wait.
    case RoutineWait::Until: return !w.predicate || w.predicate();
    case RoutineWait::While: return !w.predicate || !w.predicate();
    // A nested routine comes after its awaiter in records_, so when it ends during a pass the
    // awaiter has already been checked and resumes a frame later.
    case RoutineWait::Routine: return !IsRunning(w.waitFor);
    }
    return true;
}

void RoutineScheduler::ResumeWhere(const std::function<bool(const Record&)>& due)
{
    // Routines started during this pass are not resumed in it: their waits begin this frame.
    std::vector<std::uint64_t> ids;
    ids.reserve(records_.size());
    for (const Record* r : records_) ids.push_back(r->id);
    for (std::uint64_t id : ids) {
        // Looked up by id because a routine resumed earlier in this pass may have stopped this
        // one.
        Record* r = Find(id);
        if (!r || r->done) continue;
        if (!r->owner) {
            r->done = true;
            continue;
        }
        bool ready = false;
        try {
            ready = due(*r);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Exception in routine wait condition: ") + e.what());
            r->done = true;
        }
        if (ready) Run(*r);
    }
    Compact();
}

void RoutineScheduler::ResumeFrame()
{
    ResumeWhere([this](const Record& r) { return Ready(r); });
}

void RoutineScheduler::ResumeEndOfFrame()
{
    ResumeWhere([](const Record& r) { return r.coroutine.promise().wait.kind == RoutineWait::EndOfFrame; });
}

void RoutineScheduler::Compact()
{
    if (depth_ > 0) return;
    std::vector<Record*> keep;
    keep.reserve(records_.size());
    // Destroying a frame runs destructors of its locals, which may stop other routines; collect first.
    std::vector<Record*> drop;
    for (Record* r : records_) (r->done && !r->running ? drop : keep).push_back(r);
    // Both containers forget the dropped records before their frames are destroyed, so a
    // destructor that calls back into the scheduler does not find them.
    records_ = std::move(keep);
    for (Record* r : drop) byId_.erase(r->id);
    for (Record* r : drop) {
        r->coroutine.destroy();
        delete r;
    }
}

void RoutineScheduler::Clear()
{
    for (Record* r : records_) r->done = true;
    // Setting the depth to 0 lets Compact work even when called from a running body. That body's
    // own record is kept, marked done, and freed by a later Compact.
    const int saved = depth_;
    depth_ = 0;
    Compact();
    depth_ = saved;
}
