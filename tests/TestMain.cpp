#include "platform/base/Assert.h"
#include "platform/log/Console.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// A failed HUSH_ASSERT fails the running test at the check's file and line, then throws, so the
// code past the check never runs on a broken promise. The engine and GoogleTest catch the throw
// and the process goes on with the next test; only a check inside a noexcept function ends it.
void FailTheTest(const char* file, int line, const char* condition, const char* message)
{
    ADD_FAILURE_AT(file, line) << "HUSH_ASSERT(" << condition << ") failed: " << message;
    throw std::logic_error(std::string("assertion failed: ") + condition + ": " + message);
}

} // namespace

int main(int argc, char** argv)
{
    // No window and no sound card in tests, whatever the machine has.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    SetAssertHandler(&FailTheTest);
    // Tests capture what they assert on; the rest of the log would only be noise.
    Console::SetStderr(false);
    return RUN_ALL_TESTS();
}
