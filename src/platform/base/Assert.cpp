#include "platform/base/Assert.h"

#include "platform/log/Console.h"

#include <atomic>
#include <cstdlib>
#include <string>

namespace {

void DefaultAssertHandler(const char* file, int line, const char* condition, const char* message)
{
    Debug::LogError(std::string("Assertion failed: ") + condition + " (" + message + ") at " + file + ":" +
                    std::to_string(line));
    std::abort();
}

// The one process-wide slot of the checks: a check may fail on any thread, before any engine exists.
std::atomic<AssertHandler> installed{&DefaultAssertHandler};

} // namespace

AssertHandler SetAssertHandler(AssertHandler handler)
{
    return installed.exchange(handler ? handler : &DefaultAssertHandler);
}

void AssertFailed(const char* file, int line, const char* condition, const char* message)
{
    installed.load()(file, line, condition, message ? message : "");
    std::abort();
}
