/*
 * Checks what a failed HUSH_ASSERT hands to the installed handler, and that the default handler
 * logs an error and aborts. For the first part Record stores the failure in a shared static and
 * throws, so the test can go on after the failed check and read what was stored.
 */
#include <gtest/gtest.h>

#include "platform/base/Assert.h"
#include "platform/log/Console.h"

#include <string>

namespace {

struct Failure {
    std::string file;
    int line = 0;
    std::string condition;
    std::string message;
};
struct Thrown {};

// The static outlives the throw in Record, so the details can still be read after the stack has
// unwound.
Failure& LastFailure()
{
    static Failure last;
    return last;
}

void Record(const char* file, int line, const char* condition, const char* message)
{
    LastFailure() = {file, line, condition, message};
    throw Thrown{};
}

// Puts the recording handler in for one test and the test main's back after it.
class RecordedAsserts {
public:
    RecordedAsserts() : previous_(SetAssertHandler(&Record)) {}
    ~RecordedAsserts() { SetAssertHandler(previous_); }
    AssertHandler previous() const { return previous_; }

private:
    AssertHandler previous_;
};

} // namespace

TEST(Assert, AFailedCheckCallsTheInstalledHandlerOnceWithWhereAndWhat)
{
    RecordedAsserts recorded;
    EXPECT_NE(recorded.previous(), nullptr);
    int evaluations = 0;
    HUSH_ASSERT(++evaluations == 1, "holds");
    // Gives the assertion's line only while that statement directly follows; keep the two
    // together.
    const int line = __LINE__ + 1;
    EXPECT_THROW(HUSH_ASSERT(++evaluations == 3, "the count is off"), Thrown);
    EXPECT_EQ(evaluations, 2) << "the condition is evaluated once per check";
    const Failure& f = LastFailure();
    EXPECT_NE(f.file.find("Assert_test.cpp"), std::string::npos) << f.file;
    EXPECT_EQ(f.line, line);
    EXPECT_EQ(f.condition, "++evaluations == 3");
    EXPECT_EQ(f.message, "the count is off");
    EXPECT_EQ(SetAssertHandler(&Record), &Record) << "the setter returns the handler it replaces";
}

TEST(AssertDeathTest, TheDefaultHandlerLogsAnErrorAndAborts)
{
    // This style runs the test binary again for the child process instead of only forking, which
    // is sturdier when threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Null selects the default handler. The one replaced is kept and put back at the end for later
    // tests.
    const AssertHandler previous = SetAssertHandler(nullptr);
    EXPECT_DEATH(
        {
            Console::SetStderr(true);
            HUSH_ASSERT(1 + 1 == 3, "arithmetic");
        },
        "error: Assertion failed: 1 \\+ 1 == 3 \\(arithmetic\\) at .*Assert_test\\.cpp:[0-9]+");
    SetAssertHandler(previous);
}
