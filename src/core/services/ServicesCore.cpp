#include "core/services/ServicesCore.h"

#include "core/shared/EngineServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace {

// The engine's services core.
struct CoreState {
    ServicesSetup setup;
    std::string environment;
    std::shared_ptr<ServicesCore::Task> task;
};

// The engine's state to read: the start state while there is none.
const CoreState& Read()
{
    static const CoreState start;
    const CoreState* state = ExistingEngineService<CoreState>();
    return state ? *state : start;
}

long long FrameNow() { return Engine::Current() ? Engine::Current()->time().frameCount : 0; }

} // namespace

bool ServicesCore::Task::IsDone() const { return !Engine::Current() || FrameNow() > startFrame_; }

bool ServicesCore::Task::Failed() const { return IsDone() && fails_; }

std::string ServicesCore::Task::Error() const
{
    return Failed() ? "the online services could not be initialised (environment \"" + Read().environment + "\")" : std::string();
}

std::shared_ptr<ServicesCore::Task> ServicesCore::InitializeAsync(const InitializationOptions& options)
{
    const CoreState& current = Read();
    if (current.task && !current.task->Failed()) return current.task;
    auto task = std::make_shared<Task>();
    task->startFrame_ = FrameNow();
    task->fails_ = current.setup.initFails;
    // Without an engine the task is done at once and nothing keeps it.
    if (CoreState* state = EngineService<CoreState>()) {
        state->task = task;
        state->environment = options.environmentName;
    }
    return task;
}

ServicesCore::State ServicesCore::GetState()
{
    const CoreState& s = Read();
    if (!s.task) return State::Uninitialized;
    if (!s.task->IsDone()) return State::Initializing;
    return s.task->Failed() ? State::Failed : State::Initialized;
}

const std::string& ServicesCore::EnvironmentName() { return Read().environment; }

void ServicesCore::SetSetup(const ServicesSetup& setup)
{
    if (CoreState* state = EngineService<CoreState>()) state->setup = setup;
}

const ServicesSetup& ServicesCore::Setup() { return Read().setup; }
