/*
 * Tracks one initialisation by the frame it started on. InitializeAsync stamps the current frame
 * and nothing is ticked afterwards: the task's queries and GetState compare that stamp with the
 * engine's frame counter whenever they are asked.
 */
#include "core/services/ServicesCore.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace {

struct CoreState {
    ServicesSetup setup;
    std::string environment;
    std::shared_ptr<ServicesCore::Task> task;
};

CoreState& S()
{
    static CoreState state;
    return state;
}

long long FrameNow() { return Engine::Current() ? Engine::Current()->time().frameCount : 0; }

} // namespace

// The comparison is strict: a task started on frame 10 is still running for the rest of frame 10
// and done from frame 11.
bool ServicesCore::Task::IsDone() const { return !Engine::Current() || FrameNow() > startFrame_; }

bool ServicesCore::Task::Failed() const { return IsDone() && fails_; }

std::string ServicesCore::Task::Error() const
{
    return Failed() ? "the online services could not be initialised (environment \"" + S().environment + "\")" : std::string();
}

std::shared_ptr<ServicesCore::Task> ServicesCore::InitializeAsync(const InitializationOptions& options)
{
    CoreState& s = S();
    // Only a failed task is replaced; otherwise the options of a later call are ignored and the
    // environment name stays.
    if (s.task && !s.task->Failed()) return s.task;
    auto task = std::make_shared<Task>();
    task->startFrame_ = FrameNow();
    // Copied at the start, so a later SetSetup does not change this task's outcome.
    task->fails_ = s.setup.initFails;
    s.task = task;
    s.environment = options.environmentName;
    return task;
}

ServicesCore::State ServicesCore::GetState()
{
    const CoreState& s = S();
    if (!s.task) return State::Uninitialized;
    if (!s.task->IsDone()) return State::Initializing;
    return s.task->Failed() ? State::Failed : State::Initialized;
}

const std::string& ServicesCore::EnvironmentName() { return S().environment; }

void ServicesCore::SetSetup(const ServicesSetup& setup) { S().setup = setup; }

const ServicesSetup& ServicesCore::Setup() { return S().setup; }

void ServicesCore::ResetForTests() { S() = CoreState{}; }
